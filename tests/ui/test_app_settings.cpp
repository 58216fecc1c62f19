#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>

#include "tests/ui/export_test_support.h"
#include "tests/ui/window_fixture.h"
#include "ui/app_settings.h"
#include "ui/dialog_wiring.h"
#include "ui/file_menu.h"
#include "ui/points_session.h"
#include "ui/pressure_dialog.h"
#include "ui/pressure_dialog_on_demand.h"

namespace {

// The main window and the pressure dialog with settings from a file in a temporary folder
// (never the user's own).
class AppSettingsTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        path = dir.filePath(QStringLiteral("Vaporlyn.conf"));
    }
    void TearDown() override {
        settings.reset();
        pressure.reset();
        WindowFixture::TearDown();
    }

    void WriteFile(const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.flush();
        // QSettings keeps a file it parsed while its size and time stay the same, and two writes
        // in one millisecond share a time: each write moves the time on.
        static int writes = 0;
        f.setFileTime(QDateTime::currentDateTime().addSecs(++writes),
                      QFileDevice::FileModificationTime);
    }

    void Start() {
        Open([this](MainWindow& w) {
            pressure = std::make_unique<PressureDialog>();
            pressure->SetApplyCallback([&w](float p) { w.Set_Patm(p); });
            settings = std::make_unique<AppSettings>(path);
            settings->Attach(w, *pressure);
        });
    }

    bool Checked(const char* name) const { return Find<QCheckBox>(name)->isChecked(); }

    // The file holds the pressure of 5000 ft, typed as feet.
    RememberedSettings ReadFiveThousandFeet() const {
        RememberedSettings r = AppSettings(path).Read();
        EXPECT_TRUE(r.patm);
        if (r.patm) {
            EXPECT_FLOAT_EQ(*r.patm, 84.307f);
        }
        EXPECT_TRUE(r.elevation);
        if (r.elevation) {
            EXPECT_EQ(r.elevation->text, QStringLiteral("5000"));
            EXPECT_EQ(r.elevation->unit, PressureField::Ft);
        }
        return r;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<PressureDialog> pressure;
    std::unique_ptr<AppSettings> settings;
};

