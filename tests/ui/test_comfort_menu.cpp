#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "chart/comfort_layer.h"
#include "core/comfort_zone.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/app_settings.h"
#include "ui/comfort_menu.h"
#include "ui/pressure_dialog.h"

namespace {

// The main window with the comfort zone and settings in a temporary file.
class ComfortMenuTest : public MainWindowTest {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        path = dir.filePath(QStringLiteral("Vaporlyn.ini"));
        Start();
    }
    void TearDown() override {
        form.reset();
        settings.reset();
        pressure.reset();
        MainWindowTest::TearDown();
    }
    void Start() {
        form.reset();
        Open([this](MainWindow& w) {
            menu = &AttachComfort(w);
            pressure = std::make_unique<PressureDialog>();
            settings = std::make_unique<AppSettings>(path);
            settings->Attach(w, *pressure);
        });
    }

    QLabel* Panel() const { return Find<QLabel>("ComfortPanel"); }
    QAction* ShowEntry() const { return form->findChild<QAction*>("ShowComfortZone"); }
    // The current state's vote as the status bar should say it.
    QString ExpectedVote() const {
        const AirState& s = form->State();
        return QString::fromStdString(ComfortVoteText(s.Tdb, s.Pw, menu->Setup().Conditions()));
    }

    // Alt+S from the Tdb field opens the "Set" menu.
    QMenu* OpenSetMenu() {
        Focus(Find("Edit_tdb"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QApplication::processEvents();
        auto* set = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(set, nullptr);
        EXPECT_EQ(set ? set->title() : QString(), "&Set");
        return set;
    }
    // The entry's access key picks it from the open menu.
    void SetMenuKey(Qt::Key key) {
        QMenu* set = OpenSetMenu();
        ASSERT_NE(set, nullptr);
        QTest::keyClick(set, key);
        QApplication::processEvents();
    }

    // Opens the dialog through the menu and runs `inside` on it while it is up.
    void InDialog(const std::function<void(QWidget*)>& inside) {
        QMenu* set = OpenSetMenu();
        ASSERT_NE(set, nullptr);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal) {
                ADD_FAILURE() << "no dialog";
                return;
            }
            EXPECT_EQ(modal->objectName(), "ComfortDialog");
            inside(modal);
            ran = true;
            if (modal->isVisible()) modal->reject();  // never left open by a failed step
        });
        QTest::keyClick(set, Qt::Key_D);
        EXPECT_TRUE(ran);
        form->activateWindow();  // as the window manager gives it back
        Settle();
    }

    static void TypeOver(QWidget* dialog, const char* name, const QString& text) {
        auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }

    // Enter in a field: the dialog's "OK".
    static void Enter(QWidget* dialog, const char* name) {
        QTest::keyClick(dialog->findChild<QLineEdit*>(QString::fromLatin1(name)), Qt::Key_Return);
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    QString path;
    ComfortMenu* menu = nullptr;
    std::unique_ptr<PressureDialog> pressure;
    std::unique_ptr<AppSettings> settings;
};

}  // namespace

// The entry shows the zone and the vote of the current state, which follows the state; the
// entry again hides both.
TEST_F(ComfortMenuTest, ShowEntryShowsTheZoneAndTheVote) {
    ASSERT_NE(ShowEntry(), nullptr);
    EXPECT_FALSE(ShowEntry()->isChecked());
    EXPECT_FALSE(Panel()->isVisible());

    SetMenuKey(Qt::Key_Z);
    EXPECT_TRUE(ShowEntry()->isChecked());
    ASSERT_TRUE(Panel()->isVisible());
    // 20 degC, 50 %: cool in summer clothes
    EXPECT_EQ(Panel()->text(), "PMV -1.81, PPD 67.8 %");
    EXPECT_EQ(Panel()->text(), ExpectedVote());

    Type("Edit_tdb", QStringLiteral("25"));
    Leave("Edit_tdb");
    EXPECT_FLOAT_EQ(form->State().Tdb, 25.0f);
    EXPECT_EQ(Panel()->text(), ExpectedVote());
    EXPECT_TRUE(Panel()->text().startsWith("PMV -0.")) << Panel()->text().toStdString();

    Type("Edit_tdb", QStringLiteral("35"));
    Leave("Edit_tdb");
    EXPECT_EQ(Panel()->text(), "PMV: The comfort model holds for air from 10 to 30 degree C.");

    SetMenuKey(Qt::Key_Z);
    EXPECT_FALSE(ShowEntry()->isChecked());
    EXPECT_FALSE(Panel()->isVisible());
}

