#include "ui/dialog_wiring.h"

#include "ui/main_window.h"
#include "ui/pressure_dialog.h"
#include "ui/tables_window.h"

void WireDialogs(MainWindow& form, PressureDialog& config, TablesWindow& tables) {
    config.SetApplyCallback([&form](float patm) { form.Set_Patm(patm); });
    tables.SetPressureSource([&config] { return config.PatmText(); });
    form.AttachDialogs([&config] { config.ShowModal(); },
                       [&tables](int page) { tables.OpenFromMenu(page); });
}
