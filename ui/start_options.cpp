/*
 * Reads the command line into StartOptions and handles --export-chart, which writes the chart
 * without showing a window. ChooseStartPlatform must run before the application object is made,
 * since it may set QT_QPA_PLATFORM to offscreen. ExportChartAndQuit then sends error boxes to the
 * standard error while the window's file menu writes the chart.
 */
#include "ui/start_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "ui/chart_file_types.h"
#include "ui/error_reporter.h"
#include "ui/file_menu.h"
#include "ui/main_window.h"

namespace {
const QString kExportChart = QStringLiteral("export-chart");
}  // namespace

StartOptions ParseStartOptions(const QCoreApplication& app) {
    return ParseStartOptions(app.arguments());
}

StartOptions ParseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Psychrometric calculator for moist air."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption reset(QStringLiteral("reset-settings"),
                                   QStringLiteral("Start from the default settings."));
    const QCommandLineOption exportChart(
        kExportChart,
        QStringLiteral("Write the start chart to <file> (.png, .svg or .pdf) and quit; no "
                       "display is needed."),
        QStringLiteral("file"));
    parser.addOption(reset);
    parser.addOption(exportChart);
    parser.process(arguments);  // --help, --version and unknown options end the program here
    StartOptions options{parser.isSet(reset), parser.value(exportChart), {}};
    // An empty value comes from "--export-chart=" with nothing after the sign, since process()
    // already ends the program when the value is missing entirely.
    if (parser.isSet(exportChart) && options.exportChart.isEmpty())
        options.error = QStringLiteral("--export-chart needs a file name (.png, .svg or .pdf)");
    return options;
}

bool ExportNeedsNoDisplay(const QStringList& arguments, bool platformChosen) {
    if (platformChosen) return false;
    // Index 0 is the program's name. Only the exact forms "--export-chart" and
    // "--export-chart=..." are matched here.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) break;  // what follows are no options
        // The first of the two options met decides: "-platform xcb --export-chart a.png" gives
        // false, while the reverse order gives true.
        if (a == QLatin1String("-platform") || a == QLatin1String("--platform")) return false;
        if (a == QLatin1String("--") + kExportChart ||
            a.startsWith(QLatin1String("--") + kExportChart + QLatin1Char('=')))
            return true;
    }
    return false;
}

void ChooseStartPlatform(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (ExportNeedsNoDisplay(arguments, !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int ExportChartAndQuit(MainWindow& window, const QString& path) {
    // no one to click a box away: the reason goes to the standard error
    bool failed = false;
    SetBoxRecorder([&failed](const QString&, const QString& text) {
        std::fprintf(stderr, "vaporlyn: %s\n", text.toLocal8Bit().constData());
        failed = true;
    });
    const auto target = ChartTargetFor(path, ChartFileTypes().front().filter);
    // A target whose path differs from the one given is refused like a missing one, so only the
    // file named on the command line is ever written.
    if (!target || target->path != path) {
        std::fprintf(stderr, "vaporlyn: %s: the chart can be saved as .png, .svg or .pdf\n",
                     path.toLocal8Bit().constData());
        SetBoxRecorder({});
        return 1;
    }
    const bool written = window.File().ExportChartTo(target->path, target->type);
    SetBoxRecorder({});
    // Exit code 1 when the export returns false or when any box text was recorded during it.
    return written && !failed ? 0 : 1;
}
