/*
 * Checks the main window as the user meets it: the start state and how it is formatted, the fixed
 * layout, the menus and sheets, and what happens when the user types into, leaves, pastes into or
 * tabs away from the state fields. The MainWindowTest fixture gives the window along with helpers
 * to find widgets, type, move focus and read the three message lines. It records message-box texts
 * in boxes instead of showing them. Tests compare against fixed strings at the start state (Tdb
 * 20, RH 50). To prove that a refused input changed nothing, they compare the whole state byte for
 * byte.
 */
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <cstring>
#include <limits>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/property_info.h"
#include "main_window_fixture.h"
#include "ui/about_box.h"

namespace {
// The names follow the order of Property, so index i pairs a field with static_cast<Property>(i).
// That order must stay in step with the enum.
constexpr const char* kStateFields[kPropertyCount] = {
    "Edit_tdb", "Edit_rh",  "Edit_twb", "Edit_tdp", "Edit_ah", "Edit_h",
    "Edit_sv",  "Edit_hfg", "Edit_dos", "Edit_pws", "Edit_pw"};

// These are the State sheet's three prompt lines, shown whenever that sheet is current.
void ExpectStateMessages(const MainWindowTest& t) {
    EXPECT_EQ(t.Message(1), "In addition to Patm,");
    EXPECT_EQ(t.Message(2), "You still need 2 properties to");
    EXPECT_EQ(t.Message(3), "define a state");
}
}  // namespace

TEST_F(MainWindowTest, StartShowsTheStartStateAndClearsCentralize) {
    // Each text follows its property's format pattern, for example four decimals for AH ("0.0073")
    // and three for H ("38.545").
    const char* expected[kPropertyCount] = {"20",     "50",     "13.79",  "9.15",
                                            "0.0073", "38.545", "0.8402", "2452.6",
                                            "49.42",  "2.339",  "1.169"};
    for (int i = 0; i < kPropertyCount; ++i) EXPECT_EQ(Text(kStateFields[i]), expected[i]);
    // Typing starts in Tdb: its hint is shown and its text selected.
    QApplication::processEvents();
    // Tdb starts with focus and all of its text selected, so the first keystrokes replace "20".
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_tdb"));
    EXPECT_EQ(Message(1), "Dry bulb temperature");
    EXPECT_EQ(Find("Edit_tdb")->selectedText(), "20");
    EXPECT_FALSE(Find<QCheckBox>("Check_auto")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("Check_unit")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("Check_T")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("Check_RH")->isChecked());
    for (const char* n : {"Check_AH", "Check_Pw", "Check_H", "Check_SV"})
        EXPECT_FALSE(Find<QCheckBox>(n)->isChecked()) << n;
    // Hfg and Pws are shown only, while Pw, though derived, can be typed into.
    EXPECT_TRUE(Find("Edit_hfg")->isReadOnly());
    EXPECT_TRUE(Find("Edit_pws")->isReadOnly());
    EXPECT_FALSE(Find("Edit_pw")->isReadOnly());
    // The first drawing centred the view on 20 degC.
    EXPECT_EQ(form->View().ViewLeft, 50);
    EXPECT_EQ(form->View().ViewRight, 70);
}

