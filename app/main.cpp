#include <QApplication>

#include "app/program.h"
#include "ui/start_options.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetApplicationIdentity();
    const StartOptions options = ParseStartOptions(app);
    SetUpApplication();
    Program program(options.resetSettings);
    if (!options.exportChart.isEmpty())
        return ExportChartAndQuit(program.form, options.exportChart);
    program.form.show();
    return QApplication::exec();
}
