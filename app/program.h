#pragma once

#include "ui/app_settings.h"
#include "ui/main_window.h"
#include "ui/pressure_dialog.h"

// Once the application exists: its names and version, for the settings and the command line.
void SetApplicationIdentity();
// Once the command line is read: the window icon and the desktop entry.
void SetUpApplication();

// The program's windows: the main window (with its sheets and the points) and the pressure
// dialog, which the remembered settings fill, made at the start; the About box and the tables
// window made when the menu first opens them, as children of the main window. The settings are
// applied once the windows have their start values. All live as long as this.
struct Program {
    explicit Program(bool resetSettings);

    MainWindow form;
    PressureDialog config{&form};
    AppSettings settings{AppSettings::DefaultPath()};
};
