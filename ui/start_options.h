#pragma once

#include <QString>
#include <QStringList>

class MainWindow;
class QCoreApplication;

// The program's command line: --reset-settings, --export-chart FILE, --help, --version.
struct StartOptions {
    bool resetSettings = false;
    QString exportChart;  // write the start chart to this file and quit
    QString error;        // a command line that cannot be followed: said, and the program ends
};
StartOptions ParseStartOptions(const QCoreApplication& app);
// The same from the arguments (the program's name first).
StartOptions ParseStartOptions(const QStringList& arguments);

// Before the application is made: --export-chart writes a file and shows nothing, so it needs
// no display; without a platform chosen (QT_QPA_PLATFORM, -platform) it draws offscreen.
bool ExportNeedsNoDisplay(const QStringList& arguments, bool platformChosen);
void ChooseStartPlatform(int argc, char** argv);

// Writes the chart the window shows to path, its type by the suffix (PNG at 1x, SVG, PDF);
// a failure is told on the standard error. The program's exit code: 0 written, 1 not.
int ExportChartAndQuit(MainWindow& window, const QString& path);
