/*
 * Drives the evaporative pad page of the main window through SheetTest. Each test types into the
 * Outdoor column, the AfterPad Tdb field or the efficiency field, then compares field texts,
 * message lines and error boxes. The tests rely on one relation: after-pad Tdb = outdoor Tdb −
 * eff/100 × (outdoor Tdb − Twb), so an efficiency gives the after-pad Tdb and the reverse.
 * AfterPad() takes a snapshot of the after-pad column, so a test can check that a refused input
 * left it as it was.
 */
#include "core/number_parse.h"
#include "sheet_test_support.h"
#include "ui/pad_sheet.h"

namespace {

const char* const kOutdoor[] = {"Edit_ptdb1", "Edit_prh1",  "Edit_ptwb1", "Edit_ptdp1",
                                "Edit_pah1",  "Edit_ph1",   "Edit_psv1",  "Edit_phfg1",
                                "Edit_pdos1", "Edit_ppws1", "Edit_ppw1"};
// Index 0 is the after-pad Tdb, the only field of this column the user may type into. The tests
// loop over indices 1 to 10 to check that the rest are read-only, and they set expected[0] alone
// when a typed Tdb text stays in place.
const char* const kAfterPad[] = {"Edit_ptdb2", "Edit_prh2",  "Edit_ptwb2", "Edit_ptdp2",
                                 "Edit_pah2",  "Edit_ph2",   "Edit_psv2",  "Edit_phfg2",
                                 "Edit_pdos2", "Edit_ppws2", "Edit_ppw2"};

class PadSheetTest : public SheetTest {
  protected:
    // The base SetUp must run first so the window exists before the pad page is selected;
    // selecting it fills the Outdoor column from the current state.
    void SetUp() override {
        SheetTest::SetUp();
        SelectPage(MainWindow::kPad);
    }

    // Tdb is entered before Twb, so the wet bulb is taken against the new dry bulb. With "35" and
    // "21" this gives a span of 14 degrees for the efficiency to work on.
    void Outdoor(const QString& tdb, const QString& twb) {
        Enter("Edit_ptdb1", tdb);
        Enter("Edit_ptwb1", twb);
    }

    // The texts in kAfterPad order, so two snapshots compare field by field and a single changed
    // field shows up in the diff.
    QStringList AfterPad() const {
        QStringList l;
        for (const char* n : kAfterPad) l << Text(n);
        return l;
    }

    // Dereferences the parse result, so it may only be called on a field that is known to hold a
    // number.
    float Number(const char* name) const { return *ParseFloat(Text(name).toStdString()); }
};

}  // namespace

// A fresh selection copies the current state, Tdb 20, into Outdoor only. The after-pad column and
// the efficiency stay empty until one of them is typed, and every child widget must lie inside the
// page's rectangle.
TEST_F(PadSheetTest, SelectionFillsOutdoorOnly) {
    EXPECT_EQ(Text("Edit_ptdb1"), "20");
    EXPECT_EQ(Text("Edit_ppw1"), "1.169");
    for (const char* n : kAfterPad) EXPECT_TRUE(Text(n).isEmpty()) << n;
    EXPECT_TRUE(Text("Edit_peff").isEmpty());
    EXPECT_EQ(Messages(), QStringList({"Find the efficiency or AfterPad T",
                                       "of an Evaporative cooling pad.", ""}));
    EXPECT_EQ(Text<QLabel>("Label60"), "Outdoor");
    EXPECT_EQ(Text<QLabel>("Label61"), "AfterPad");
    EXPECT_EQ(Text<QLabel>("Label38"), "Eff.");
    EXPECT_EQ(Text<QPushButton>("Btn_efficiency"), "Draw");
    QWidget* page = form->PageWidget(MainWindow::kPad);
    for (QWidget* w : page->findChildren<QWidget*>())
        EXPECT_TRUE(page->rect().contains(w->geometry())) << w->objectName().toStdString();
    for (int i = 1; i < 11; ++i) EXPECT_TRUE(Find(kAfterPad[i])->isReadOnly()) << kAfterPad[i];
    EXPECT_FALSE(Find("Edit_ptdb2")->isReadOnly());
    EXPECT_FALSE(Find("Edit_peff")->isReadOnly());
}

