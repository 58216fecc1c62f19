#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_layer.h"
#include "chart/chart_mapping.h"
#include "chart/chart_table.h"
#include "chart/chart_view.h"
#include "core/air_state.h"
#include "core/unit_system.h"

// The check boxes the drawing reads.
struct ChartOptions {
    bool centralize = false;  // Check_auto
    bool unitLabel = true;    // Check_unit
    bool T = true, RH = true, AH = false, Pw = false, H = false, SV = false;
    UnitSystem units = UnitSystem::SI;  // the lines and labels of chart/ip_grid in IP
};

// Texts of the second points of overlays Process, Pad and Vpd, parsed at drawing time:
// Process: State 1 (tdb1, ah1) and State 2 (tdb2, ah2); Pad: the after-pad point in
// (tdb2, ah2); Vpd: the leaf in (tdb2, ah2).
struct OverlayTexts {
    std::string tdb1, ah1, tdb2, ah2;
};

struct DrawOutcome {
    bool disableZoomOut = false;         // the view could not grow to 2 x half-width
    std::optional<std::string> badText;  // drawing stopped at a text that is no number
};

// The state of a second point's texts, as both charts read them; the first text that is no number
// is put in out.badText and ends the drawing.
std::optional<PlaneState> ParsedPlaneState(const std::string& tdb, const std::string& ah,
                                           DrawOutcome& out);

// Feature layers by place, in the order they are drawn.
struct ChartLayers {
    std::vector<std::shared_ptr<const ChartLayer>> underlay, overlay;
};

// Fixes the view for s and rebuilds the view tables, for a drawing of overlay.
DrawOutcome UpdateChart(Overlay overlay, const AirState& s, ChartTable& t, ChartView& v,
                        const ChartOptions& o);
// Draws the whole chart as the last UpdateChart left tables and view; changes nothing else.
DrawOutcome DrawPsyChart(const AirState& s, const ChartTable& t, const ChartView& v,
                         const ChartOptions& o, const OverlayTexts& texts, Canvas& c,
                         const ChartLayers& layers = {});
// Both steps in one. The ChartModel is the way in for the program; these are what it runs.
DrawOutcome PsyChart(Overlay overlay, const AirState& s, ChartTable& t, ChartView& v,
                     const ChartOptions& o, const OverlayTexts& texts, Canvas& c,
                     const ChartLayers& layers = {});