TEST_F(AppSettingsTest, GoodValuesComeBack) {
    WriteFile(QStringLiteral("[chart]\ntemp=false\nah=true\nunitLabel=false\nstep=7\n"
                             "[pressure]\nkPa=89.874\nelevation=1000\nelevationUnit=m\n"
                             "[export]\nfolder=%1\nchartType=svg\n")
                  .arg(dir.path())
                  .toUtf8());
    Start();
    EXPECT_FALSE(Checked("Check_T"));
    EXPECT_TRUE(Checked("Check_RH")) << "not in the file: the default";
    EXPECT_TRUE(Checked("Check_AH"));
    EXPECT_FALSE(Checked("Check_unit"));
    EXPECT_EQ(Find<QSlider>("MoveBar")->value(), 7);
    EXPECT_FLOAT_EQ(form->State().Patm, 89.874f);
    EXPECT_FLOAT_EQ(form->State().Tdb, 20.0f) << "the state starts anew";
    EXPECT_EQ(pressure->findChild<QLineEdit*>("edit_m")->text(), QStringLiteral("1000"));
    EXPECT_EQ(pressure->findChild<QLineEdit*>("edit_ft")->text(), QStringLiteral("3281"));
    EXPECT_EQ(form->File().Memory().folder, dir.path());
    EXPECT_EQ(form->File().Memory().chartType, QStringLiteral("svg"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppSettingsTest, BadValuesAreIgnoredOneByOneAndTheFileKept) {
    const QByteArray text =
        "[chart]\ntemp=maybe\nrh=0\nah=true\nstep=11\nh=\n"
        "[pressure]\nkPa=abc\nelevation=1e9\nelevationUnit=m\n"
        "[export]\nfolder=/no/such/folder\nchartType=jpg\n"
        "[window]\nx=-900000\ny=12\n"
        "garbage line without equals\n\x01\x02\xff\n";
    WriteFile(text);
    Start();
    EXPECT_TRUE(Checked("Check_T"));
    EXPECT_TRUE(Checked("Check_RH"));
    EXPECT_TRUE(Checked("Check_AH")) << "a good value beside bad ones";
    EXPECT_FALSE(Checked("Check_H"));
    EXPECT_EQ(Find<QSlider>("MoveBar")->value(), 2);
    EXPECT_FLOAT_EQ(form->State().Patm, 101.325f);
    EXPECT_EQ(pressure->PatmText(), QStringLiteral("101.325"));
    EXPECT_EQ(form->File().Memory().chartType, QStringLiteral("png1"));
    EXPECT_TRUE(boxes.empty());
    form->close();
    form.reset();
    settings.reset();
    EXPECT_EQ(ReadAll(path), text) << "not written until the user changes a setting";
}

TEST_F(AppSettingsTest, AFileThatCannotBeReadGivesTheDefaults) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Vaporlyn.conf")));  // a folder
    Start();
    EXPECT_TRUE(Checked("Check_T"));
    EXPECT_EQ(Find<QSlider>("MoveBar")->value(), 2);
    EXPECT_FLOAT_EQ(form->State().Patm, 101.325f);
    EXPECT_TRUE(boxes.empty());
    // a change cannot be written there: said once
    Find<QCheckBox>("Check_H")->click();
    Find<QCheckBox>("Check_SV")->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Vaporlyn.conf")));
}

TEST_F(AppSettingsTest, ChangesAreWrittenAndReadNextTime) {
    Start();
    Find<QCheckBox>("Check_SV")->click();
    Find<QCheckBox>("Check_RH")->click();
    Find<QSlider>("MoveBar")->setValue(5);
    pressure->findChild<QLineEdit*>("edit_ft")->setText(QStringLiteral("5000"));
    pressure->FieldExit(PressureField::Ft);
    pressure->OKBtnClick();
    EXPECT_FLOAT_EQ(form->State().Patm, 84.307f);
    form.reset();
    pressure.reset();
    settings.reset();

    const RememberedSettings r = ReadFiveThousandFeet();
    EXPECT_EQ(r.checks[1], false);
    EXPECT_EQ(r.checks[5], true);
    EXPECT_FALSE(r.checks[2]) << "never changed, never written";
    EXPECT_EQ(r.step, 5);
}

TEST_F(AppSettingsTest, ResetForgetsEverything) {
    WriteFile("[chart]\nah=true\n");
    AppSettings(path).Reset();
    Start();
    EXPECT_FALSE(Checked("Check_AH"));
}

// A remembered position is taken only when the title bar and the menu bar show whole;
// otherwise the window opens in the middle of the screen.
TEST(WindowPosition, TheTopBarsShowWholeOnTheScreens) {
    const QRect screen(0, 0, 1600, 1200);
    const QRect right(1600, 0, 1280, 1024);  // a second screen beside it, shorter
    struct Case {
        QPoint position;
        QList<QRect> screens;
        bool shown;
    };
    const Case cases[] = {
        {{100, 100}, {screen}, true},
        {{0, 0}, {screen}, true},
        {{1600 - 800, 1200 - 60}, {screen}, true},  // the bars in the last pixels
        {{1550, 1150}, {screen}, false},            // 50 x 50 pixels on the screen
        {{-40, -40}, {screen}, false},              // the title bar above the screen
        {{-1, 500}, {screen}, false},               // the left end of the bars off the screen
        {{900, 500}, {screen}, false},              // the right end off
        {{1200, 100}, {screen, right}, true},       // across two screens
        {{1200, 990}, {screen, right}, false},      // across, below the shorter one
        {{1700, 100}, {right}, true},
        {{100, 100}, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TopBarsOnScreens(c.position, 800, 60, c.screens), c.shown)
            << c.position.x() << "," << c.position.y();
    }
}

TEST_F(AppSettingsTest, APositionOffTheScreenCentresTheWindow) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint position;
        bool kept;
    };
    const Case cases[] = {
        {{screen.left(), screen.top() + 30}, true},  // the window is nearly as wide as the screen
        {{screen.right() - 50, screen.bottom() - 50}, false},
        {{screen.left() - 40, screen.top() - 40}, false},
    };
    for (const Case& c : cases) {
        WriteFile(QStringLiteral("[window]\nx=%1\ny=%2\n")
                      .arg(c.position.x())
                      .arg(c.position.y())
                      .toUtf8());
        Start();
        const QPoint at = form->pos();
        if (c.kept) {
            EXPECT_EQ(at, c.position);
        } else {
            EXPECT_NE(at, c.position);
            // its top left corner on the screen, in the middle as far as it fits
            EXPECT_TRUE(screen.contains(at)) << at.x() << "," << at.y();
            if (form->width() <= screen.width()) {
                EXPECT_NEAR(at.x() + form->width() / 2, screen.center().x(), 2);
            }
        }
        form.reset();
        settings.reset();
        pressure.reset();
    }
}

// As the program starts: the pressure dialog is made only when "Set Patm." first opens it.
class AppSettingsDialogOnDemand : public AppSettingsTest {
  protected:
    void TearDown() override {
        settings.reset();
        onDemand.reset();
        AppSettingsTest::TearDown();
    }
    void StartOnDemand() {
        Open([this](MainWindow& w) {
            onDemand = std::make_unique<PressureDialogOnDemand>(&w);
            WireDialogs(w, *onDemand);
            settings = std::make_unique<AppSettings>(path);
            settings->Attach(w, *onDemand);
        });
    }

    std::unique_ptr<PressureDialogOnDemand> onDemand;
};

