#include "ui/dialog_wiring.h"

#include <QPointer>

#include "ui/main_window.h"
#include "ui/pressure_dialog.h"
#include "ui/tables_window.h"

void WireDialogs(MainWindow& form, PressureDialog& config, TablesWindow& tables) {
    config.SetApplyCallback([&form](float patm) { form.Set_Patm(patm); });
    tables.SetPressureSource([&config] { return config.PatmText(); });
    form.AttachDialogs([&config] { config.ShowModal(); },
                       [&tables](int page) { tables.OpenFromMenu(page); });
}

void WireDialogs(MainWindow& form, PressureDialog& config) {
    config.SetApplyCallback([&form](float patm) { form.Set_Patm(patm); });
    form.AttachDialogs([&config] { config.ShowModal(); },
                       [&form, &config, tables = QPointer<TablesWindow>()](int page) mutable {
                           if (!tables) {
                               tables = new TablesWindow(&form);
                               tables->SetPressureSource([&config] { return config.PatmText(); });
                           }
                           tables->OpenFromMenu(page);
                       });
}
