#pragma once

#include "ui/app_settings.h"
#include "ui/main_window.h"
#include "ui/pressure_dialog_on_demand.h"

// Once the application exists: its names and version, for the settings and the command line.
void SetApplicationIdentity();
// Once the command line is read: the window icon and the desktop entry.
void SetUpApplication();

// The program's windows: the main window made at the start, its Process, Pad and VPD sheets
// when their page is first shown; the pressure dialog, the About box, the tables, readings and
// points windows made when first opened, as children of the main window. The remembered
// settings are applied once the main window has its start values, the pressure's to the
// dialog's fields kept without the dialog. All live as long as this.
struct Program {
    explicit Program(bool resetSettings);

    MainWindow form;
    PressureDialogOnDemand config{&form};
    AppSettings settings{AppSettings::DefaultPath()};
};
