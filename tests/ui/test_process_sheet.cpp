/*
 * Exercises the Process page of the main window. Two columns of eleven air-state fields, State 1
 * and State 2, share one current state, and only the active column is enabled. The SBtn_two1 and
 * SBtn_two2 toggles switch the active column and load its texts into the current state when they
 * parse. Btn_2cal fills the Distance column with State 2 minus State 1 and draws the process
 * overlay on the chart. The tests check that switching keeps texts verbatim, that bad or
 * incomplete columns are not loaded, and the focus order and hint messages.
 */
#include <cstdlib>

#include "core/number_parse.h"
#include "sheet_test_support.h"
#include "ui/process_sheet.h"

namespace {

// The three arrays list the same quantities in the same order, so index i names one quantity in
// each column.
const char* const kState1[] = {"Edit_2tdb1", "Edit_2rh1",  "Edit_2twb1", "Edit_2tdp1",
                               "Edit_2ah1",  "Edit_2h1",   "Edit_2sv1",  "Edit_2hfg1",
                               "Edit_2dos1", "Edit_2pws1", "Edit_2pw1"};
const char* const kState2[] = {"Edit_2tdb2", "Edit_2rh2",  "Edit_2twb2", "Edit_2tdp2",
                               "Edit_2ah2",  "Edit_2h2",   "Edit_2sv2",  "Edit_2hfg2",
                               "Edit_2dos2", "Edit_2pws2", "Edit_2pw2"};
const char* const kDistance[] = {"Edit_2tdbd", "Edit_2rhd",  "Edit_2twbd", "Edit_2tdpd",
                                 "Edit_2ahd",  "Edit_2hd",   "Edit_2svd",  "Edit_2hfgd",
                                 "Edit_2dosd", "Edit_2pwsd", "Edit_2pwd"};

class ProcessSheetTest : public SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        SelectPage(MainWindow::kProcess);
    }

    // The array-reference parameter lets the compiler reject any name list whose length is not
    // eleven.
    QStringList Column(const char* const (&names)[11]) const {
        QStringList l;
        for (const char* n : names) l << Text(n);
        return l;
    }

    // Returns false at the first disabled field, and true only when all eleven are enabled.
    bool ColumnEnabled(const char* const (&names)[11]) const {
        for (const char* n : names) {
            if (!Find(n)->isEnabled()) return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(ProcessSheetTest, FirstSelectionShowsStateOne) {
    EXPECT_EQ(Column(kState1), QStringList({"20", "50", "13.79", "9.15", "0.0073", "38.545",
                                            "0.8402", "2452.6", "49.42", "2.339", "1.169"}));
    for (const char* n : kState2) {
        EXPECT_TRUE(Text(n).isEmpty()) << n;
        EXPECT_FALSE(Find(n)->isEnabled()) << n;
    }
    EXPECT_TRUE(ColumnEnabled(kState1));
    // The message area holds three lines, and the third is empty here.
    EXPECT_EQ(Messages(), QStringList({"You need 2 states", "to define a process", ""}));
    EXPECT_TRUE(Find<QToolButton>("SBtn_two1")->isChecked());
    EXPECT_EQ(Text<QToolButton>("SBtn_two1"), "Active");
    EXPECT_FALSE(Find<QToolButton>("SBtn_two2")->isChecked());
    EXPECT_EQ(Text<QToolButton>("SBtn_two2"), "Inactive");
    EXPECT_EQ(Text<QPushButton>("Btn_2cal"), "Cal.");
    EXPECT_EQ(Text<QLabel>("Label35"), "State 1");
    EXPECT_EQ(Text<QLabel>("Label36"), "State 2");
    EXPECT_EQ(Text<QLabel>("Label37"), "Distance");
    // Every control fits the page.
    QWidget* page = form->PageWidget(MainWindow::kProcess);
    for (QWidget* w : page->findChildren<QWidget*>())
        EXPECT_TRUE(page->rect().contains(w->geometry())) << w->objectName().toStdString();
}

TEST_F(ProcessSheetTest, CalBeforeStateTwoOnlyComplains) {
    // Pressing Cal. while State 2 is still empty only shows a box: Distance stays empty and the
    // chart keeps the single-state overlay.
    Click("Btn_2cal");
    EXPECT_EQ(boxes, QStringList({"Please input state 2!!"}));
    for (const char* n : kDistance) EXPECT_TRUE(Text(n).isEmpty());
    EXPECT_EQ(form->Chart().LastOverlay(), Overlay::State);
}

TEST_F(ProcessSheetTest, StateTwoFromStateOneAndTheDistanceBothWays) {
    const AirState before = form->State();
    Click("SBtn_two2");
    // The empty column is not loaded: the current state is still State 1's.
    EXPECT_EQ(form->State().Tdb, before.Tdb);
    EXPECT_EQ(form->State().RH, before.RH);
    // After the switch only the State 2 column is enabled, and the two toggle texts swap.
    EXPECT_TRUE(ColumnEnabled(kState2));
    EXPECT_FALSE(Find(kState1[0])->isEnabled());
    EXPECT_FALSE(Find("Edit_2pws1")->isEnabled());
    EXPECT_EQ(Text<QToolButton>("SBtn_two1"), "Inactive");
    EXPECT_EQ(Text<QToolButton>("SBtn_two2"), "Active");
    EXPECT_FALSE(Find<QToolButton>("SBtn_two1")->isChecked());

    const QStringList state1 = Column(kState1);
    // Entering a dry bulb in State 2 leaves State 1's texts untouched and moves focus on to the RH
    // field.
    Enter("Edit_2tdb2", "30");
    EXPECT_EQ(Text("Edit_2tdb2"), "30");
    EXPECT_EQ(Text("Edit_2rh2"), "50");  // SetTdb keeps RH
    EXPECT_EQ(Column(kState1), state1);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_2rh2"));

    // 30 - 20 gives 10 for the dry bulb and 50 - 50 gives 0 for RH, so Distance is State 2 minus
    // State 1.
    Click("Btn_2cal");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Text("Edit_2tdbd"), "10");
    EXPECT_EQ(Text("Edit_2rhd"), "0");
    EXPECT_EQ(form->Chart().LastOverlay(), Overlay::Process);

    // Exchange the states: State 2 back to 20, State 1 to 30.
    Enter("Edit_2tdb2", "20");
    // Activating State 1 loads its texts, so the current dry bulb is 20 again.
    Click("SBtn_two1");
    EXPECT_EQ(form->State().Tdb, 20.0f);
    Enter("Edit_2tdb1", "30");
    // With State 1 now at 30 and State 2 at 20, the dry-bulb distance is 20 - 30 = -10.
    Click("Btn_2cal");
    EXPECT_EQ(Text("Edit_2tdbd"), "-10");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    // A click on the chart empties the Distance column.
    QTest::mouseClick(Find<QWidget>("psychart"), Qt::LeftButton, {}, QPoint(300, 300));
    // processEvents lets the chart click reach the page before the Distance fields are checked.
    QApplication::processEvents();
    for (const char* n : kDistance) EXPECT_TRUE(Text(n).isEmpty()) << n;
}

TEST_F(ProcessSheetTest, SwitchingBackRestoresTheTextsExactly) {
    Enter("Edit_2tdb1", "23.45");
    Enter("Edit_2rh1", "67.89");
    const QStringList state1 = Column(kState1);
    Click("SBtn_two2");
    Enter("Edit_2tdb2", "-7.3");
    const QStringList state2 = Column(kState2);
    ASSERT_NE(state1, state2);

    // Two full rounds show that toggling back and forth reproduces the same texts each time, with
    // no drift from reloading.
    for (int round = 0; round < 2; ++round) {
        Click("SBtn_two1");
        EXPECT_EQ(Column(kState1), state1);
        EXPECT_EQ(Column(kState2), state2);
        EXPECT_EQ(form->State().Tdb, 23.45f);
        Click("SBtn_two1");  // raising the active button activates the other column
        EXPECT_EQ(Column(kState2), state2);
        EXPECT_EQ(Column(kState1), state1);
        EXPECT_EQ(form->State().Tdb, -7.3f);
        EXPECT_TRUE(Find<QToolButton>("SBtn_two2")->isChecked());
        EXPECT_FALSE(Find<QToolButton>("SBtn_two1")->isChecked());
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    // A new pressure does not recompute the inactive column: activation restores it as shown.
    form->Set_Patm(90.0f);
    Click("SBtn_two1");
    EXPECT_EQ(Column(kState1), state1);
    // The loaded state takes the new pressure, while the column texts stay as they were shown.
    EXPECT_EQ(form->State().Patm, 90.0f);
    // The screenshot is saved only when PSY_ARTIFACTS names a directory; otherwise this step does
    // nothing.
    if (const char* dir = std::getenv("PSY_ARTIFACTS")) {
        form->grab().save(QString::fromLocal8Bit(dir) + "/process_sheet.png");
    }
}

TEST_F(ProcessSheetTest, ColumnWithoutRHOrWithBadTextIsNotLoaded) {
    Click("SBtn_two2");
    Enter("Edit_2tdb2", "30");
    Click("SBtn_two1");
    ASSERT_EQ(form->State().Tdb, 20.0f);

    // The inactive column lost its RH text: activating it keeps State 1's state.
    Find("Edit_2rh2")->clear();
    // Switching to a column without an RH text gives no box and loads nothing.
    Click("SBtn_two2");
    EXPECT_EQ(form->State().Tdb, 20.0f);
    EXPECT_TRUE(boxes.isEmpty());

    Click("SBtn_two1");
    Find("Edit_2rh2")->setText("50");
    // A text with two points fails to parse. Activating the column shows one box quoting it, keeps
    // the current state at State 1's 20 and leaves the text as typed.
    Find("Edit_2sv2")->setText("0.8.7");
    Click("SBtn_two2");
    EXPECT_EQ(boxes, QStringList({"'0.8.7' is not a valid floating point value"}));
    EXPECT_EQ(form->State().Tdb, 20.0f);
    EXPECT_EQ(Text("Edit_2sv2"), "0.8.7");

    // A text that is no number in a column stops "Cal." before anything is written.
    boxes.clear();
    Click("Btn_2cal");
    EXPECT_EQ(boxes, QStringList({"'0.8.7' is not a valid floating point value"}));
    for (const char* n : kDistance) EXPECT_TRUE(Text(n).isEmpty()) << n;
}

TEST_F(ProcessSheetTest, AnEntryBeingTypedIsCommittedBeforeTheSwitch) {
    // Type leaves the text uncommitted. The switch commits it first, so the state takes 25 with RH
    // still 50 before the column is disabled.
    Type("Edit_2tdb1", "25");
    Click("SBtn_two2");
    EXPECT_EQ(Text("Edit_2tdb1"), "25");
    EXPECT_EQ(Text("Edit_2rh1"), "50");
    EXPECT_EQ(form->State().Tdb, 25.0f);  // State 2 empty: still State 1's state
    EXPECT_FALSE(Find("Edit_2tdb1")->isEnabled());
}

TEST_F(ProcessSheetTest, DistancePatternsOfPwAndPws) {
    Click("SBtn_two2");
    Enter("Edit_2tdb2", "20");
    // With focus on the button, no field's exit handling runs over the texts that are set directly
    // below.
    Focus(Find<QWidget>("Btn_2cal"));  // no field is being edited
    for (const char* n : kState1) Find(n)->setText("1");
    for (const char* n : kState2) Find(n)->setText("1");
    Find("Edit_2pw2")->setText("1.1234");
    Find("Edit_2pws2")->setText("1.1234");
    Click("Btn_2cal");
    // Both differences are 1.1234 - 1 = 0.1234, yet pw shows two decimals and pws four, so
    // rounding depends on the row. Equal enthalpies give 0.
    EXPECT_EQ(Text("Edit_2pwd"), "0.12");
    EXPECT_EQ(Text("Edit_2pwsd"), "0.1234");
    EXPECT_EQ(Text("Edit_2hd"), "0");
}

TEST_F(ProcessSheetTest, EnterOrderAndResultFields) {
    // Return in the last State 1 field wraps to the first State 1 field, while in State 2 it moves
    // on to Cal.
    Focus(Find("Edit_2pw1"));
    QTest::keyClick(Find("Edit_2pw1"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_2tdb1"));
    Click("SBtn_two2");
    Enter("Edit_2tdb2", "30");
    Focus(Find("Edit_2pw2"));
    QTest::keyClick(Find("Edit_2pw2"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Btn_2cal"));

    // Focusing an input field shows its range hint, while a Distance field shows three empty
    // lines.
    Focus(Find("Edit_2rh2"));
    EXPECT_EQ(Messages(), QStringList({"Relative Humidity", "Range : 0 % <--> 100 %", ""}));
    Focus(Find("Edit_2hd"));
    EXPECT_EQ(Messages(), QStringList({"", "", ""}));
    EXPECT_TRUE(Find("Edit_2hd")->isReadOnly());
    EXPECT_TRUE(Find("Edit_2hfg2")->isReadOnly());
    // Typing into a read-only result field changes nothing but the third message line.
    QTest::keyClicks(Find("Edit_2hd"), "x");
    EXPECT_EQ(Messages()[2], "Please input a value.");
}

TEST_F(ProcessSheetTest, ChartMarksAtTheColumnsTexts) {
    Click("SBtn_two2");
    Enter("Edit_2tdb2", "24.5");
    Enter("Edit_2rh2", "80");
    Click("Btn_2cal");
    ASSERT_EQ(form->Chart().LastOverlay(), Overlay::Process);
    // ChartPoints returns the column texts the marks are drawn from. So each mark must sit at the
    // parsed Edit_2ah text, not at a recomputed value.
    const OverlayTexts texts = sheets.process->ChartPoints();
    EXPECT_EQ(texts.tdb1, "20");
    EXPECT_EQ(texts.ah1, Text("Edit_2ah1").toStdString());
    EXPECT_EQ(texts.tdb2, "24.5");
    EXPECT_EQ(texts.ah2, Text("Edit_2ah2").toStdString());
    const RecordingCanvas c = DrawOverlay(Overlay::Process, texts);
    ExpectMark(c, "State 1", PointOf(20.0f, *ParseFloat(Text("Edit_2ah1").toStdString())));
    ExpectMark(c, "State 2", PointOf(24.5f, *ParseFloat(Text("Edit_2ah2").toStdString())));
}
