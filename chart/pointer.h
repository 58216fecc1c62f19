#pragma once

#include <string>

#include "chart/chart_mapping.h"
#include "chart/chart_table.h"
#include "chart/chart_view.h"
#include "core/air_state.h"

// The chart as an input device: pixels to states and the pivot steps.

// The state under the pointer at pixel (x, y) of the picture, completed (H included).
AirState PointAt(const AirState& current, const ChartView& v, int x, int y);

enum class PivotStep { Up, Down, Left, Right, RHUp, RHDown, HUp, HDown };

// One step of s pixels from the current state; the result is the new state.
// Steps to the left stop at -40 degC.
AirState StepPivot(const AirState& current, const ChartView& v, const ChartTable& t, PivotStep step,
                   int s);

// The same on either kind of chart: the mapping of the drawing tells pixels from states. On
// the Mollier diagram a click left of the picture gives the nearly dry point, and the steps go
// along the same lines, s pixels across (Tdb line) or up and down (the others).
AirState PointAt(const AirState& current, const ChartMapping& m, int x, int y);
AirState StepPivot(const AirState& current, const ChartMapping& m, const ChartTable& t,
                   PivotStep step, int s);

// Status texts: the point under the pointer, and the pivot point after a click or step.
std::string PointerText(const AirState& s);
std::string CrosshairText(const AirState& s);

// Which zoom buttons are enabled after a zoom or default-view click; the drawing that
// follows may still disable ZoomOut (DrawOutcome::disableZoomOut).
struct ZoomButtons {
    bool zoomIn = true;
    bool zoomOut = true;
};

ZoomButtons ZoomIn(ChartView& v);                          // half-width down by 5, never below 5
ZoomButtons ZoomOut(ChartView& v);                         // half-width up by 5, never above 60
ZoomButtons DefaultView(ChartView& v, const AirState& s);  // half-width 10, centred on trunc(Tdb)