TEST_F(MainWindowTest, WindowFrameControlsSitAtTheirPlaces) {
    EXPECT_EQ(form->windowTitle(), "Dodadud Izeruderavova Vidid");
    // The height is the chart's 503 plus the status bar's 20, which gives 523.
    EXPECT_EQ(form->centralWidget()->size(), QSize(792, 523));
    // Equal minimum and maximum sizes keep the window at one fixed size.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const struct {
        const char* name;
        QRect rect;
    } kPlaces[] = {
        {"psychart", {0, 0, 577, 503}},
        {"Psy_Bevel", {0, 0, 577, 503}},
        {"PageControl1", {584, 0, 201, 257}},
        {"Group_message", {584, 256, 201, 71}},
        {"Group_corsshair", {584, 328, 105, 176}},
        {"Group_curves", {696, 328, 89, 120}},
        {"Group_misc", {696, 448, 89, 56}},
        {"StatusBar1", {0, 503, 792, 20}},
        {"Message2", {8, 32, 185, 17}},
        {"Btn_rh_down", {16, 66, 25, 25}},
        {"ZoomIn", {64, 136, 33, 33}},
        {"MoveBar", {8, 112, 89, 17}},
        {"Edit_pw", {48, 192, 55, 17}},
    };
    for (const auto& p : kPlaces) EXPECT_EQ(Find<QWidget>(p.name)->geometry(), p.rect) << p.name;
    EXPECT_EQ(Find<QLabel>("Panel0")->width(), 180);
    // the second panel fills the rest of the bar and ends inside it
    auto* status = Find<QStatusBar>("StatusBar1");
    const QRect second = Find<QLabel>("Panel1")->geometry();
    EXPECT_GT(second.width(), 560);
    // The second panel must end inside the bar and within its last 12 pixels.
    EXPECT_LE(second.right(), status->width() - 1);
    EXPECT_GE(second.right(), status->width() - 12);
    auto* tabs = Find<QTabWidget>("PageControl1");
    ASSERT_EQ(tabs->count(), 4);
    const char* pages[4][2] = {{"Sheet_state", "State"},
                               {"Sheet_two", "Process"},
                               {"Sheet_pad", "Pad"},
                               {"Sheet_vpd", "VPD"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), pages[i][0]);
        EXPECT_EQ(tabs->tabText(i), pages[i][1]);
    }
    EXPECT_EQ(tabs->currentIndex(), 0);
    // A doubled ampersand is how a Qt title shows a single literal "&".
    EXPECT_EQ(Find<QGroupBox>("Group_curves")->title(), "Line && Curves");
}

TEST_F(MainWindowTest, MenuEntriesWaitForTheirWindows) {
    auto* n3 = form->findChild<QAction*>("N3");
    ASSERT_NE(n3, nullptr);
    EXPECT_EQ(n3->text(), "Set Patm.");
    // N3 stays disabled until AttachDialogs gives it something to open.
    EXPECT_FALSE(n3->isEnabled());
    QStringList titles;
    for (QAction* a : form->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Set", "&Tables", "&About", "&Exit"}));

    int pressure = 0;
    std::vector<int> tablePages;
    // The first callback counts pressure-dialog requests, and the second records which table page
    // each Table action asks for.
    form->AttachDialogs([&] { ++pressure; }, [&](int page) { tablePages.push_back(page); });
    EXPECT_TRUE(n3->isEnabled());
    n3->trigger();
    const QString tables[4] = {"Twb = f(Tdb,RH)", "WBD = f(Tdb,RH)", "RH = f(Tdb,Twb)",
                               "VPD = f(Tdb,RH)"};
    for (int i = 0; i < 4; ++i) {
        auto* a = form->findChild<QAction*>(QStringLiteral("Table%1").arg(i));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), tables[i]);
        a->trigger();
    }
    EXPECT_EQ(pressure, 1);
    // Each Table action passes its own index, in menu order.
    EXPECT_EQ(tablePages, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(MainWindowTest, LeavingRhWith60DerivesTheWholeState) {
    Type("Edit_rh", "60");
    Leave("Edit_rh");
    AirState expected = StartState();
    // The expected state comes from the core's SetRH applied to a fresh start state and is
    // formatted with each property's pattern. The window must show exactly what the core derives.
    ASSERT_EQ(SetRH(expected, 60.0f), Outcome::Accepted);
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        EXPECT_EQ(Text(kStateFields[i]).toStdString(),
                  FormatFloat(InfoOf(p).pattern, ShownValue(expected, p)))
            << kStateFields[i];
    }
    // Twb must change from its start text, so the test cannot pass just because nothing was
    // recomputed.
    EXPECT_NE(Text("Edit_twb"), "13.79");
    EXPECT_TRUE(boxes.empty());
}

