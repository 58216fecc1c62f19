// The sheets the program builds when their page first becomes active meet the user and the
// screen reader exactly as sheets built with the window do.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include "sheet_test_support.h"

namespace {

// What the eye and a screen reader meet on a page: every control with its class, name, text,
// place, state and accessible texts, in the order they were made.
QStringList Facts(const QWidget& page) {
    QStringList facts;
    for (const QWidget* w : page.findChildren<QWidget*>()) {
        QString text;
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            text = e->text() + (e->isReadOnly() ? QStringLiteral(" (read only)") : QString());
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            text = l->text();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text() + (b->isChecked() ? QStringLiteral(" (down)") : QString());
        const QRect g = w->geometry();
        facts << QStringLiteral("%1 %2 \"%3\" %4,%5 %6x%7 %8%9 %10 | %11")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                     .arg(w->isEnabled() ? QString() : QStringLiteral(" disabled"))
                     .arg(w->accessibleName(), w->accessibleDescription());
    }
    return facts;
}

// The first field of each sheet, where the walk along its Enter order starts.
struct SheetCase {
    MainWindow::Page page;
    const char* first;
};
constexpr SheetCase kSheets[] = {
    {MainWindow::kProcess, "Edit_2tdb1"},
    {MainWindow::kPad, "Edit_ptdb1"},
    {MainWindow::kVpd, "Edit_vtdb1"},
};

class OfferedSheets : public SheetTest {
  protected:
    // SheetTest opens the window with the sheets built at once; Reopen makes it anew with the
    // sheets only offered, as the program does.
    void Reopen() {
        sheets = {};
        form.reset();
        Open([](MainWindow& f) { OfferCalculationSheets(f); });
    }

    // What a user meets on the page just selected, and where Enter takes the focus from its
    // first field on.
    struct Seen {
        QStringList facts;
        QStringList messages;
        QStringList enterWalk;
    };
    Seen Visit(const SheetCase& sheet) {
        SelectPage(sheet.page);
        Seen seen{Facts(*form->PageWidget(sheet.page)), Messages(), {}};
        Focus(Find(sheet.first));
        for (int i = 0; i < 30; ++i) {
            QWidget* at = QApplication::focusWidget();
            seen.enterWalk << (at ? at->objectName() : QStringLiteral("(none)"));
            if (at == nullptr) break;
            QTest::keyClick(at, Qt::Key_Return);
            QApplication::processEvents();
        }
        return seen;
    }
};

}  // namespace

TEST_F(OfferedSheets, StartBuildsOnlyTheStateSheet) {
    Reopen();
    for (const SheetCase& sheet : kSheets)
        EXPECT_TRUE(form->PageWidget(sheet.page)->findChildren<QWidget*>().isEmpty())
            << sheet.first;
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->findChildren<QLineEdit*>().size(), kPropertyCount);
    EXPECT_EQ(Text("Edit_tdb"), "20");
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_tdb"));
}

TEST_F(OfferedSheets, EachSheetMeetsTheUserAsOneBuiltAtTheStart) {
    for (const SheetCase& sheet : kSheets) {
        SCOPED_TRACE(sheet.first);
        boxes.clear();
        // From the start state each time, on a window built with its sheets, then on one
        // that builds them when asked.
        Reopen();
        form.reset();
        Open([this](MainWindow& f) { sheets = AttachCalculationSheets(f); });
        const Seen built = Visit(sheet);
        const QStringList builtBoxes = boxes.list();
        boxes.clear();

        Reopen();
        const Seen offered = Visit(sheet);
        EXPECT_FALSE(offered.facts.isEmpty());
        EXPECT_EQ(offered.facts, built.facts);
        EXPECT_EQ(offered.messages, built.messages);
        EXPECT_EQ(offered.enterWalk, built.enterWalk);
        EXPECT_EQ(boxes.list(), builtBoxes);
        // Back on the State sheet and again on this one: built once, kept as it was.
        const QStringList facts = Facts(*form->PageWidget(sheet.page));
        SelectPage(MainWindow::kState);
        SelectPage(sheet.page);
        EXPECT_EQ(Facts(*form->PageWidget(sheet.page)), facts);
        EXPECT_EQ(form->PageWidget(sheet.page)->findChildren<QLineEdit*>().size(),
                  built.facts.filter(QStringLiteral("QLineEdit ")).size());
    }
}

TEST_F(OfferedSheets, AnOfferedSheetFollowsTheStateAfterItWasBuilt) {
    Reopen();
    SelectPage(MainWindow::kVpd);
    SelectPage(MainWindow::kState);
    Type("Edit_tdb", "30");
    QTest::keyClick(Find("Edit_tdb"), Qt::Key_Return);
    QApplication::processEvents();
    SelectPage(MainWindow::kVpd);
    EXPECT_EQ(Text("Edit_vtdb1"), "30");
    EXPECT_EQ(Text("Edit_vtdb1"), Text("Edit_tdb"));
    // Its description reads the range of the state now shown.
    EXPECT_EQ(Find("Edit_vtwb1")->accessibleDescription(),
              Find("Edit_twb")->accessibleDescription());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(OfferedSheets, ASheetOfferedOnItsOwnPageIsBuiltAtOnce) {
    sheets = {};
    form.reset();
    Open([](MainWindow& f) {
        f.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(MainWindow::kPad);
        OfferCalculationSheets(f);
    });
    EXPECT_EQ(Text("Edit_ptdb1"), "20");
    EXPECT_TRUE(Find("Edit_ptdb1")->isVisible());
    EXPECT_TRUE(form->PageWidget(MainWindow::kVpd)->findChildren<QWidget*>().isEmpty());
    SelectPage(MainWindow::kVpd);
    EXPECT_EQ(Text("Edit_vtdb1"), "20");
    EXPECT_TRUE(Find("Edit_vtdb1")->isVisible());
}
