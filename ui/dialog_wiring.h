#pragma once

class MainWindow;
class PressureDialog;
class PressureDialogOnDemand;
class TablesWindow;

// Connects the main window's menu to the pressure dialog and the tables window: "Set Patm."
// shows the dialog, whose "OK" applies through Set_Patm; the "Tables" entries open their
// sheet, and the tables window reads its pressure label from edit_patm.
void WireDialogs(MainWindow& form, PressureDialog& config, TablesWindow& tables);

// The same, with the tables window made by the first "Tables" entry that opens it, as a child of
// form, and kept from then on: the program starts without its four sheets.
void WireDialogs(MainWindow& form, PressureDialog& config);

// The same again, with the pressure dialog also made when "Set Patm." first opens it; until then
// the tables window reads the pressure text that config keeps.
void WireDialogs(MainWindow& form, PressureDialogOnDemand& config);
