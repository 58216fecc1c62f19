#include <QApplication>

#include "ui/about_box.h"
#include "ui/app_icon.h"
#include "ui/calc_sheets.h"
#include "ui/dialog_wiring.h"
#include "ui/main_window.h"
#include "ui/pressure_dialog.h"
#include "ui/tables_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(AppIcon());

    // The four windows in their order: the main window (with its sheets) first, then the
    // boxes it shows; all live until the program ends.
    MainWindow form;
    AttachCalculationSheets(form);
    AboutBox about(&form);
    PressureDialog config(&form);
    TablesWindow tables(&form);
    form.AttachAbout([&about] { about.exec(); });
    WireDialogs(form, config, tables);

    form.show();
    return QApplication::exec();
}
