#pragma once

#include <QFont>

// The face of the main window and its dialogs: the platform's sans-serif at 11 pixels, the
// size their fixed layouts are measured for.
QFont WindowFont();
