/*
 * Drives the two-property dialog with Qt test events over a main window built by the
 * MainWindowTest fixture. It checks that a chosen pair of properties and their values either sets
 * the window's air state or is refused with exactly one entry in the fixture's boxes list. The
 * fixture records the window's AirState before any input and compares it bytewise afterwards, so a
 * refusal or Escape can be shown to leave the state alone. Key and Keys send to whichever widget
 * holds focus, so each keyboard test's order of Tab presses follows the dialog's tab order.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <memory>

#include "tests/ui/dialog_test_support.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/two_property_dialog.h"

namespace {

class TwoPropertyDialogTest : public MainWindowTest {
  public:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The state is copied before the dialog exists, so Unchanged measures everything the
        // dialog does from its first moment.
        before = form->State();
        dialog = std::make_unique<TwoPropertyDialog>(*form, form.get());
        dialog->show();
        // The main window was active; the dialog takes over as a modal dialog would.
        QApplication::setActiveWindow(dialog.get());
        // Keyboard tests send keys to the focus widget, so setup waits until the dialog is really
        // the active window instead of merely requesting it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QTRY_COMPARE(QApplication::activeWindow(), dialog.get());
    }
    void TearDown() override {
        // The dialog is deleted through its unique_ptr before the base teardown runs, since its Qt
        // parent is the form that teardown works on.
        dialog.reset();
        MainWindowTest::TearDown();
    }

    template <typename W = QLineEdit>
    W* In(const char* name) const {
        W* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    // Events are processed after each key so focus moves and slots run before the next check reads
    // the widgets.
    void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(Focused(), static_cast<Qt::Key>(key), m);
        QApplication::processEvents();
    }
    void Keys(const QString& text) {
        QTest::keyClicks(Focused(), text);
        QApplication::processEvents();
    }
    // The comparison is bytewise, so any changed field of the state, however small, counts as a
    // change.
    bool Unchanged() const { return std::memcmp(&before, &form->State(), sizeof before) == 0; }

    AirState before{};
    std::unique_ptr<TwoPropertyDialog> dialog;
};

// The whole dialog by keyboard: choose Tdp and RH, type both, Enter applies and closes, and the
// main window shows the state.
TEST_F(TwoPropertyDialogTest, KeyboardOnlyAppliesTheStateToTheWindow) {
    // Focus must start on the first chooser; on failure the message names the focused widget and
    // the active window.
    ASSERT_EQ(Focused(), In<QComboBox>("FirstProperty"))
        << (Focused() ? Focused()->objectName().toStdString() : "none") << " active "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : "none");
    // Twb is the first chooser's default, and one Down steps to Tdp.
    Key(Qt::Key_Down);  // Twb -> Tdp
    EXPECT_EQ(In<QComboBox>("FirstProperty")->currentText(), "Tdp");
    Key(Qt::Key_Tab);
    // The value field filters its input, so only "10" reaches it.
    Keys(QStringLiteral("10x"));  // the letter is dropped
    EXPECT_EQ(In("FirstValue")->text(), "10");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), In<QComboBox>("SecondProperty"));
    EXPECT_EQ(In<QComboBox>("SecondProperty")->currentText(), "RH");
    Key(Qt::Key_Tab);
    Keys(QStringLiteral("50"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->State().RH, 50.0f);
    EXPECT_EQ(Text("Edit_rh"), "50");
    EXPECT_EQ(Text("Edit_tdp"), "10");
    // Tdb is derived by the window from Tdp 10 and RH 50 and is shown with two decimals.
    EXPECT_EQ(Text("Edit_tdb"), "20.94");
}

// The first chooser offers 9 properties and the second always offers 8: every one except the
// current first choice.
TEST_F(TwoPropertyDialogTest, SecondChooserNeverOffersTheFirst) {
    auto* first = In<QComboBox>("FirstProperty");
    auto* second = In<QComboBox>("SecondProperty");
    ASSERT_EQ(first->count(), 9);
    for (int i = 0; i < first->count(); ++i) {
        first->setCurrentIndex(i);
        EXPECT_EQ(second->count(), 8);
        EXPECT_EQ(second->findText(first->currentText()), -1) << i;
    }
    // A second choice the first does not take is kept.
    first->setCurrentText("Tdb");
    second->setCurrentText("H");
    first->setCurrentText("Twb");
    EXPECT_EQ(second->currentText(), "H");
}

TEST_F(TwoPropertyDialogTest, HintsAndNamesFollowTheChosenProperty) {
    // Only the prefix and the 70 degree C upper limit of the Twb hint are pinned here.
    EXPECT_EQ(In<QLabel>("FirstHint")->text().left(5), "From ");
    EXPECT_TRUE(In<QLabel>("FirstHint")->text().endsWith(" to 70 degree C"));
    EXPECT_EQ(In<QLabel>("SecondHint")->text(), "From 0 to 100 %");
    EXPECT_EQ(In("FirstValue")->accessibleName(), "Twb degree C");
    // Choosing Pw updates the unit label, the range hint and the value field's accessible name
    // together.
    In<QComboBox>("SecondProperty")->setCurrentText("Pw");
    EXPECT_EQ(In<QLabel>("SecondUnit")->text(), "kPa");
    EXPECT_EQ(In<QLabel>("SecondHint")->text(), "From 0 to 31.198 kPa");
    EXPECT_EQ(In("SecondValue")->accessibleName(), "Pw kPa");
    EXPECT_EQ(In<QComboBox>("SecondProperty")->accessibleName(), "Second property");
}

// A picture of the dialog with a wet bulb and an RH typed, for the README.
TEST_F(TwoPropertyDialogTest, Picture) {
    // The picture is written only when PSY_ARTIFACTS names a directory; otherwise the test is
    // skipped.
    const QString dir = qEnvironmentVariable("PSY_ARTIFACTS");
    if (dir.isEmpty()) GTEST_SKIP() << "PSY_ARTIFACTS not set";
    TypeInto(In("FirstValue"), QStringLiteral("18"));
    TypeInto(In("SecondValue"), QStringLiteral("60"));
    const QPixmap shot = dialog->grab();
    EXPECT_GT(shot.width(), 200);
    EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("two_property_dialog.png"))));
}

// A value typed with more digits than shown is judged at them: one state, not two.
TEST_F(TwoPropertyDialogTest, ValuesAreJudgedAtTheDigitsTyped) {
    In<QComboBox>("FirstProperty")->setCurrentText("RH");
    In<QComboBox>("SecondProperty")->setCurrentText("AH");
    TypeInto(In("FirstValue"), "8.96");
    TypeInto(In("SecondValue"), "0.001230992");
    QTest::mouseClick(In<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Text("Edit_tdb"), "19.26");
}

// One refused case: both chooser texts, both typed values, and the exact text of the box it must
// raise.
struct Refusal {
    const char* first;
    const char* v1;
    const char* second;
    const char* v2;
    const char* box;
};

class TwoPropertyRefusal : public TwoPropertyDialogTest,
                           public ::testing::WithParamInterface<Refusal> {};

// A refused pair or value: one box, the dialog stays open, the state is untouched.
TEST_P(TwoPropertyRefusal, BoxAndNothingChanges) {
    const Refusal& r = GetParam();
    In<QComboBox>("FirstProperty")->setCurrentText(r.first);
    In<QComboBox>("SecondProperty")->setCurrentText(r.second);
    TypeInto(In("FirstValue"), r.v1);
    TypeInto(In("SecondValue"), r.v2);
    QTest::mouseClick(In<QPushButton>("OKBtn"), Qt::LeftButton);
    // Exactly one box, so a refusal never stacks a second message.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.front(), r.box);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Unchanged());
}

// The cases are a pair that cannot define a state, a pair with no air in range, a pair with two
// states in range, a Tdb above 70, an unparsable value and an empty value.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TwoPropertyRefusal,
    ::testing::Values(
        Refusal{"Tdp", "10", "AH", "0.007",
                "Tdp and AH do not define a state: give one of them and another property."},
        Refusal{"Twb", "65", "RH", "10",
                "No air with Twb 65 and RH 10 lies between -40 and 70 degC. With RH 10, Twb lies "
                "from -44.61 to 34.58 degree C."},
        Refusal{"Twb", "-37.4", "Pw", "0.017",
                "Two states of air with Twb -37.4 and Pw 0.017 lie between -40 and 70 degC, at "
                "Tdb -37.4 and -34.94 degC: give another pair of properties."},
        Refusal{"Tdb", "80", "RH", "50",
                "No air with Tdb 80 and RH 50 lies between -40 and 70 degC. Tdb 80 is above 70 "
                "degree C."},
        Refusal{"Twb", "-", "RH", "50", "'-' is not a valid floating point value"},
        Refusal{"Twb", "20", "RH", "", "Please input a value of RH."}));

// Tab moves from the first chooser to the first value field, so 25 is typed there before Escape.
TEST_F(TwoPropertyDialogTest, EscapeChangesNothing) {
    Key(Qt::Key_Tab);
    Keys(QStringLiteral("25"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(Unchanged());
    EXPECT_TRUE(boxes.empty());
}

// The "Set" menu opens the dialog modally over the main window.
TEST_F(MainWindowTest, SetMenuOpensStateFromTwoProperties) {
    auto* action = form->findChild<QAction*>(QStringLiteral("StateFromTwoProperties"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "State from Two Properties...");
    QString opened;
    // If trigger opens the dialog modally it blocks until the dialog closes, so this zero timer
    // fires inside that modal loop, records the modal widget's name and presses Escape to end it.
    QTimer::singleShot(0, [&opened] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) {
            opened = modal->objectName();
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    action->trigger();
    // The name stays empty if no modal widget was active when the timer fired.
    EXPECT_EQ(opened, "TwoPropertyDialog");
}

}  // namespace
