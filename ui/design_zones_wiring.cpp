/*
 * Shows the session's design zones on the main window's chart as an underlay layer, offers them to
 * the readings menu, redraws them when they change, and opens their window from a Set menu entry.
 * The layer and the readings callback read the session's document live, and a shared snapshot of
 * the zones filters the redraws.
 */
#include "ui/design_zones_wiring.h"

#include <QAction>
#include <QPointer>
#include <memory>
#include <vector>

#include "chart/design_zones_layer.h"
#include "ui/design_zones_window.h"
#include "ui/main_window.h"
#include "ui/points_session.h"
#include "ui/readings_menu.h"

DesignZonesParts AttachDesignZones(MainWindow& w, PointsSession& session) {
    auto layer = std::make_shared<DesignZonesLayer>();
    // the session keeps one document object for its life; opening a file fills it anew
    layer->Show(&session.Document().zones);
    w.AddChartLayer(LayerPlace::Underlay, layer);

    ReadingsMenu& readings = w.Readings();
    readings.designZones = [&session] { return session.Document().zones; };

    // redrawn only when the zones changed, not for every edit of the points
    auto drawn = std::make_shared<std::vector<DesignZone>>(session.Document().zones);
    // Every Changed signal lands here, and equal zones return at once, so point edits that leave
    // the zones alone cause no readings refresh and no redraw.
    QObject::connect(&session, &PointsSession::Changed, &w, [&w, &session, &readings, drawn] {
        if (session.Document().zones == *drawn) return;
        *drawn = session.Document().zones;
        readings.DesignZonesChanged();
        w.DrawChart(w.Chart().LastOverlay());
    });

    auto window = [&w, &session,
                   made = std::make_shared<QPointer<DesignZonesWindow>>()]() -> DesignZonesWindow* {
        // The QPointer clears when the window is destroyed, so a later call builds a fresh one.
        if (!*made) *made = new DesignZonesWindow(session, &w);
        return *made;
    };
    auto* entry = new QAction(QStringLiteral("Design Zones..."), &w);
    entry->setObjectName(QStringLiteral("DesignZones"));
    w.ConnectEntry(entry, &session, [window] {
        DesignZonesWindow* shown = window();
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    w.AddSetMenuEntry(entry);
    return {window};
}
