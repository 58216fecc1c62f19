#pragma once

#include <string>

#include "chart/chart_table.h"
#include "chart/chart_view.h"
#include "core/air_state.h"
#include "core/unit_system.h"

// The chart as an input device: pixels to states and the pivot steps.

// The state under the pointer at pixel (x, y) of the picture, completed (H included).
AirState PointAt(const AirState& current, const ChartView& v, int x, int y);

enum class PivotStep { Up, Down, Left, Right, RHUp, RHDown, HUp, HDown };

// One step of s pixels from the current state; the result is the new state.
// Steps to the left stop at -40 degC.
AirState StepPivot(const AirState& current, const ChartView& v, const ChartTable& t, PivotStep step,
                   int s);

// Status texts: the point under the pointer, and the pivot point after a click or step.
std::string PointerText(const AirState& s);
std::string CrosshairText(const AirState& s);
// The same texts with the values in units u (SI gives the texts above), each with the decimals of
// its quantity's display pattern in u.
std::string PointerText(const AirState& s, UnitSystem u);
std::string CrosshairText(const AirState& s, UnitSystem u);

// Which zoom buttons are enabled after a zoom or default-view click; the drawing that
// follows may still disable ZoomOut (DrawOutcome::disableZoomOut).
struct ZoomButtons {
    bool zoomIn = true;
    bool zoomOut = true;
};

ZoomButtons ZoomIn(ChartView& v);                          // half-width down by 5, never below 5
ZoomButtons ZoomOut(ChartView& v);                         // half-width up by 5, never above 60
ZoomButtons DefaultView(ChartView& v, const AirState& s);  // half-width 10, centred on trunc(Tdb)
// In IP the default view is 30..120 F as near as whole degC edges come: -1..49 degC
// (30.2..120.2 F), half-width 25; SI gives the view above.
ZoomButtons DefaultView(ChartView& v, const AirState& s, UnitSystem u);
