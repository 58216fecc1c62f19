#include <QApplication>
#include <csignal>
#include <cstdio>

#include "app/program.h"
#include "ui/start_options.h"

int main(int argc, char** argv) {
    // past a file-size limit a save fails with "File too large" in a box, instead of the
    // signal ending the program and losing the work
    std::signal(SIGXFSZ, SIG_IGN);
    ChooseStartPlatform(argc, argv);  // before the application picks its platform
    QApplication app(argc, argv);
    SetApplicationIdentity();
    const StartOptions options = ParseStartOptions(app);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "vaporlyn: %s\n", options.error.toLocal8Bit().constData());
        return 1;
    }
    SetUpApplication();
    Program program(options.resetSettings);
    if (!options.exportChart.isEmpty())
        return ExportChartAndQuit(program.form, options.exportChart);
    program.form.show();
    return QApplication::exec();
}
