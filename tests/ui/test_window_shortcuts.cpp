#include <QAction>
#include <QClipboard>
#include <QMenu>

#include "tests/ui/sheet_test_support.h"
#include "ui/file_dialogs.h"
#include "ui/file_menu.h"
#include "ui/points_wiring.h"
#include "ui/readings_menu.h"

namespace {

// The window's menu shortcuts while the cursor is in a field. The platform's own bindings of a
// field (Ctrl+E "end of line" on X11) exist only under a real X server: ctest runs this group
// also under xcb on Xvfb.
class WindowShortcuts : public SheetTest {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Open([this](MainWindow& f) {
            sheets = AttachCalculationSheets(f);
            AttachPoints(f);
        });
        // every dialog an entry opens is answered "cancel"
        SetSaveDialogHook([](const SaveRequest&) { return SaveAnswer{}; });
        SetPrintDialogHook([](QPrinter&) { return false; });
        SetOpenDialogHook([](const OpenRequest&) { return QString(); });
        form->Readings().chooseOpenPath = [] { return QString(); };
    }

    void TearDown() override {
        SetSaveDialogHook({});
        SetPrintDialogHook({});
        SetOpenDialogHook({});
        SheetTest::TearDown();
    }
};

TEST_F(WindowShortcuts, FileMenuKeysReachTheirEntriesFromAField) {
    struct Case {
        MainWindow::Page page;
        const char* field;
    };
    const Case cases[] = {
        {MainWindow::kState, "Edit_tdb"},
        {MainWindow::kProcess, "Edit_2tdb2"},
        {MainWindow::kPad, "Edit_prh1"},
        {MainWindow::kVpd, "Edit_vtdb2"},
    };
    std::vector<QAction*> entries;
    for (QAction* a : form->File().Menu()->actions()) {
        if (!a->shortcut().isEmpty()) entries.push_back(a);
    }
    ASSERT_GE(entries.size(), 5u);
    for (const Case& c : cases) {
        SelectPage(c.page);
        QLineEdit* field = Find(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        for (QAction* entry : entries) {
            Focus(field);
            field->deselect();
            int triggered = 0;
            const auto counter =
                QObject::connect(entry, &QAction::triggered, [&triggered] { ++triggered; });
            const QKeyCombination keys = entry->shortcut()[0];
            QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
            QApplication::processEvents();
            QObject::disconnect(counter);
            EXPECT_EQ(triggered, 1) << c.field << " " << entry->objectName().toStdString() << " "
                                    << entry->shortcut().toString().toStdString();
        }
    }
}

// The field keeps its own editing keys: with text selected, Ctrl+C copies that text, not the
// state.
TEST_F(WindowShortcuts, AFieldKeepsItsClipboardKeys) {
    QLineEdit* rh = Find("Edit_rh");
    Focus(rh);
    rh->selectAll();
    int copiedState = 0;
    QObject::connect(Find<QAction>("CopyState"), &QAction::triggered,
                     [&copiedState] { ++copiedState; });
    QTest::keyClick(rh, Qt::Key_C, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(copiedState, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), rh->text());
}

}  // namespace
