#pragma once

#include "chart/chart_table.h"
#include "core/air_state.h"

// The chart as an input device: pixels to states and the pivot steps.

// The state under the pointer at pixel (x, y) of the picture, completed (H included).
AirState PointAt(const AirState& current, const ChartView& v, int x, int y);

enum class PivotStep { Up, Down, Left, Right, RHUp, RHDown, HUp, HDown };

// One step of s pixels from the current state; the result is the new state.
// Steps to the left stop at -40 degC.
AirState StepPivot(const AirState& current, const ChartView& v, const ChartTable& t,
                   PivotStep step, int s);
