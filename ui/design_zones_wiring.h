#pragma once

#include <functional>

class DesignZonesWindow;
class MainWindow;
class PointsSession;

// Puts the design zones of the points document into the main window: "Design Zones..." in
// the "Set" menu, the zones on the chart (beneath the curves, in their colours), and the zones
// as targets the readings window may choose. The window is made when first opened.
struct DesignZonesParts {
    std::function<DesignZonesWindow*()> window;
};
DesignZonesParts AttachDesignZones(MainWindow& w, PointsSession& session);