// Worked numbers: Tdb 35 and Twb 21 span 14 degrees. At 50 % the pad takes off 7, giving 28.
// Typing 30 instead gives (35 − 30) / 14 = 35.71 %. Efficiency 0 leaves the outdoor Tdb of 35, and
// 100 reaches the wet bulb of 21. Enthalpy stays equal to the outdoor value at every efficiency.
TEST_F(PadSheetTest, EfficiencyAndTemperatureEachGiveTheOther) {
    Outdoor("35", "21");
    ASSERT_EQ(Text("Edit_ptwb1"), "21");
    Enter("Edit_peff", "50");
    EXPECT_EQ(Text("Edit_ptdb2"), "28");
    EXPECT_EQ(Text("Edit_peff"), "50");
    EXPECT_EQ(Text("Edit_ph2"), Text("Edit_ph1"));
    const QStringList at50 = AfterPad();

    Enter("Edit_ptdb2", "30");
    EXPECT_EQ(Text("Edit_peff"), "35.71");
    Enter("Edit_ptdb2", "28");
    EXPECT_EQ(Text("Edit_peff"), "50");
    EXPECT_EQ(AfterPad(), at50);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    Enter("Edit_peff", "0");
    EXPECT_EQ(Text("Edit_ptdb2"), "35");
    EXPECT_EQ(Text("Edit_pah2"), Text("Edit_pah1"));
    EXPECT_EQ(Text("Edit_ph2"), Text("Edit_ph1"));
    Enter("Edit_peff", "100");
    EXPECT_EQ(Text("Edit_ptdb2"), "21");
    EXPECT_EQ(Text("Edit_ph2"), Text("Edit_ph1"));
}

// 35 is the outdoor Tdb itself, the top of the allowed range. The efficiency and the other
// after-pad fields keep what the Tdb of 30 gave them, and only the typed text changes.
TEST_F(PadSheetTest, OutdoorTdbTextTypedAgainChangesNothing) {
    Outdoor("35", "21");
    Enter("Edit_ptdb2", "30");
    const QStringList column = AfterPad();
    const QString eff = Text("Edit_peff");
    Enter("Edit_ptdb2", "35");
    EXPECT_EQ(Text("Edit_peff"), eff);
    QStringList expected = column;
    expected[0] = "35";  // the text typed stays
    EXPECT_EQ(AfterPad(), expected);
    EXPECT_TRUE(boxes.isEmpty());
}

// At RH 100 the wet bulb equals the dry bulb, so the Tdb − Twb span is zero. "20.0" is another
// spelling of that Tdb. The sheet must still show efficiency 0, a saturated after-pad state, and a
// number in every field.
TEST_F(PadSheetTest, SaturatedOutdoorAirAndAnotherSpellingOfItsTdb) {
    Enter("Edit_prh1", "100");
    ASSERT_EQ(Text("Edit_ptwb1"), "20");
    Enter("Edit_ptdb2", "20.0");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Text("Edit_peff"), "0");
    EXPECT_EQ(Text("Edit_prh2"), "100");
    EXPECT_EQ(Text("Edit_pdos2"), "100");
    EXPECT_EQ(Text("Edit_ptwb2"), "20");
    EXPECT_EQ(Text("Edit_ptdp2"), "20");
    EXPECT_EQ(Text("Edit_ppw2"), Text("Edit_ppws2"));
    for (const char* n : kAfterPad) EXPECT_TRUE(ParseFloat(Text(n).toStdString())) << n;
}

TEST_F(PadSheetTest, OutdoorChangesRecomputeAtTheSameEfficiency) {
    // Without an efficiency the column keeps its texts.
    Outdoor("35", "21");
    Enter("Edit_ptdb2", "28");
    Find("Edit_peff")->clear();
    const QStringList kept = AfterPad();
    Enter("Edit_prh1", "40");
    EXPECT_EQ(AfterPad(), kept);

    Enter("Edit_peff", "50");
    const QStringList before = AfterPad();
    Enter("Edit_prh1", "20");
    EXPECT_NE(AfterPad(), before);
    const float tdb = Number("Edit_ptdb1"), twb = Number("Edit_ptwb1");
    EXPECT_NEAR(Number("Edit_ptdb2"), tdb - (tdb - twb) / 2, 0.006);
    EXPECT_EQ(Text("Edit_ph2"), Text("Edit_ph1"));
    EXPECT_EQ(Text("Edit_peff"), "50");
}

// Against Tdb 35 and Twb 21, 35.5 lies above the range and 20 below it, while 101 and −1 lie
// outside 0..100 %. Each refusal raises one box and leaves its text in the field, while the
// computed fields keep the state from 50 %.
TEST_F(PadSheetTest, RejectedInputsChangeNothing) {
    Outdoor("35", "21");
    Enter("Edit_peff", "50");
    const QStringList column = AfterPad();

    Enter("Edit_ptdb2", "35.5");
    Enter("Edit_ptdb2", "20");
    Enter("Edit_peff", "101");
    Enter("Edit_peff", "-1");
    EXPECT_EQ(
        boxes,
        QStringList({"Tdb is too high. Please reinput!!", "Tdb is too low. Please reinput!!",
                     "Eff. is too high. Please reinput!!", "Eff. is too low. Please reinput!!"}));
    EXPECT_EQ(Text("Edit_peff"), "-1");  // the rejected text stays
    QStringList expected = column;
    expected[0] = "20";
    EXPECT_EQ(AfterPad(), expected);

    // Later refreshes find the rejected efficiency out of range and leave the column.
    boxes.clear();
    Enter("Edit_prh1", "30");
    EXPECT_EQ(AfterPad(), expected);
    EXPECT_TRUE(boxes.isEmpty());
}

