// Keyboard reach, names for screen readers, the window font and pictures for dense screens.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStringList>
#include <vector>

#include "chart/qt/chart_image.h"
#include "sheet_test_support.h"
#include "ui/about_box.h"
#include "ui/pressure_dialog.h"
#include "ui/tables_window.h"

namespace {

// Builds the object names of one sheet column from prefix + stem + suffix, in enter order.
// Starting from index from skips the leading stems. For example, Column("Edit_p", "2", 1) begins
// at Edit_prh2.
QStringList Column(const char* prefix, const char* suffix, int from = 0) {
    static const char* kStems[] = {"tdb", "rh",  "twb", "tdp", "ah", "h",
                                   "sv",  "hfg", "dos", "pws", "pw"};
    QStringList names;
    for (int i = from; i < 11; ++i)
        names << QString::fromLatin1(prefix) + kStems[i] + QString::fromLatin1(suffix);
    return names;
}

QString AccessibleText(QWidget* w, QAccessible::Text t) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    // Gives an empty text when the widget has no accessible interface.
    return a ? a->text(t) : QString();
}

class Accessibility : public SheetTest {
  protected:
    // Presses Tab count times from the focused control; the names of the controls it reached.
    QStringList TabFrom(QWidget* first, int count) {
        // The list starts with the control first focused, so it has count + 1 names, which matches
        // a full expected order.
        Focus(first);
        QStringList reached{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            reached << QApplication::focusWidget()->objectName();
        }
        return reached;
    }
};

