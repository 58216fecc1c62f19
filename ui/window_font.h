#pragma once

#include <QFont>

// The face of the main window and its dialogs: the program's face (TextFace) at 11 pixels,
// with which every text of their fixed layouts fits its place.
QFont WindowFont();
