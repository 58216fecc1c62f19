#pragma once

#include "chart/chart_model.h"
#include "core/air_state.h"

// The start state on the chart model as the window holds it; the drawing itself rebuilds
// the view tables, as every redraw of the window does.
struct ChartScene {
    enum class Families { Default, All };

    ChartScene(int zoomHalfWidth, Families families, ChartKind kind = ChartKind::Psychrometric)
        : chart(s.Patm) {
        chart.SetKind(kind);
        chart.SetView(zoomHalfWidth, 0);
        o.centralize = true;
        if (families == Families::All) o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    }
    DrawOutcome Draw(Canvas& c) {
        chart.Update(Overlay::State, s, o);
        return chart.Draw(s, o, {}, c);
    }

    AirState s = StartState();
    ChartModel chart;
    const ChartView& v = chart.View();
    ChartOptions o;
};

// Half-widths of the view: the window's first one, and one that shows -40..70 C whole.
inline constexpr int kStartView = kStartHalfWidth;
inline constexpr int kWholeRange = kMaxHalfWidth;