TEST_F(Accessibility, TabRunsThroughEachSheetInItsEnterOrder) {
    struct Case {
        MainWindow::Page page;
        bool secondColumnActive;  // Process sheet: state 2 is the column being edited
        QStringList order;
    };
    // After both state columns come the distance column (suffix "d") and then the two column
    // toggles.
    const QStringList tail = Column("Edit_2", "d") + QStringList{"SBtn_two1", "SBtn_two2"};
    // On Pad and VPD the second Tdb is entered before the button. The second column therefore
    // resumes at RH (from = 1).
    const std::vector<Case> cases = {
        {MainWindow::kState, false, Column("Edit_", "")},
        {MainWindow::kProcess, false, Column("Edit_2", "1") + QStringList{"Btn_2cal"} + tail},
        {MainWindow::kProcess, true, Column("Edit_2", "2") + QStringList{"Btn_2cal"} + tail},
        {MainWindow::kPad, false,
         Column("Edit_p", "1") + QStringList{"Edit_ptdb2", "Edit_peff", "Btn_efficiency"} +
             Column("Edit_p", "2", 1)},
        {MainWindow::kVpd, false,
         Column("Edit_v", "1") + QStringList{"Edit_vtdb2", "Btn_vpd", "Edit_vvpd"} +
             Column("Edit_v", "2", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.front().toStdString());
        SelectPage(c.page);
        if (c.secondColumnActive) {
            // Clicking the second toggle makes state 2 the column being edited. This changes which
            // column Tab starts from.
            QTest::mouseClick(Find<QToolButton>("SBtn_two2"), Qt::LeftButton);
            QApplication::processEvents();
        }
        QWidget* first = Find<QWidget>(c.order.front().toLatin1().constData());
        // count is one less than the order's length, because the starting control is already in
        // the list.
        EXPECT_EQ(TabFrom(first, static_cast<int>(c.order.size()) - 1), c.order);
    }
}

TEST_F(Accessibility, EnterOnASheetButtonPressesItAndMovesOn) {
    struct Case {
        MainWindow::Page page;
        bool secondColumnActive;
        const char* from;  // the field before the button in the Enter order
        const char* button;
        const char* next;   // where Enter goes after the button
        QStringList boxes;  // what the button says of empty second states
    };
    const Case cases[] = {
        {MainWindow::kProcess, true, "Edit_2pw2", "Btn_2cal", "Edit_2tdb2", {}},
        {MainWindow::kPad,
         false,
         "Edit_peff",
         "Btn_efficiency",
         "Edit_prh2",
         {"Please input AfterPad condition or Eff.!!"}},
        {MainWindow::kVpd,
         false,
         "Edit_vtdb2",
         "Btn_vpd",
         "Edit_vvpd",
         {"Please input Leaf state!!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The recorded boxes are cleared for each case, so each one compares only its own boxes.
        boxes.clear();
        SelectPage(c.page);
        if (c.secondColumnActive) Click("SBtn_two2");
        Focus(Find(c.from));
        // Return on the field before the button must move focus onto the button.
        QTest::keyClick(Find(c.from), Qt::Key_Return);
        QApplication::processEvents();
        auto* button = Find<QPushButton>(c.button);
        ASSERT_EQ(QApplication::focusWidget(), button);
        // The spy is attached only after focus has arrived, so it counts just the Return press on
        // the button.
        QSignalSpy pressed(button, &QPushButton::clicked);
        // Return on the button must click it exactly once. It then moves focus to c.next.
        QTest::keyClick(button, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(c.next));
    }
}

// With boxes that take the window's activation as real ones do, the field Enter moves to
// after a refused text shows its hint and has its text selected, so typing replaces it.
TEST_F(Accessibility, AfterAnErrorBoxTheNextFieldIsEnteredWithItsTextSelected) {
    struct Case {
        MainWindow::Page page;
        const char* field;
        const char* typed;
        const char* next;
        const char* hint;  // first message line of the next field
        const char* retyped;
    };
    // Each typed text is refused: 80 is above the Tdb range, "1-2" is not a number, 150 is above
    // RH, and 99 is above the pad range.
    const Case cases[] = {
        {MainWindow::kState, "Edit_tdb", "80", "Edit_rh", "Relative Humidity", "60"},
        {MainWindow::kState, "Edit_tdp", "1-2", "Edit_ah", "Absolute Humidity (Humidity Ratio)",
         "0.01"},
        {MainWindow::kProcess, "Edit_2rh1", "150", "Edit_2twb1", "Wet bulb temperature", "15"},
        {MainWindow::kPad, "Edit_ptdb2", "99", "Edit_peff", "Effeciency", "50"},
    };
    RecordModalBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        boxes.clear();
        SelectPage(c.page);
        Enter(c.field, QString::fromLatin1(c.typed));
        Settle();
        EXPECT_EQ(boxes.size(), 1);
        QLineEdit* next = Find(c.next);
        ASSERT_EQ(QApplication::focusWidget(), next);
        EXPECT_EQ(Messages()[0], c.hint);
        // The whole text of the next field is selected. Typing the retyped value therefore
        // replaces it entirely, as checked below.
        EXPECT_EQ(next->selectedText(), next->text());
        QTest::keyClicks(next, QString::fromLatin1(c.retyped));
        EXPECT_EQ(next->text(), c.retyped);
    }
}

// Every printable character that is no part of a number is refused whatever the modifiers;
// Ctrl shortcuts, the menus' access keys and F10 still work from inside a field.
TEST_F(Accessibility, FieldsRefuseModifiedLettersWhileShortcutsAndAccessKeysWork) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* menu;  // the menu that opens; empty: none
        bool refused;      // the panel asks for a value
        const char* selected;
    };
    // Alt+X, Meta+S and Alt+Shift+Q are refused, and the panel asks for a value. Alt with a menu's
    // access key, or F10, opens that menu. Ctrl+A selects the field's "20" without refusing it.
    const Case cases[] = {
        {Qt::Key_X, Qt::AltModifier, "", true, ""},
        {Qt::Key_S, Qt::MetaModifier, "", true, ""},
        {Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, "", true, ""},
        {Qt::Key_S, Qt::AltModifier, "Set", false, ""},
        {Qt::Key_T, Qt::AltModifier, "Tables", false, ""},
        {Qt::Key_A, Qt::AltModifier, "About", false, ""},
        {Qt::Key_E, Qt::AltModifier, "Exit", false, ""},
        {Qt::Key_F, Qt::AltModifier, "File", false, ""},
        {Qt::Key_F10, Qt::NoModifier, "File", false, ""},
        {Qt::Key_A, Qt::ControlModifier, "", false, "20"},
    };
    QLineEdit* tdb = Find("Edit_tdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        Focus(tdb);
        tdb->deselect();
        form->SetMessage(3, {});
        QTest::keyClick(tdb, c.key, c.modifiers);
        QApplication::processEvents();
        // Whichever key is pressed, the field's text stays the start value "20".
        EXPECT_EQ(tdb->text(), "20");
        EXPECT_EQ(tdb->selectedText(), c.selected);
        EXPECT_EQ(Messages()[2], c.refused ? "Please input a value." : "");
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Menu titles are compared without their '&' access markers. The open menu is closed so
        // the next key reaches the field.
        EXPECT_EQ(menu ? menu->title().remove(u'&') : QString(), c.menu);
        if (menu) menu->close();
        QApplication::processEvents();
    }
}

