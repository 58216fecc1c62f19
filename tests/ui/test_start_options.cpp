/*
 * Tests the program's command-line options: how ParseStartOptions reads --reset-settings and
 * --export-chart, and when ExportNeedsNoDisplay asks for offscreen drawing. It also runs the built
 * program as a separate process. RunProgram starts the executable named by VAPORLYN with the
 * display variables removed and XDG_CONFIG_HOME pointed at a temporary folder. Each run therefore
 * sees only the settings the test wrote and must draw without a display.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <cstring>

#include "tests/ui/export_test_support.h"
#include "ui/start_options.h"

namespace {

TEST(StartOptions, TheCommandLineIsReadOrRefused) {
    struct Case {
        QStringList args;
        bool reset;
        const char* exportChart;
        const char* error;
    };
    const Case cases[] = {
        {{}, false, "", ""},
        {{"--reset-settings"}, true, "", ""},
        {{"--export-chart", "c.png"}, false, "c.png", ""},
        {{"--export-chart=c.svg", "--reset-settings"}, true, "c.svg", ""},
        {{"--export-chart", ""}, false, "", "--export-chart needs a file name"},
        {{"--export-chart="}, false, "", "--export-chart needs a file name"},
    };
    for (const Case& c : cases) {
        // The program name is prepended as the first argument so the parser sees a full command
        // line.
        const StartOptions o = ParseStartOptions(QStringList{"vaporlyn"} + c.args);
        EXPECT_EQ(o.resetSettings, c.reset) << c.args.join(' ').toStdString();
        EXPECT_EQ(o.exportChart, QString::fromLatin1(c.exportChart));
        // Only the start of the error is compared, so the message may add detail after the fixed
        // prefix. An expected empty error compares an empty prefix, and the next check then
        // demands no error at all.
        EXPECT_EQ(o.error.left(static_cast<qsizetype>(std::strlen(c.error))),
                  QString::fromLatin1(c.error));
        EXPECT_EQ(o.error.isEmpty(), *c.error == '\0') << o.error.toStdString();
    }
}

TEST(StartOptions, OnlyTheExportDrawsOffscreenOfItself) {
    struct Case {
        QStringList args;
        bool platformChosen;
        bool offscreen;
    };
    // Offscreen drawing is expected only for an export with no platform given, neither by the
    // caller's flag nor by -platform; after "--" the word is not taken as the option.
    const Case cases[] = {
        {{}, false, false},
        {{"--reset-settings"}, false, false},
        {{"--export-chart", "c.png"}, false, true},
        {{"--export-chart=c.png"}, false, true},
        {{"--export-chart", "c.png"}, true, false},
        {{"-platform", "xcb", "--export-chart", "c.png"}, false, false},
        {{"--", "--export-chart"}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportNeedsNoDisplay(QStringList{"vaporlyn"} + c.args, c.platformChosen),
                  c.offscreen)
            << c.args.join(' ').toStdString();
    }
}

struct ProgramRun {
    int status;
    QString err;
};

// The built program without any display, its settings in config; with a file-size limit
// (in blocks) when one is given.
ProgramRun RunProgram(const QStringList& args, const QString& config, int limitBlocks = 0) {
    // With these variables removed the program has no display to use, so the export must pick
    // offscreen drawing by itself.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    QProcess p;
    p.setProcessEnvironment(env);
    if (limitBlocks > 0) {
        // The shell sets the file-size limit on itself and then execs the program in its place, so
        // the limit carries over. Here "$0" is the program path and "$@" the arguments given after
        // it.
        p.start(QStringLiteral("sh"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("ulimit -f %1; exec \"$0\" \"$@\"").arg(limitBlocks),
                            QStringLiteral(VAPORLYN)} +
                    args);
    } else {
        p.start(QStringLiteral(VAPORLYN), args);
    }
    // A run past 60 seconds is killed and reported with status -1; an abnormal exit gives -2, so
    // neither looks like an exit code.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("did not end")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The chart is written without a display; a missing name ends the program at once.
TEST(StartOptions, TheProgramExportsWithoutADisplay) {
    QTemporaryDir dir, config;
    struct Case {
        QStringList args;
        int status;
        const char* file;  // written, beginning with magic
        const char* magic;
        const char* err;
    };
    // "DIR/" stands for the temporary folder
    const Case cases[] = {
        {{"--export-chart", ""}, 1, nullptr, nullptr, "vaporlyn: --export-chart needs a file name"},
        {{"--export-chart", "DIR/c.png"}, 0, "c.png", "\x89PNG", ""},
        {{"--export-chart=DIR/c.svg"}, 0, "c.svg", "<?xml", ""},
        {{"--export-chart", "DIR/c.pdf"}, 0, "c.pdf", "%PDF", ""},
        {{"--export-chart", "DIR/c.jpg"},
         1,
         nullptr,
         nullptr,
         "can be saved as .png, .svg or .pdf"},
    };
    // Each argument has DIR/ replaced by the real folder. A case without a file checks only the
    // status and that stderr contains the expected text; an empty expected text matches any
    // output.
    for (const Case& c : cases) {
        QStringList args;
        for (QString a : c.args) args << a.replace(QStringLiteral("DIR/"), dir.path() + '/');
        const ProgramRun r = RunProgram(args, config.path());
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.err))) << r.err.toStdString();
        if (c.file) {
            // The leading bytes identify the format, so a file written in the wrong format for its
            // extension fails here.
            EXPECT_TRUE(ReadAll(dir.filePath(c.file)).startsWith(c.magic));
        }
    }
}

// Past a file-size limit the export fails with the reason and keeps the old file; the
// program is not ended by the signal.
TEST(StartOptions, AnExportPastAFileSizeLimitIsTold) {
    QTemporaryDir dir, config;
    const QString path = dir.filePath(QStringLiteral("c.png"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // A limit of 2 blocks of the shell's ulimit unit stops the chart from being written. Status 1
    // and the reason on stderr show the failure was reported rather than ending the process by
    // signal.
    const ProgramRun r = RunProgram({QStringLiteral("--export-chart"), path}, config.path(), 2);
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("File too large"))) << r.err.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    // Only c.png remains, so no temporary file from the failed save is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("c.png")});
}

// --reset-settings forgets everything, the recent files included, and the second file of
// earlier versions.
TEST(StartOptions, ResetSettingsEmptiesTheSettings) {
    QTemporaryDir dir, config;
    // Both the .ini and the .conf files get a chart option and a recent file. The run also exports
    // a chart, so the program ends on its own.
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("Vaporlyn")));
    const QString ini = config.filePath(QStringLiteral("Vaporlyn/Vaporlyn.ini"));
    const QString conf = config.filePath(QStringLiteral("Vaporlyn/Vaporlyn.conf"));
    for (const QString& path : {ini, conf}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[chart]\nah=true\n[points]\nrecentFiles=/somewhere/ahu.json\n");
    }
    const ProgramRun r = RunProgram({QStringLiteral("--reset-settings"),
                                     QStringLiteral("--export-chart"), dir.filePath("c.png")},
                                    config.path());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The .ini may still exist after the run but must hold neither entry, while the .conf must be
    // gone.
    EXPECT_FALSE(ReadAll(ini).contains("ahu.json"));
    EXPECT_FALSE(ReadAll(ini).contains("ah=true"));
    EXPECT_FALSE(QFileInfo::exists(conf));
}

}  // namespace
