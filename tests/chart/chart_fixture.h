#pragma once

#include <gtest/gtest.h>

#include "chart/chart_model.h"
#include "chart/recording_canvas.h"
#include "core/air_state.h"

// The chart as the main window holds it at start: start state, half-width 10, the
// pressure tables built, the first drawing centred on the state.
class ChartFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        s = StartState();
        BuildTables();
        o.centralize = true;
    }

    void BuildTables() { chart.SetPressure(s.Patm); }
    void SetHalfWidth(int halfWidth) { chart.SetView(halfWidth, v.ViewCentre); }

    DrawOutcome Draw(Overlay overlay = Overlay::State) {
        canvas.Reset();
        chart.Update(overlay, s, o);
        return chart.Draw(s, o, texts, canvas);
    }

    AirState s{};
    ChartModel chart;
    const ChartTable& t = chart.Table();
    const ChartView& v = chart.View();
    ChartOptions o;
    OverlayTexts texts;
    RecordingCanvas canvas;
};