TEST_F(Accessibility, QuitShortcutClosesTheWindow) {
    auto* exit = form->findChild<QAction*>("Exit1");
    ASSERT_NE(exit, nullptr);
    // Exit1 must carry every key binding the platform gives QKeySequence::Quit.
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Quit))
        EXPECT_TRUE(exit->shortcuts().contains(k)) << k.toString().toStdString();
    Focus(Find("Edit_tdb"));
    QSignalSpy spy(exit, &QAction::triggered);
    // Ctrl+Q pressed inside a field triggers Exit once and hides the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Accessibility, ControlsAreNamedByTheirCaptions) {
    const struct {
        const char* object;
        const char* name;
    } cases[] = {
        {"Edit_tdb", "Tdb"},
        {"Edit_pws", "Pws"},
        {"Edit_2tdb1", "State 1 Tdb"},
        {"Edit_2tdb2", "State 2 Tdb"},
        {"Edit_2dosd", "Distance DOS"},
        {"Edit_ptdb1", "Outdoor Tdb"},
        {"Edit_prh2", "AfterPad RH"},
        {"Edit_peff", "Eff."},
        {"Edit_vtdb1", "Air Tdb"},
        {"Edit_vrh2", "Leaf RH"},
        {"Edit_vvpd", "VPD"},
        {"Btn_up", "Step up along the Tdb line"},
        {"Btn_default", "Centralize and default size"},
        {"ZoomIn", "Zoom In"},
        {"ZoomOut", "Zoom Out"},
        {"psychart", "Psychrometric chart"},
    };
    for (const auto& c : cases) {
        QWidget* w = Find<QWidget>(c.object);
        ASSERT_NE(w, nullptr);
        // Each field's accessible name comes from its sheet's column caption plus the property's
        // caption.
        EXPECT_EQ(AccessibleText(w, QAccessible::Name), c.name) << c.object;
    }
    // Pictures alone say nothing: the icon buttons and the chart explain themselves.
    for (const char* object : {"Btn_h_up", "Btn_default", "ZoomIn", "ZoomOut", "psychart"})
        EXPECT_FALSE(AccessibleText(Find<QWidget>(object), QAccessible::Description).isEmpty())
            << object;
    // The chart's description tells the user it can be clicked.
    EXPECT_TRUE(AccessibleText(Find<QWidget>("psychart"), QAccessible::Description)
                    .contains(QStringLiteral("click")));

    // The dialogs are built standalone here. Only their fields' names are checked.
    PressureDialog pressure;
    TablesWindow tables;
    const struct {
        QWidget* window;
        const char* object;
        const char* name;
    } dialogs[] = {
        {&pressure, "edit_patm", "Atmospheric Pressure kPa"},
        {&pressure, "edit_psi", "Atmospheric Pressure psi"},
        {&pressure, "edit_m", "Elevation m"},
        {&pressure, "edit_ft", "Elevation ft"},
        {&tables, "Edit_twb1tdb", "Col. Lower Limit"},
        {&tables, "Edit_twb2rh", "Row Upper Limit"},
        {&tables, "Edit_rh1twb", "Row Lower Limit"},
    };
    for (const auto& d : dialogs) {
        auto* w = d.window->findChild<QWidget*>(QString::fromLatin1(d.object));
        ASSERT_NE(w, nullptr) << d.object;
        EXPECT_EQ(AccessibleText(w, QAccessible::Name), d.name) << d.object;
    }
    // No field anywhere is left nameless.
    for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&pressure),
                            static_cast<QWidget*>(&tables)}) {
        // Every line edit in all three windows has a non-empty accessible name.
        for (QLineEdit* f : window->findChildren<QLineEdit*>())
            EXPECT_FALSE(f->accessibleName().isEmpty()) << f->objectName().toStdString();
    }
}

