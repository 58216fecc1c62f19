#include <QApplication>

#include "ui/about_box.h"
#include "ui/app_icon.h"
#include "ui/app_settings.h"
#include "ui/calc_sheets.h"
#include "ui/dialog_wiring.h"
#include "ui/main_window.h"
#include "ui/points_wiring.h"
#include "ui/pressure_dialog.h"
#include "ui/start_options.h"
#include "ui/tables_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetApplicationNames();
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    const StartOptions options = ParseStartOptions(app);
    QApplication::setWindowIcon(AppIcon());
    // The desktop entry's name (the Wayland app id), so the desktop pairs the window with the
    // entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vaporlyn.Vaporlyn"));

    // The four windows in their order: the main window (with its sheets) first, then the
    // boxes it shows; all live until the program ends.
    MainWindow form;
    AttachCalculationSheets(form);
    AboutBox about(&form);
    PressureDialog config(&form);
    TablesWindow tables(&form);
    form.AttachAbout([&about] { about.exec(); });
    WireDialogs(form, config, tables);
    AttachPoints(form);

    // remembered settings, after the windows have their start values
    AppSettings settings(AppSettings::DefaultPath());
    if (options.resetSettings) settings.Reset();
    settings.Attach(form, config);
    if (!options.exportChart.isEmpty()) return ExportChartAndQuit(form, options.exportChart);

    form.show();
    return QApplication::exec();
}
