#include "ui/start_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "ui/chart_file_types.h"
#include "ui/error_reporter.h"
#include "ui/file_menu.h"
#include "ui/main_window.h"

StartOptions ParseStartOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Psychrometric calculator for moist air."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption reset(QStringLiteral("reset-settings"),
                                   QStringLiteral("Start from the default settings."));
    const QCommandLineOption exportChart(
        QStringLiteral("export-chart"),
        QStringLiteral("Write the start chart to <file> (.png, .svg or .pdf) and quit."),
        QStringLiteral("file"));
    parser.addOption(reset);
    parser.addOption(exportChart);
    parser.process(app);  // --help, --version and unknown options end the program here
    return {parser.isSet(reset), parser.value(exportChart)};
}

int ExportChartAndQuit(MainWindow& window, const QString& path) {
    // no one to click a box away: the reason goes to the standard error
    bool failed = false;
    SetBoxRecorder([&failed](const QString&, const QString& text) {
        std::fprintf(stderr, "vaporlyn: %s\n", text.toLocal8Bit().constData());
        failed = true;
    });
    const auto target = ChartTargetFor(path, ChartFileTypes().front().filter);
    if (!target || target->path != path) {
        std::fprintf(stderr, "vaporlyn: %s: the chart can be saved as .png, .svg or .pdf\n",
                     path.toLocal8Bit().constData());
        SetBoxRecorder({});
        return 1;
    }
    const bool written = window.File().ExportChartTo(target->path, target->type);
    SetBoxRecorder({});
    return written && !failed ? 0 : 1;
}