// Leaving a field: the error box (if any) and what the field shows afterwards.
TEST_F(MainWindowTest, LeavingAFieldFollowsTheInputConvention) {
    const struct {
        const char* field;
        const char* typed;
        QString box;
        const char* after;
    } kCases[] = {
        {"Edit_tdb", "70.01", "Tdb is too high. Please reinput!!", "20"},
        {"Edit_tdb", "-40.5", "Tdb is too low. Please reinput!!", "20"},
        {"Edit_rh", "", "", "50"},
        {"Edit_dos", "100.01", QString::fromUtf8(LimitMessage(Property::DOS, Outcome::TooHigh)),
         "49.42"},
        {"Edit_ah", "-", QString::fromStdString(FloatConversionError("-")), "-"},
        {"Edit_tdb", "25", "", "25"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.typed + "'");
        boxes.clear();
        const AirState before = form->State();
        Type(c.field, QString::fromLatin1(c.typed));
        Leave(c.field);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0], c.box);
            // A refused input must leave every byte of the stored state as it was.
            EXPECT_EQ(std::memcmp(&before, &form->State(), sizeof before), 0);
        }
        EXPECT_EQ(Text(c.field), c.after);
    }
    // Only the last case changed the state.
    EXPECT_EQ(form->State().Tdb, 25.0f);
}

TEST_F(MainWindowTest, OnlyATextThatDiffersFromTheShownValueIsAChange) {
    // A marker the state operations would overwrite.
    form->State().Twb = 99.0f;
    Type("Edit_tdb", "20");
    // "20" is the same as the shown text, so it is no change: Twb stays 99 and its field shows
    // "99".
    Leave("Edit_tdb");
    EXPECT_EQ(form->State().Twb, 99.0f);
    EXPECT_EQ(Text("Edit_twb"), "99");
    // "20.0" has the same value but different text, so it counts as a change and Twb is recomputed
    // to 13.79.
    Type("Edit_tdb", "20.0");
    Leave("Edit_tdb");
    EXPECT_EQ(Text("Edit_twb"), "13.79");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, UnchangedPwAboveSaturationIsStillRejected) {
    Type("Edit_rh", "100");
    Leave("Edit_rh");
    // At RH 100, Pw is shown as the saturation pressure.
    ASSERT_EQ(Text("Edit_pw"), "2.339");
    boxes.clear();
    Focus(Find("Edit_pw"));
    // Leaving Pw without typing still checks it, and the shown value is refused as too high while
    // the state keeps RH 100.
    Leave("Edit_pw");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Pw is too high. Please reinput!!");
    EXPECT_EQ(form->State().RH, 100.0f);
}