// Screen readers hear each field's limits and unit, kept up to date with the state; the
// Process toggles keep their column's name; an empty message line says nothing.
TEST_F(Accessibility, DescriptionsCarryTheRangeHintAndUnit) {
    const auto description = [this](const char* field) {
        return AccessibleText(Find<QWidget>(field), QAccessible::Description);
    };
    // The expected Pw hint is built from the current state's Pws, rounded to 4 decimals, so it
    // follows each change of Tdb.
    const auto pwHint = [this] {
        return QStringLiteral("Range : 0 kPa <--> %1 kPa Base on current Tdb. Unit: kPa")
            .arg(double(form->State().Pws), 0, 'f', 4);
    };
    // At the start state Pws is 2.3388 kPa, which caps the Pw range. Output-only fields such as
    // Hfg state that no input is allowed.
    EXPECT_EQ(description("Edit_tdb"), "Range : -40  <--> 70 degree C Unit: degree C");
    EXPECT_EQ(description("Edit_pw"),
              "Range : 0 kPa <--> 2.3388 kPa Base on current Tdb. Unit: kPa");
    EXPECT_EQ(description("Edit_hfg"), "No input allowed. Unit: kJ/kg");
    EXPECT_EQ(description("Edit_peff"), "Range : 0 % <--> 100 % Unit: %");
    EXPECT_TRUE(description("Edit_ptdb2").endsWith("C Base on Outdoor condition. Unit: degree C"))
        << description("Edit_ptdb2").toStdString();
    // A field of the distance column describes only its unit.
    EXPECT_EQ(description("Edit_2rhd"), "%");

    Enter("Edit_tdb", "30");
    // Entering 30 must be accepted before the descriptions can be compared with the new Pws.
    ASSERT_EQ(Text("Edit_tdb"), "30");
    // Every sheet's field of the property follows, the inactive process column too.
    for (const char* field : {"Edit_pw", "Edit_2pw1", "Edit_2pw2", "Edit_ppw1", "Edit_vpw1"})
        EXPECT_EQ(description(field), pwHint()) << field;

    SelectPage(MainWindow::kProcess);
    // Two rounds are run with a toggle click in between. Each toggle keeps its name whichever
    // state is active.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(AccessibleText(Find<QWidget>("SBtn_two1"), QAccessible::Name), "State 1 active");
        EXPECT_EQ(AccessibleText(Find<QWidget>("SBtn_two2"), QAccessible::Name), "State 2 active");
        Click("SBtn_two2");
    }

    SelectPage(MainWindow::kState);
    Focus(Find("Edit_tdb"));
    ASSERT_EQ(Text<QLabel>("Message3"), "");
    EXPECT_EQ(AccessibleText(Find<QWidget>("Message3"), QAccessible::Name), "");
    EXPECT_EQ(AccessibleText(Find<QWidget>("Message1"), QAccessible::Name), "Dry bulb temperature");

    AboutBox about;
    for (const char* name : {"ProgramIcon", "Memo1"})
        EXPECT_FALSE(AccessibleText(about.findChild<QWidget*>(name), QAccessible::Name).isEmpty())
            << name;
}

