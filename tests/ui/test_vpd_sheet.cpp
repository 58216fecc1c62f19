/*
 * Tests the VPD sheet: the air column mirrors the window's state, and a typed leaf dry-bulb
 * temperature fills a saturated leaf column at RH 100. The deficit is the leaf's vapour pressure
 * less the air's, so it updates whenever either column changes. Refused or unparsable leaf texts
 * raise boxes but leave the leaf column and deficit as they were. Drawing adds air and leaf marks
 * to the chart only once a leaf state exists.
 */
#include "core/number_parse.h"
#include "sheet_test_support.h"
#include "ui/vpd_sheet.h"

namespace {

// Field names in property order, so index 0 is Tdb, 1 RH, 2 Twb, 3 Tdp, 8 dos, 9 Pws and 10 Pw.
const char* const kLeaf[] = {"Edit_vtdb2", "Edit_vrh2",  "Edit_vtwb2", "Edit_vtdp2",
                             "Edit_vah2",  "Edit_vh2",   "Edit_vsv2",  "Edit_vhfg2",
                             "Edit_vdos2", "Edit_vpws2", "Edit_vpw2"};

class VpdSheetTest : public SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        // Every test starts with the VPD page selected.
        SelectPage(MainWindow::kVpd);
    }

    QStringList Leaf() const {
        QStringList l;
        for (const char* n : kLeaf) l << Text(n);
        return l;
    }
};

}  // namespace