TEST_F(MainWindowTest, KeyFilterRefusesLettersAndEnterMovesOn) {
    QLineEdit* tdb = Find("Edit_tdb");
    Focus(tdb);
    tdb->selectAll();
    QTest::keyClicks(tdb, "2a5x");
    EXPECT_EQ(tdb->text(), "25");
    EXPECT_EQ(Message(3), "Please input a value.");
    // Editing keys keep their meaning and are no refused characters.
    form->SetMessage(3, {});
    QTest::keyClick(tdb, Qt::Key_Home);
    QTest::keyClick(tdb, Qt::Key_Delete);
    QTest::keyClick(tdb, Qt::Key_End);
    QTest::keyClick(tdb, Qt::Key_Backspace);
    EXPECT_EQ(tdb->text(), "");
    QTest::keyClicks(tdb, "25");
    EXPECT_EQ(Message(3), "");

    QLineEdit* pw = Find("Edit_pw");
    Type("Edit_pw", "1.5");
    // Return commits 1.5 into Pw and moves focus back to Tdb, whose hint then shows.
    QTest::keyClick(pw, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tdb);
    EXPECT_EQ(form->State().Pw, 1.5f);
    EXPECT_EQ(Text("Edit_pw"), "1.5");
    EXPECT_EQ(Message(1), "Dry bulb temperature");

    // Enter walks the State sheet's order, read-only fields included.
    Focus(Find("Edit_sv"));
    // Enter steps from Sv to Hfg even though Hfg is read-only, and then on to DOS.
    QTest::keyClick(Find("Edit_sv"), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_hfg"));
    QTest::keyClick(Find("Edit_hfg"), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_dos"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, EnteringAFieldShowsItsRangeAtTheCurrentState) {
    const struct {
        const char* field;
        const char* m1;
        const char* m2;
        const char* m3;
    } kHints[] = {
        {"Edit_tdb", "Dry bulb temperature", "Range : -40  <--> 70 degree C", ""},
        {"Edit_rh", "Relative Humidity", "Range : 0 % <--> 100 %", ""},
        {"Edit_twb", "Wet bulb temperature", "Range : 5.71 C <--> 20.00 C", "Base on current Tdb."},
        {"Edit_tdp", "Dew Point Temperature", "Range : -36.71 C <--> 20.00 C",
         "Base on current Tdb."},
        {"Edit_ah", "Absolute Humidity (Humidity Ratio)", "Range : 0 kg/kg <--> 0.0147 kg/kg",
         "Base on current Tdb."},
        {"Edit_h", "Enthalpy", "Range : 20.120  <--> 57.405 kJ/kg", "Base on current Tdb."},
        {"Edit_sv", "Specific volume", "Range : 0.8305 <--> 0.8501 m3/kg", "Base on current Tdb."},
        {"Edit_hfg", "Heat of vaporization", "No input allowed.", ""},
        {"Edit_dos", "Degree of Saturation", "Range : 0 % <--> 100 %", ""},
        {"Edit_pws", "Saturation Vapor Pressure", "No input allowed.", ""},
        {"Edit_pw", "Pressure of water vapor", "Range : 0 kPa <--> 2.3388 kPa",
         "Base on current Tdb."},
    };
    for (const auto& h : kHints) {
        Focus(Find(h.field));
        EXPECT_EQ(Message(1), h.m1) << h.field;
        EXPECT_EQ(Message(2), h.m2) << h.field;
        EXPECT_EQ(Message(3), h.m3) << h.field;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, ChangingSheetsSetsTheMessagePanel) {
    auto* tabs = Find<QTabWidget>("PageControl1");
    const char* texts[4][3] = {
        {"In addition to Patm,", "You still need 2 properties to", "define a state"},
        {"You need 2 states", "to define a process", ""},
        {"Find the efficiency or AfterPad T", "of an Evaporative cooling pad.", ""},
        {"Find the vapor pressure deficit", "between air and leaf.", ""},
    };
    // The order 1, 2, 3, 0, 2 visits every sheet and comes back to one, so the texts must follow
    // the current page and not the order of visits.
    for (int page : {1, 2, 3, 0, 2}) {
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(Message(1), texts[page][0]) << page;
        EXPECT_EQ(Message(2), texts[page][1]) << page;
        EXPECT_EQ(Message(3), texts[page][2]) << page;
    }
    // A refresh on another sheet puts the State texts back.
    form->Refresh();
    ExpectStateMessages(*this);
}

TEST_F(MainWindowTest, PastedTextThatIsNoNumberIsAConversionError) {
    // Each text is refused as a whole: NaN, 1e39 (beyond float), a comma decimal, 10000 digits,
    // inf, and a leading space.
    const QString kPasted[] = {"nan", "1e39", "1,5", QString(10000, u'7'), "inf", " 20"};
    for (const QString& text : kPasted) {
        SCOPED_TRACE(text.left(20).toStdString());
        boxes.clear();
        const AirState before = form->State();
        QApplication::clipboard()->setText(text);
        QLineEdit* rh = Find("Edit_rh");
        Focus(rh);
        rh->selectAll();
        QTest::keyClick(rh, Qt::Key_V, Qt::ControlModifier);
        // Pasting puts the whole text into the field, because the key filter only sees typed
        // characters.
        ASSERT_EQ(rh->text(), text);
        Leave("Edit_rh");
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0], QString::fromStdString(FloatConversionError(text.toStdString())));
        EXPECT_EQ(std::memcmp(&before, &form->State(), sizeof before), 0);
        EXPECT_EQ(Text("Edit_tdb"), "20");
        // RH is put back to 50 so each case starts from the same state.
        Type("Edit_rh", "50");
        Leave("Edit_rh");
    }
}

// A real box takes the activation away and gives it back; that must neither run the exit
// handling again nor pull the focus back into the field that was left.
TEST_F(MainWindowTest, ABoxOpenedWhileLeavingAFieldDoesNotRunTheExitAgain) {
    // The recorder opens a real dialog and waits for activation to move away and back, so the
    // field sees the same focus and activation changes that a real box causes.
    SetBoxRecorder([this](const QString&, const QString& text) {
        boxes.Record(text);
        QDialog box(form.get());
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.close();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    });
    Type("Edit_tdb", "71");
    Leave("Edit_tdb");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Tdb is too high. Please reinput!!");
    // Focus has moved on to RH, and Tdb is back at "20".
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_rh"));
    EXPECT_EQ(Text("Edit_tdb"), "20");
    EXPECT_EQ(Message(1), "Relative Humidity");
    Leave("Edit_rh");
    // Leaving RH unchanged adds no box, so the exit handling for Tdb ran only once.
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(MainWindowTest, SetPatmRebuildsAndRefreshes) {
    form->Set_Patm(90.0f);
    EXPECT_EQ(form->State().Patm, 90.0f);
    EXPECT_NE(Text("Edit_ah"), "0.0073");
    const AirState before = form->State();
    // A NaN or negative pressure is ignored, and the state stays the same byte for byte.
    form->Set_Patm(std::numeric_limits<float>::quiet_NaN());
    form->Set_Patm(-1.0f);
    EXPECT_EQ(std::memcmp(&before, &form->State(), sizeof before), 0);
}

TEST_F(MainWindowTest, AboutBoxShowsTheProgramAndSevenLines) {
    AboutBox about(form.get());
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(329, 231));
    QStringList labels;
    for (QLabel* l : about.findChildren<QLabel*>()) labels << l->text();
    for (const char* t : {"Vaporlyn", "Version : 1.0 beta", "Authors:"})
        EXPECT_TRUE(labels.contains(t)) << t;
    auto* memo = about.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->isEnabled());
    // The memo holds seven text blocks, one for each line.
    EXPECT_EQ(memo->document()->blockCount(), 7);
    EXPECT_FALSE(memo->toPlainText().contains('@'));
    auto* ok = about.findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
}

