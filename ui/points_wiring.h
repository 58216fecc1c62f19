#pragma once

#include <functional>

class MainWindow;
class PointsSession;
class PointsWindow;

// Puts the points-and-processes document into the main window: "Points and Processes..." in
// the "Set" menu, New, Open..., Save, Save As... and the recent files in the File menu, the
// document on the chart while its window is open (names in the status bar under the pointer),
// its points solved again at every new pressure, and the question about unsaved changes
// before the window closes. The session and the window live as long as the main window; the
// window is made when first opened, so the program starts without it.
struct PointsParts {
    PointsSession* session;
    // The window, made by the first call (the menu entry calls it too) and kept from then on.
    std::function<PointsWindow*()> window;
};
PointsParts AttachPoints(MainWindow& w);
