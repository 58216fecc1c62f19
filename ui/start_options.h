#pragma once

#include <QString>

class MainWindow;
class QCoreApplication;

// The program's command line: --reset-settings, --export-chart FILE, --help, --version.
struct StartOptions {
    bool resetSettings = false;
    QString exportChart;  // write the start chart to this file and quit
};
StartOptions ParseStartOptions(const QCoreApplication& app);

// Writes the chart the window shows to path, its type by the suffix (PNG at 1x, SVG, PDF);
// a failure is told on the standard error. The program's exit code: 0 written, 1 not.
int ExportChartAndQuit(MainWindow& window, const QString& path);
