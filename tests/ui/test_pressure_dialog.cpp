/*
 * Drives the pressure dialog through its four linked fields, pressure in kPa, in psi, elevation in
 * metres and in feet, the way a user would: by typing, tabbing, Enter, Escape and button clicks.
 * The fixture builds a fresh dialog for each test, records every value handed to the apply
 * callback and shows the dialog active, while the inherited `boxes` log collects message boxes.
 * Leaving an edited field is what recomputes the other three. So most checks first call Enter,
 * which types and then tabs away, and then compare all four texts at once.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <array>
#include <memory>
#include <vector>

#include "tests/ui/dialog_test_support.h"
#include "ui/pressure_dialog.h"

namespace {
// Texts() reads the fields in this order, so every expected Texts4 lists kPa, psi, metres and feet
// in that order.
const std::array<const char*, 4> kNames = {"edit_patm", "edit_psi", "edit_m", "edit_ft"};

class PressureDialogTest : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        dialog = std::make_unique<PressureDialog>();
        // Each OK that passes the range checks appends one value here, so tests that never accept
        // expect this to stay empty.
        dialog->SetApplyCallback([this](float p) { applied.push_back(p); });
        ShowActive(*dialog);
    }

    // findChild looks up by object name and gives null when no child has that name.
    QLineEdit* Field(const char* name) const { return dialog->findChild<QLineEdit*>(name); }
    QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(name); }

    std::array<QString, 4> Texts() const {
        std::array<QString, 4> t;
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = Field(kNames[i])->text();
        return t;
    }

    // Typing alone does not recompute anything; tabbing away is what triggers the field's exit
    // handling.
    void Enter(const char* name, const QString& text) {
        TypeInto(Field(name), text);
        TabAway(Field(name));
    }

    std::unique_ptr<PressureDialog> dialog;
    std::vector<float> applied;
};

using Texts4 = std::array<QString, 4>;

TEST_F(PressureDialogTest, StartsAtSeaLevel) {
    EXPECT_EQ(dialog->objectName(), "config");
    EXPECT_EQ(dialog->windowTitle(), "Set Patm.");
    EXPECT_EQ(Texts(), (Texts4{"101.325", "14.695", "0", "0"}));
    // An equal minimum and maximum size means the dialog cannot be resized.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Button("OKBtn")->text(), "OK");
    EXPECT_EQ(Button("CancelBtn")->text(), "Cancel");
    EXPECT_EQ(dialog->PatmText(), "101.325");
}

TEST_F(PressureDialogTest, LeavingAFieldWritesTheOthers) {
    struct Case {
        const char* field;
        const char* text;
        Texts4 shown;
    };
    // The cases run in order on one dialog, so each starts from the texts the previous case left.
    // The psi case starts at 90 kPa and yields -3 m, which the last case turns back into 0 m and
    // the sea-level texts.
    const Case cases[] = {
        {"edit_m", "1000", {"89.874", "13.034", "1000", "3281"}},
        {"edit_ft", "5000", {"84.307", "12.227", "1524", "5000"}},
        {"edit_patm", "90", {"90", "13.053", "988", "3243"}},
        {"edit_psi", "14.7", {"101.358", "14.7", "-3", "-9"}},
        {"edit_m", "0", {"101.325", "14.695", "0", "0"}},  // back from -3 m
    };
    for (const Case& c : cases) {
        Enter(c.field, c.text);
        EXPECT_EQ(Texts(), c.shown) << c.field << " " << c.text;
    }
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(applied.empty());
}

// A round trip through 1000 m must land on exactly the starting texts, with no drift from
// rounding.
TEST_F(PressureDialogTest, ThousandMetresAndBackGivesSeaLevel) {
    Enter("edit_m", "1000");
    Enter("edit_m", "0");
    EXPECT_EQ(Texts(), (Texts4{"101.325", "14.695", "0", "0"}));
}

TEST_F(PressureDialogTest, UnchangedEmptyOrBadTextChangesNothing) {
    // A field left unchanged does not recompute the others.
    Field("edit_psi")->setText("99");
    // Clicking into edit_m and tabbing away without typing leaves psi at the inconsistent "99", so
    // only a changed text triggers a recompute.
    QTest::mouseClick(Field("edit_m"), Qt::LeftButton);
    TabAway(Field("edit_m"));
    EXPECT_EQ(Field("edit_psi")->text(), "99");

    // An empty text blanks only its own field, with no box and no recompute.
    Enter("edit_ft", "");
    EXPECT_EQ(Texts(), (Texts4{"101.325", "99", "0", ""}));
    EXPECT_TRUE(boxes.isEmpty());

    // A lone minus is no number, so it gives one box quoting the text, and the other fields keep
    // their values.
    Enter("edit_m", "-");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Error|")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("'-'"));
    EXPECT_EQ(Texts(), (Texts4{"101.325", "99", "-", ""}));

    // Beyond what a float holds: a box, no infinity in any field.
    const QString huge = "6" + QString(37, QLatin1Char('0'));  // psi whose kPa is no float
    // 6e37 psi is about 4.1e38 kPa at 6.895 kPa per psi, which is past the largest float of about
    // 3.4e38, so this is reported as too high.
    Enter("edit_psi", huge);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "Error|Patm is too high. Please reinput!!");
    EXPECT_EQ(Texts(), (Texts4{"101.325", huge, "-", ""}));
}

// The elevation polynomials hold from -64336 m to 8905 m, and for pressures up to 272.36 kPa.
TEST_F(PressureDialogTest, ElevationsOnlyWithinThePolynomialsRange) {
    // 100000 m is above the 8905 m limit, and -300000 ft (about -91440 m) is below -64336 m. Each
    // gives a box and leaves the other texts as they were.
    Enter("edit_m", "100000");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Error|Elevation is too high. Please reinput!!");
    EXPECT_EQ(Texts(), (Texts4{"101.325", "14.695", "100000", "0"}));
    Enter("edit_ft", "-300000");
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "Error|Elevation is too low. Please reinput!!");
    EXPECT_EQ(Texts(), (Texts4{"101.325", "14.695", "100000", "-300000"}));
    Enter("edit_m", "0");
    Enter("edit_ft", "0");
    // a pressure the elevation conversion does not reach leaves the elevations empty
    Enter("edit_patm", "1000");
    // 1000 kPa is above 272.36 kPa, so psi is still converted (145.03) but both elevations are
    // blanked. An empty metres entry afterwards changes nothing.
    EXPECT_EQ(Texts(), (Texts4{"1000", "145.03", "", ""}));
    Enter("edit_m", "");
    EXPECT_EQ(Texts(), (Texts4{"1000", "145.03", "", ""}));
    // The upper elevation limit itself is accepted; it gives 31.201 kPa, just above the lowest
    // pressure OK accepts.
    Enter("edit_m", "8905");
    EXPECT_EQ(Texts(), (Texts4{"31.201", "4.525", "8905", "29216"}));
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_TRUE(applied.empty());
}

TEST_F(PressureDialogTest, KeyFilterAndEnterOrder) {
    QLineEdit* patm = Field("edit_patm");
    // The key filter drops the letters and the space and keeps only the digits.
    TypeInto(patm, "9x0 a");
    EXPECT_EQ(patm->text(), "90");
    QTest::keyClick(patm, Qt::Key_Return);  // leaves the field: its exit runs
    EXPECT_TRUE(Field("edit_psi")->hasFocus());
    EXPECT_EQ(Texts(), (Texts4{"90", "13.053", "988", "3243"}));
    // Key_Enter moves focus just as Return does.
    QTest::keyClick(Field("edit_psi"), Qt::Key_Enter);
    EXPECT_TRUE(Field("edit_m")->hasFocus());
    QTest::keyClick(Field("edit_m"), Qt::Key_Return);
    EXPECT_TRUE(Field("edit_ft")->hasFocus());
    QTest::keyClick(Field("edit_ft"), Qt::Key_End);  // Enter selected the whole text
    // Backspace turns "3243" into "324". Leaving with Return recomputes metres to 99 and moves
    // focus to OK without pressing it.
    QTest::keyClick(Field("edit_ft"), Qt::Key_Backspace);
    QTest::keyClick(Field("edit_ft"), Qt::Key_Return);
    EXPECT_TRUE(Button("OKBtn")->hasFocus());
    EXPECT_EQ(Field("edit_ft")->text(), "324");
    EXPECT_EQ(Field("edit_m")->text(), "99");
    EXPECT_TRUE(dialog->isVisible());  // Enter in a field never closes the dialog
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PressureDialogTest, OkAppliesTheShownPressure) {
    // Typing and clicking OK at once: leaving the field runs first.
    TypeInto(Field("edit_m"), "1000");
    QTest::mouseClick(Button("OKBtn"), Qt::LeftButton);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FLOAT_EQ(applied[0], 89.874f);  // the rounded text, not the computed pressure
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PressureDialogTest, OkRejectsAPressureOutOfRange) {
    struct Case {
        const char* text;
        const char* box;
    };
    // 31.198 is rejected and 31.199 is accepted further down, so the lower limit lies between
    // them, and 10001 is above the upper limit. Each rejected OK shows one box and leaves the
    // dialog open.
    const Case cases[] = {{"31.198", "Error|Patm is too low. Please reinput!!"},
                          {"0", "Error|Patm is too low. Please reinput!!"},
                          {"-5", "Error|Patm is too low. Please reinput!!"},
                          {"10001", "Error|Patm is too high. Please reinput!!"}};
    for (const Case& c : cases) {
        // Clearing the log each round makes every case check exactly its own box.
        boxes.clear();
        Enter("edit_patm", c.text);
        QTest::mouseClick(Button("OKBtn"), Qt::LeftButton);
        EXPECT_EQ(boxes, QStringList{c.box}) << c.text;
        EXPECT_TRUE(dialog->isVisible()) << c.text;
    }
    EXPECT_TRUE(applied.empty());
    Enter("edit_patm", "31.199");
    QTest::mouseClick(Button("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(applied, std::vector<float>{31.199f});
}

TEST_F(PressureDialogTest, OkWithATextThatIsNoNumberClosesWithoutApplying) {
    // An empty pressure behaves unlike an out-of-range one: the box quotes the empty text, and the
    // dialog closes as rejected instead of staying open.
    TypeInto(Field("edit_patm"), "");
    QTest::mouseClick(Button("OKBtn"), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("''")) << boxes[0].toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(applied.empty());
}

TEST_F(PressureDialogTest, CancelAndEscapeKeepTheTextsForTheNextOpening) {
    Enter("edit_m", "1000");
    QTest::mouseClick(Button("CancelBtn"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    // Reopening the same dialog object shows the texts left at the last Cancel, not the sea-level
    // defaults.
    ShowActive(*dialog);
    EXPECT_EQ(Texts(), (Texts4{"89.874", "13.034", "1000", "3281"}));
    // Typed but not left: Escape applies nothing and the stored values stay as they were.
    TypeInto(Field("edit_ft"), "5000");
    QTest::keyClick(Field("edit_ft"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(applied.empty());

    ShowActive(*dialog);
    // The typed 5000 ft stays in the field even though it was never applied. OK leaves the field
    // first, so the 84.307 kPa it converts to is the value applied.
    EXPECT_EQ(Texts(), (Texts4{"89.874", "13.034", "1000", "5000"}));
    QTest::mouseClick(Button("OKBtn"), Qt::LeftButton);  // edit_ft left now
    EXPECT_EQ(applied, std::vector<float>{84.307f});
}
}  // namespace