TEST_F(Accessibility, ElevenPixelFontAndCaptionsThatFit) {
    PressureDialog pressure;
    TablesWindow tables;
    for (QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&pressure),
                       static_cast<QWidget*>(&tables)}) {
        // All three windows use an 11-pixel font.
        EXPECT_EQ(w->font().pixelSize(), 11) << w->objectName().toStdString();
    }
    // Every caption of the main window shows whole at its place.
    for (QLabel* l : form->findChildren<QLabel*>()) {
        // Empty labels are skipped. Every other caption's text width must not exceed the label's
        // width.
        if (l->text().isEmpty()) continue;
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
            << l->text().toStdString();
    }
    auto* label12 = Find<QLabel>("Label12");
    // Label12 starts at x = 8 and must end before Move_Label begins.
    EXPECT_EQ(label12->x(), 8);
    EXPECT_LE(label12->geometry().right(), Find<QLabel>("Move_Label")->x());
    // The four tabs on one row inside the 201-pixel page control, each caption whole.
    auto* pages = Find<QTabWidget>("PageControl1");
    QTabBar* bar = pages->tabBar();
    // The last of the four tabs, index 3, ends inside the page control and sits on the same row as
    // tab 0.
    EXPECT_LE(bar->tabRect(3).right(), pages->width() - 1);
    EXPECT_EQ(bar->tabRect(3).top(), bar->tabRect(0).top());
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(bar->fontMetrics().horizontalAdvance(bar->tabText(i)), bar->tabRect(i).width())
            << bar->tabText(i).toStdString();
}

bool IsWhite(QRgb c) {
    // Masking to the low 24 bits ignores the alpha byte.
    return (c & 0xffffff) == 0xffffff;
}
bool IsDark(QRgb c) {
    return qGray(c) < 64;
}

TEST_F(Accessibility, ChartAndButtonPicturesAtDoubleDensity) {
    // The window's own drawing of its chart, at the ratio of a high-density screen.
    const ChartModel& chart = form->Chart();
    ChartOptions options;
    // The options are copied from the window's check boxes, so the picture matches what the window
    // draws.
    options.centralize = Find<QCheckBox>("Check_auto")->isChecked();
    options.unitLabel = Find<QCheckBox>("Check_unit")->isChecked();
    options.T = Find<QCheckBox>("Check_T")->isChecked();
    options.RH = Find<QCheckBox>("Check_RH")->isChecked();
    const QImage picture =
        RenderChartImage(2.0, [&](Canvas& c) { chart.Draw(form->State(), options, {}, c); });
    // At ratio 2 the picture is 1154 x 1006 device pixels, that is 577 x 503 logical pixels.
    ASSERT_EQ(picture.size(), QSize(1154, 1006));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    // The bottom edge (logical row 480) is a sharp line two device rows thick: dark rows,
    // white rows right beside them in the columns no curve crosses. (The raster engine
    // centres aliased lines on the pixel edge, so it lands on device rows 959-960.)
    int sharp = 0;
    // At least 900 of the 1098 columns from 2 to 1099 must show the sharp edge. This leaves room
    // for columns that curves cross.
    for (int x = 2; x < 1100; ++x) {
        const bool edge = IsDark(picture.pixel(x, 959)) && IsDark(picture.pixel(x, 960));
        const bool clear = IsWhite(picture.pixel(x, 957)) && IsWhite(picture.pixel(x, 958)) &&
                           IsWhite(picture.pixel(x, 961)) && IsWhite(picture.pixel(x, 962));
        sharp += edge && clear;
    }
    EXPECT_GT(sharp, 900);

    const QList<QToolButton*> buttons =
        Find<QGroupBox>("Group_corsshair")->findChildren<QToolButton*>();
    // The crosshair group holds eleven tool buttons. Each icon, asked for at ratio 2, must be
    // twice its logical size and report ratio 2.
    ASSERT_EQ(buttons.size(), 11);
    for (QToolButton* b : buttons) {
        const QSize logical = b->iconSize();
        const QPixmap pm = b->icon().pixmap(logical, 2.0);
        EXPECT_EQ(pm.size(), logical * 2) << b->objectName().toStdString();
        EXPECT_EQ(pm.devicePixelRatio(), 2.0) << b->objectName().toStdString();
    }
}

}  // namespace