// The window's picture shows the chart as the chart draws itself, inside its sunken frame and
// with nothing laid over it; kept in the artifacts folder when one is set.
TEST_F(MainWindowTest, WindowPictureShowsTheChartInsideItsFrame) {
    QApplication::processEvents();
    const QPixmap shot = form->grab();
    EXPECT_EQ(shot.size(), form->size());
    auto* chart = Find<QWidget>("psychart");
    const int frame = Find<QFrame>("Psy_Bevel")->frameWidth();
    ASSERT_GT(frame, 0);
    // The rectangle is inset by the frame width so the comparison leaves out the bevel.
    const QRect inner = chart->rect().adjusted(frame, frame, -frame, -frame);
    const QImage own = chart->grab(inner).toImage().convertToFormat(QImage::Format_RGB32);
    // mapTo turns the chart's rectangle into window coordinates within the full-window grab.
    const QImage shown = shot.copy(inner.translated(chart->mapTo(form.get(), QPoint(0, 0))))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, own);
    // the frame itself is drawn over the chart's edge
    const QImage edge = shot.copy(QRect(chart->mapTo(form.get(), QPoint(0, 0)), chart->size()))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    // The top strip of the window grab differs from the chart's own top strip, which shows the
    // bevel drawn over the chart's edge.
    EXPECT_NE(edge.copy(0, 0, chart->width(), frame),
              chart->grab(QRect(0, 0, chart->width(), frame))
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32));
    // The screenshot is saved only when PSY_ARTIFACTS names a folder; otherwise the test ends
    // here.
    const QString dir = qEnvironmentVariable("PSY_ARTIFACTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/main_window.png"));
}

TEST_F(MainWindowTest, ClickingATabCommitsTheFieldBeingEdited) {
    auto* tabs = Find<QTabWidget>("PageControl1");
    Type("Edit_tdb", "30");
    // Clicking another tab while "30" is still being edited commits it before the sheet changes.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(form->State().Tdb, 30.0f);
    EXPECT_EQ(Message(1), "You need 2 states");
    tabs->setCurrentIndex(0);
    EXPECT_EQ(Text("Edit_tdb"), "30");
}