TEST_F(VpdSheetTest, SelectionFillsTheAirColumn) {
    EXPECT_EQ(Text("Edit_vtdb1"), "20");
    EXPECT_EQ(Text("Edit_vpws1"), "2.339");
    // Before any leaf temperature is typed, the leaf column shows only its fixed RH of 100.
    EXPECT_EQ(Leaf(), QStringList({"", "100", "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(Text("Edit_vvpd").isEmpty());
    EXPECT_EQ(Messages(),
              QStringList({"Find the vapor pressure deficit", "between air and leaf.", ""}));
    EXPECT_EQ(Text<QLabel>("Label50"), "Air");
    EXPECT_EQ(Text<QLabel>("Label51"), "Leaf");
    EXPECT_EQ(Text<QLabel>("Label65"), "VPD");
    EXPECT_EQ(Text<QPushButton>("Btn_vpd"), "Draw");
    QWidget* page = form->PageWidget(MainWindow::kVpd);
    // Every child widget must lie inside the page, so none is clipped off its edges.
    for (QWidget* w : page->findChildren<QWidget*>())
        EXPECT_TRUE(page->rect().contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_TRUE(Find("Edit_vvpd")->isReadOnly());
    EXPECT_TRUE(Find("Edit_vhfg1")->isReadOnly());
    EXPECT_FALSE(Find("Edit_vtdb2")->isReadOnly());
}

TEST_F(VpdSheetTest, LeafColumnsAndDeficits) {
    Enter("Edit_vtdb2", "20");
    // The air at 20 C has Pws 2.339, and the leaf is saturated at 20 C, so 2.339 minus the air's
    // Pw leaves 1.169, which is about half of Pws.
    EXPECT_EQ(Text("Edit_vvpd"), "1.169");
    const QStringList at20 = Leaf();
    EXPECT_EQ(at20[1], "100");
    EXPECT_EQ(at20[2], "20");
    EXPECT_EQ(at20[3], "20");
    EXPECT_EQ(at20[8], "100");
    // A saturated leaf has Pw equal to Pws, and at the air's temperature that equals the air's
    // Pws.
    EXPECT_EQ(at20[10], at20[9]);
    EXPECT_EQ(at20[9], Text("Edit_vpws1"));

    Enter("Edit_vtdb2", "5");
    // A leaf at 5 C holds less vapour than the air, so the deficit is negative, and a saturated
    // leaf's wet bulb equals its dry bulb.
    EXPECT_EQ(Text("Edit_vvpd"), "-0.297");
    EXPECT_EQ(Text("Edit_vtwb2"), "5");

    // Both range limits are accepted, and every leaf field must then hold a number.
    for (const char* t : {"-40", "70"}) {
        Enter("Edit_vtdb2", t);
        EXPECT_EQ(Text("Edit_vtdp2"), t);
        for (const char* n : kLeaf) EXPECT_TRUE(ParseFloat(Text(n).toStdString())) << n;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    // The leaf at the air's temperature after RH 100: no deficit.
    Enter("Edit_vtdb2", "20");
    // Saturated air at the leaf's temperature has the same vapour pressure as the leaf, giving a
    // deficit of 0.
    Enter("Edit_vrh1", "100");
    EXPECT_EQ(Text("Edit_vvpd"), "0");
}

TEST_F(VpdSheetTest, DeficitFollowsTheAirAtOnce) {
    Enter("Edit_vtdb2", "20");
    const QStringList leaf = Leaf();
    Enter("Edit_vrh1", "60");
    EXPECT_EQ(Text("Edit_vvpd"), "0.936");  // 2.3388 * 0.4
    // Changing the air leaves the leaf column alone; only the deficit moves.
    EXPECT_EQ(Leaf(), leaf);
    // The refresh puts the State texts into the panel; the deficit clears the third line.
    form->Refresh();
    EXPECT_EQ(Messages(),
              QStringList({"In addition to Patm,", "You still need 2 properties to", ""}));
}

TEST_F(VpdSheetTest, RejectedAndBadLeafTexts) {
    Enter("Edit_vtdb2", "20");
    const QStringList leaf = Leaf();
    const QString vpd = Text("Edit_vvpd");
    // Both values are refused with one box each; the field keeps the last text typed, but the leaf
    // column and deficit keep their last accepted values.
    Enter("Edit_vtdb2", "70.5");
    Enter("Edit_vtdb2", "-41");
    EXPECT_EQ(boxes, QStringList({"Tdb is too high. Please reinput!!",
                                  "Tdb is too low. Please reinput!!"}));
    EXPECT_EQ(Text("Edit_vtdb2"), "-41");
    QStringList expected = leaf;
    expected[0] = "-41";
    EXPECT_EQ(Leaf(), expected);
    EXPECT_EQ(Text("Edit_vvpd"), vpd);

    boxes.clear();
    Enter("Edit_vtdb2", "2..0");
    EXPECT_EQ(boxes, QStringList({"'2..0' is not a valid floating point value"}));
    // Each refresh reports it again but still shows the new air state and redraws.
    boxes.clear();
    // Because the leaf text is still unparsable, changing the air reports it again while the air
    // field and deficit still update.
    Enter("Edit_vrh1", "70");
    EXPECT_EQ(boxes, QStringList({"'2..0' is not a valid floating point value"}));
    EXPECT_EQ(Text("Edit_vrh1"), "70");
    EXPECT_EQ(Text("Edit_vvpd"), vpd);
    // Selecting the sheet again reports it once.
    SelectPage(MainWindow::kState);
    boxes.clear();
    SelectPage(MainWindow::kVpd);
    // Coming back to the sheet reports the bad leaf text once.
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(VpdSheetTest, HintsAndEnterOrder) {
    Focus(Find("Edit_vtdb2"));
    EXPECT_EQ(Messages(),
              QStringList({"Dry bulb temperature", "Range : -40  <--> 70 degree C", ""}));
    Focus(Find("Edit_vah2"));
    EXPECT_EQ(Messages(), QStringList({"", "", ""}));
    Focus(Find("Edit_vpw1"));
    // Return on the last air field jumps to the leaf's Tdb, and from there to the Draw button.
    QTest::keyClick(Find("Edit_vpw1"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_vtdb2"));
    QTest::keyClick(Find("Edit_vtdb2"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Btn_vpd"));
    Focus(Find("Edit_vpw2"));
    // Return on the last leaf field goes to the deficit, and from the deficit to the leaf's RH
    // field.
    QTest::keyClick(Find("Edit_vpw2"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_vvpd"));
    QTest::keyClick(Find("Edit_vvpd"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit_vrh2"));
    // A letter typed into the leaf RH field leaves its 100 and puts a prompt in the third message
    // line.
    QTest::keyClicks(Find("Edit_vrh2"), "a");
    EXPECT_EQ(Messages()[2], "Please input a value.");
    EXPECT_EQ(Text("Edit_vrh2"), "100");
}

TEST_F(VpdSheetTest, DrawMarksAirAndLeaf) {
    Click("Btn_vpd");
    // Without a leaf state, Draw raises a box and the chart keeps its state overlay.
    EXPECT_EQ(boxes, QStringList({"Please input Leaf state!!"}));
    EXPECT_EQ(form->Chart().LastOverlay(), Overlay::State);
    boxes.clear();

    Enter("Edit_vtdb2", "15");
    Click("Btn_vpd");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(form->Chart().LastOverlay(), Overlay::Vpd);
    const OverlayTexts texts = sheets.vpd->ChartPoints();
    EXPECT_EQ(texts.tdb2, "15");
    EXPECT_EQ(texts.ah2, Text("Edit_vah2").toStdString());
    const RecordingCanvas c = DrawOverlay(Overlay::Vpd, texts);
    // The air is marked at the state's Tdb and AH, and the leaf at its 15 C and the AH shown in
    // its column.
    ExpectMark(c, "Air", PointOf(form->State().Tdb, form->State().AH));
    ExpectMark(c, "Leaf", PointOf(15.0f, *ParseFloat(texts.ah2)));
}