// The dialog by keyboard: letters are refused, an empty or a bad value or one out of the
// model's range is reported and changes nothing; good values apply, show the zone and are
// remembered for the next start.
TEST_F(ComfortMenuTest, DialogSetsTheConditionsAndTheyAreRemembered) {
    InDialog([&](QWidget* d) {
        auto* met = d->findChild<QLineEdit*>("ComfortMet");
        ASSERT_NE(met, nullptr);
        EXPECT_EQ(met->text(), "1.1");
        EXPECT_EQ(d->findChild<QLineEdit*>("ComfortCloSummer")->text(), "0.5");
        EXPECT_EQ(d->findChild<QLineEdit*>("ComfortCloWinter")->text(), "1");
        EXPECT_EQ(d->findChild<QLineEdit*>("ComfortAirSpeed")->text(), "0.1");
        EXPECT_EQ(d->findChild<QLineEdit*>("ComfortRadiant")->text(), "");

        TypeOver(d, "ComfortMet", QStringLiteral("1x.2"));  // the letter never lands
        EXPECT_EQ(met->text(), "1.2");

        TypeOver(d, "ComfortCloWinter", QString());
        Enter(d, "ComfortCloWinter");
        TypeOver(d, "ComfortCloWinter", QStringLiteral("3"));
        Enter(d, "ComfortCloWinter");
        TypeOver(d, "ComfortCloWinter", QStringLiteral("1..0"));
        Enter(d, "ComfortCloWinter");
        TypeOver(d, "ComfortCloWinter", QStringLiteral("1.0"));
        TypeOver(d, "ComfortRadiant", QStringLiteral("45"));
        Enter(d, "ComfortRadiant");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(menu->Setup(), ComfortSetup{});

        TypeOver(d, "ComfortRadiant", QStringLiteral("22"));
        TypeOver(d, "ComfortAirSpeed", QStringLiteral("0.2"));
        auto* season = d->findChild<QComboBox*>("ComfortSeason");
        QTest::keyClick(season, Qt::Key_Down);
        EXPECT_EQ(season->currentText(), "Winter");
        Enter(d, "ComfortAirSpeed");
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0], "Please input a value of the winter clothing.");
    EXPECT_EQ(boxes[1], "The clothing insulation must be from 0 to 2 clo.");
    EXPECT_NE(boxes[2].indexOf("1..0"), -1) << boxes[2].toStdString();
    EXPECT_EQ(boxes[3], "The mean radiant temperature must be from 10 to 40 degree C.");
    boxes.clear();

    ComfortSetup expected;
    expected.shown = true;
    expected.season = ComfortSeason::Winter;
    expected.met = 1.2f;
    expected.cloWinter = 1.0;
    expected.airSpeed = 0.2f;
    expected.radiant = 22.0;
    EXPECT_EQ(menu->Setup(), expected);
    EXPECT_TRUE(ShowEntry()->isChecked());
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Panel()->text(), ExpectedVote());

    // the next start comes back with the zone and its conditions
    Start();
    EXPECT_EQ(menu->Setup(), expected);
    EXPECT_TRUE(ShowEntry()->isChecked());
    EXPECT_EQ(Panel()->text(), ExpectedVote());
}

// Remembered values out of the model's range keep their defaults, one by one.
TEST_F(ComfortMenuTest, BadRememberedValuesKeepTheirDefaults) {
    form.reset();
    settings.reset();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "[comfort]\nshown=yes\nseason=winter\nmet=9\ncloSummer=0.7\ncloWinter=nan\n"
            "airSpeed=-1\nradiant=5\n");
    }
    Start();
    ComfortSetup expected;
    expected.season = ComfortSeason::Winter;
    expected.cloSummer = 0.7f;
    EXPECT_EQ(menu->Setup(), expected);
    EXPECT_FALSE(ShowEntry()->isChecked());
}

// The summer zone on the chart as the window shows it, around a state inside it (the README's
// picture, left in the pictures folder).
TEST_F(ComfortMenuTest, SummerZonePicture) {
    Type("Edit_tdb", QStringLiteral("25"));
    Leave("Edit_tdb");
    SetMenuKey(Qt::Key_Z);
    ASSERT_TRUE(ShowEntry()->isChecked());
    EXPECT_EQ(Panel()->text(), ExpectedVote());
    const QImage chart = Find<QWidget>("psychart")->grab().toImage();
    int shaded = 0;
    const QRgb fill = qRgb(comfort_colours::SummerFill.r, comfort_colours::SummerFill.g,
                           comfort_colours::SummerFill.b);
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) shaded += (chart.pixel(x, y) | 0xff000000) == fill;
    EXPECT_GT(shaded, 5000);

    const QString dir = qEnvironmentVariable("PSY_ARTIFACTS");
    if (dir.isEmpty()) GTEST_SKIP() << "PSY_ARTIFACTS not set";
    EXPECT_TRUE(form->grab().save(dir + "/comfort_zone.png"));
}
