#pragma once

#include "chart/curve_builders.h"
#include "chart/psy_chart.h"
#include "core/air_state.h"

// The start state with the pressure tables built; the drawing itself rebuilds the view
// tables, as every redraw of the window does.
struct ChartScene {
    enum class Families { Default, All };

    ChartScene(int zoomHalfWidth, Families families) {
        BuildRHCurves(t, s.Patm);
        BuildTLines(t);
        v.ZoomHalfWidth = zoomHalfWidth;
        o.centralize = true;
        if (families == Families::All) o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    }
    DrawOutcome Draw(Canvas& c) { return PsyChart(0, s, t, v, o, {}, c); }

    AirState s = StartState();
    ChartTable t;
    ChartView v;
    ChartOptions o;
};

// Half-widths of the view: the window's first one, and one that shows -40..70 C whole.
inline constexpr int kStartView = 10;
inline constexpr int kWholeRange = 60;
