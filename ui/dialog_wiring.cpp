#include "ui/dialog_wiring.h"

#include "ui/psy_form.h"
#include "ui/status_dialog.h"
#include "ui/tables_window.h"

void WireDialogs(TForm1& form, Tconfig& config, Tpsytable& tables) {
    config.SetApplyCallback([&form](float patm) { form.Set_Patm(patm); });
    tables.SetPressureSource([&config] { return config.PatmText(); });
    form.AttachDialogs([&config] { config.ShowModal(); },
                       [&tables](int page) { tables.OpenFromMenu(page); });
}
