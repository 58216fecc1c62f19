#pragma once

class MainWindow;
class PressureDialog;
class TablesWindow;

// Connects the main window's menu to the pressure dialog and the tables window: "Set Patm."
// shows the dialog, whose "OK" applies through Set_Patm; the "Tables" entries open their
// sheet, and the tables window reads its pressure label from edit_patm.
void WireDialogs(MainWindow& form, PressureDialog& config, TablesWindow& tables);
