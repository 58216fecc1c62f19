/*
 * Connects the main window's Set Patm. and Tables entries to the pressure dialog and the tables
 * window, in three ways: both made up front, the tables window made on first use, or both made on
 * first use. In each way the dialog's OK applies its pressure through Set_Patm.
 */
#include "ui/dialog_wiring.h"

#include <QPointer>
#include <functional>

#include "ui/main_window.h"
#include "ui/pressure_dialog.h"
#include "ui/pressure_dialog_on_demand.h"
#include "ui/tables_window.h"

namespace {

// The "Tables" entries' opener: the window made by the first one, then kept.
std::function<void(int)> TablesOnDemand(MainWindow& form, std::function<QString()> patmText) {
    // mutable lets the lambda fill its own QPointer; if the window is destroyed the pointer clears
    // and the next entry builds a new one.
    return [&form, patmText = std::move(patmText),
            tables = QPointer<TablesWindow>()](int page) mutable {
        if (!tables) {
            tables = new TablesWindow(&form);
            tables->SetPressureSource(patmText);
        }
        // Units are set at every opening, not only at creation, so a units change made between
        // openings reaches the sheet.
        tables->SetUnits(form.Units());
        tables->OpenFromMenu(page);
    };
}

std::function<void(float)> ApplyTo(MainWindow& form) {
    return [&form](float patm) { form.Set_Patm(patm); };
}

}  // namespace

void WireDialogs(MainWindow& form, PressureDialog& config, TablesWindow& tables) {
    config.SetApplyCallback(ApplyTo(form));
    tables.SetPressureSource([&config] { return config.PatmText(); });
    form.AttachDialogs([&config] { config.ShowModal(); },
                       [&form, &tables](int page) {
                           tables.SetUnits(form.Units());
                           tables.OpenFromMenu(page);
                       });
}

void WireDialogs(MainWindow& form, PressureDialog& config) {
    config.SetApplyCallback(ApplyTo(form));
    form.AttachDialogs([&config] { config.ShowModal(); },
                       TablesOnDemand(form, [&config] { return config.PatmText(); }));
}

void WireDialogs(MainWindow& form, PressureDialogOnDemand& config) {
    config.WhenMade([&form](PressureDialog& d) { d.SetApplyCallback(ApplyTo(form)); });
    form.AttachDialogs([&config] { config.ShowModal(); },
                       TablesOnDemand(form, [&config] { return config.PatmText(); }));
}