// Bone-dry air at -40 degC has its wet bulb near -45.5: the air after the pad stays at -40 or
// above.
TEST_F(PadSheetTest, AfterPadTdbNeverBelowMinusForty) {
    // Bone-dry air at −40 makes the range −40..−40. Any efficiency above 0 would cool below −40,
    // so 50 is refused, and a typed −42.74 is refused as too low.
    Enter("Edit_ptdb1", "-40");
    Enter("Edit_prh1", "0");
    Enter("Edit_peff", "0");
    EXPECT_EQ(Text("Edit_ptdb2"), "-40");
    const QStringList column = AfterPad();
    Enter("Edit_peff", "50");
    Enter("Edit_ptdb2", "-42.74");
    EXPECT_EQ(boxes, QStringList({"Eff. is too high. Please reinput!!",
                                  "Tdb is too low. Please reinput!!"}));
    QStringList expected = column;
    expected[0] = "-42.74";  // the rejected text stays
    EXPECT_EQ(AfterPad(), expected);
    EXPECT_EQ(Text("Edit_peff"), "50");
    // The refused efficiency is still in its field, so leaving it says so once more.
    Focus(Find("Edit_ptdb2"));
    EXPECT_EQ(Messages()[1], "Range : -40.00  <--> -40.00 C");
    EXPECT_EQ(boxes,
              QStringList({"Eff. is too high. Please reinput!!", "Tdb is too low. Please reinput!!",
                           "Eff. is too high. Please reinput!!"}));
}

// "5-0" fails to parse, so the column keeps its values. Each later outdoor change parses the field
// again and repeats the box, yet it still updates the Outdoor field that was typed.
TEST_F(PadSheetTest, EfficiencyThatIsNoNumber) {
    Outdoor("35", "21");
    Enter("Edit_peff", "50");
    const QStringList column = AfterPad();
    Enter("Edit_peff", "5-0");
    EXPECT_EQ(boxes, QStringList({"'5-0' is not a valid floating point value"}));
    EXPECT_EQ(AfterPad(), column);

    // A refresh reports it again, yet still shows the new outdoor state.
    boxes.clear();
    Enter("Edit_prh1", "30");
    EXPECT_EQ(boxes, QStringList({"'5-0' is not a valid floating point value"}));
    EXPECT_EQ(Text("Edit_prh1"), "30");
    EXPECT_EQ(AfterPad(), column);
}

// The Enter order runs after-pad Tdb → efficiency → Draw button. It also runs from the last
// Outdoor field (Pw) to the after-pad Tdb and from the last after-pad field back to the outdoor
// Tdb. The Tdb hint shows its range, Twb to outdoor Tdb.
TEST_F(PadSheetTest, HintsAndEnterOrder) {
    Outdoor("35", "21");
    Focus(Find("Edit_ptdb2"));
    EXPECT_EQ(Messages(),
              QStringList({"Tdb after passing through the pad", "Range : 21.00  <--> 35.00 C",
                           "Base on Outdoor condition."}));
    QTest::keyClick(Find("Edit_ptdb2"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_peff"));
    EXPECT_EQ(Messages(), QStringList({"Effeciency", "Range : 0 % <--> 100 %", ""}));
    QTest::keyClick(Find("Edit_peff"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Btn_efficiency"));

    Focus(Find("Edit_ppw1"));
    EXPECT_EQ(Messages()[0], "Pressure of water vapor");
    QTest::keyClick(Find("Edit_ppw1"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_ptdb2"));
    Focus(Find("Edit_ppw2"));
    EXPECT_EQ(Messages(), QStringList({"", "", ""}));
    QTest::keyClick(Find("Edit_ppw2"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_ptdb1"));
    EXPECT_TRUE(boxes.isEmpty());
}

// Draw needs either an after-pad Tdb or an efficiency; without them it only raises a box and the
// chart keeps the plain state overlay. The marks are then checked at the pixel positions of the
// outdoor state and of the after-pad field values.
TEST_F(PadSheetTest, DrawMarksOutdoorAndAfterPad) {
    Click("Btn_efficiency");
    EXPECT_EQ(boxes, QStringList({"Please input AfterPad condition or Eff.!!"}));
    EXPECT_EQ(form->Chart().LastOverlay(), Overlay::State);
    boxes.clear();

    Outdoor("35", "21");
    Enter("Edit_peff", "40");  // only an efficiency
    Click("Btn_efficiency");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(form->Chart().LastOverlay(), Overlay::Pad);
    const OverlayTexts texts = sheets.pad->ChartPoints();
    EXPECT_EQ(texts.tdb2, Text("Edit_ptdb2").toStdString());
    EXPECT_EQ(texts.ah2, Text("Edit_pah2").toStdString());
    const RecordingCanvas c = DrawOverlay(Overlay::Pad, texts);
    ExpectMark(c, "Outdoor", PointOf(form->State().Tdb, form->State().AH));
    ExpectMark(c, "AfterPad", PointOf(Number("Edit_ptdb2"), Number("Edit_pah2")));
    EXPECT_GE(c.FindText("100%"), 0);
}