TEST_F(AppSettingsDialogOnDemand, PressureComesBackWithoutTheDialogAndItsOkIsWritten) {
    WriteFile("[chart]\nah=true\n[pressure]\nkPa=89.874\nelevation=1000\nelevationUnit=m\n");
    StartOnDemand();
    EXPECT_EQ(form->findChild<PressureDialog*>(), nullptr);
    EXPECT_TRUE(Checked("Check_AH"));
    EXPECT_FLOAT_EQ(form->State().Patm, 89.874f);
    EXPECT_EQ(onDemand->PatmText(), QStringLiteral("89.874"));

    PressureDialog& dialog = onDemand->Dialog();
    EXPECT_EQ(dialog.parent(), form.get());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edit_m")->text(), QStringLiteral("1000"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edit_ft")->text(), QStringLiteral("3281"));
    EXPECT_EQ(dialog.LastChangedField(), PressureField::M);
    dialog.findChild<QLineEdit*>("edit_ft")->setText(QStringLiteral("5000"));
    dialog.FieldExit(PressureField::Ft);
    dialog.OKBtnClick();
    EXPECT_FLOAT_EQ(form->State().Patm, 84.307f);
    form.reset();

    ReadFiveThousandFeet();
    EXPECT_TRUE(boxes.empty());
}

// The fields the remembered pressure leaves, with or without the dialog.
TEST(RememberedPressure, TheElevationTypedLastWinsOverThePressure) {
    RememberedSettings r;
    EXPECT_EQ(AppSettings::RememberedPressure(r, StartPressureEntry()).texts,
              StartPressureEntry().texts);
    r.patm = 95.5f;
    EXPECT_EQ(AppSettings::RememberedPressure(r, StartPressureEntry()).texts[0], "95.5");
    r.elevation = RememberedSettings::Elevation{QStringLiteral("1000"), PressureField::M};
    const PressureEntry e = AppSettings::RememberedPressure(r, StartPressureEntry());
    EXPECT_EQ(e.texts[0], "89.874");
    EXPECT_EQ(e.texts[2], "1000");
    EXPECT_EQ(e.lastChanged, PressureField::M);
}

}  // namespace

// Every setting is in the one file, the points' recent files too, and a reset forgets them
// all, with the second file earlier versions kept.
TEST(ApplicationNames, OneSettingsFileThatAResetEmpties) {
    const QString app = QCoreApplication::applicationName();
    const QString org = QCoreApplication::organizationName();
    const QSettings::Format format = QSettings::defaultFormat();
    SetApplicationNames();
    const QString ini = AppSettings::DefaultPath();
    EXPECT_EQ(QSettings().fileName(), ini);
    QTemporaryDir dir;
    PointsSession session(nullptr);
    ASSERT_TRUE(session.SaveTo(dir.filePath(QStringLiteral("ahu.json"))));
    EXPECT_EQ(session.RecentFiles(), QStringList{dir.filePath(QStringLiteral("ahu.json"))});
    EXPECT_TRUE(ReadAll(ini).contains("ahu.json"));
    const QString legacy = QFileInfo(ini).dir().filePath(QStringLiteral("Vaporlyn.conf"));
    {
        QFile f(legacy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[points]\nrecentFiles=/old/file.json\n");
    }
    AppSettings(ini).Reset();
    EXPECT_TRUE(session.RecentFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(legacy));
    QSettings::setDefaultFormat(format);
    QCoreApplication::setApplicationName(app);
    QCoreApplication::setOrganizationName(org);
}

// The units are remembered as a name; a bad one, or none, leaves SI.
TEST_F(AppSettingsTest, UnitsAreRememberedAndABadOneLeavesSi) {
    for (const auto& [text, units] :
         {std::pair{QByteArray(""), UnitSystem::SI},
          std::pair{QByteArray("[view]\nunits=ip\n"), UnitSystem::IP},
          std::pair{QByteArray("[view]\nunits=IP\n"), UnitSystem::IP},
          std::pair{QByteArray("[view]\nunits=xx\n"), UnitSystem::SI}}) {
        SCOPED_TRACE(text.toStdString());
        WriteFile(text);
        EXPECT_EQ(AppSettings(path).units(), units);
    }
    WriteFile("[view]\nunits=ip\n");
    Start();
    EXPECT_EQ(form->Units(), UnitSystem::IP);
    EXPECT_EQ(Text("Edit_tdb"), "68");
    // a choice in the menu is written at once
    auto* si = form->findChild<QAction*>(QStringLiteral("UnitsSI"));
    ASSERT_NE(si, nullptr);
    si->trigger();
    EXPECT_EQ(AppSettings(path).units(), UnitSystem::SI);
    EXPECT_EQ(Text("Edit_tdb"), "20");
}

// The names the settings file, the desktop's app id (the desktop entry) and the About box go by.
TEST(ApplicationNames, NameTheSettingsAndTheDesktopEntry) {
    const QString app = QCoreApplication::applicationName();
    const QString org = QCoreApplication::organizationName();
    const QString domain = QCoreApplication::organizationDomain();
    const QString desktop = QGuiApplication::desktopFileName();
    SetApplicationNames();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.vaporlyn.Vaporlyn"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Vaporlyn"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Vaporlyn"));
    EXPECT_EQ(QCoreApplication::organizationDomain(), QStringLiteral("vaporlyn.org"));
    // where the README says the settings live
    EXPECT_EQ(AppSettings::DefaultPath(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vaporlyn/Vaporlyn.ini"));
    // later tests see the test program's own names and settings format again
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    QCoreApplication::setApplicationName(app);
    QCoreApplication::setOrganizationName(org);
    QCoreApplication::setOrganizationDomain(domain);
    QGuiApplication::setDesktopFileName(desktop);
}
