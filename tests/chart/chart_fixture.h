#pragma once

#include <gtest/gtest.h>

#include "chart/curve_builders.h"
#include "chart/psy_chart.h"
#include "chart/recording_canvas.h"
#include "core/air_state.h"

// The chart as the main window holds it at start: start state, half-width 10, the
// pressure tables built, the first drawing centred on the state.
class ChartFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        s = StartState();
        v.ZoomHalfWidth = 10;
        BuildTables();
        o.centralize = true;
    }

    void BuildTables() {
        BuildRHCurves(t, s.Patm);
        BuildTLines(t);
    }

    DrawOutcome Draw(int overlay = 0) {
        canvas.Reset();
        return PsyChart(overlay, s, t, v, o, texts, canvas);
    }

    AirState s{};
    ChartTable t;
    ChartView v;
    ChartOptions o;
    OverlayTexts texts;
    RecordingCanvas canvas;
};
