#include <benchmark/benchmark.h>

#include "chart/curve_builders.h"
#include "chart/psy_chart.h"
#include "chart/recording_canvas.h"
#include "core/air_state.h"

namespace {

// One whole drawing of the State overlay with every family on, over the whole range.
void BM_PsyChartRecording(benchmark::State& state) {
    AirState s = StartState();
    ChartTable t;
    BuildRHCurves(t, s.Patm);
    BuildTLines(t);
    ChartView v;
    v.ZoomHalfWidth = static_cast<int>(state.range(0));
    ChartOptions o;
    o.centralize = true;
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.Reset();
        benchmark::DoNotOptimize(PsyChart(0, s, t, v, o, {}, canvas));
    }
    state.counters["calls"] = static_cast<double>(canvas.calls().size());
}
BENCHMARK(BM_PsyChartRecording)->Arg(10)->Arg(60);

// The pressure tables, rebuilt when the pressure changes.
void BM_BuildPressureTables(benchmark::State& state) {
    ChartTable t;
    float patm = 101.325f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(patm);
        BuildRHCurves(t, patm);
        BuildTLines(t);
        benchmark::DoNotOptimize(t.raw().data());
    }
}
BENCHMARK(BM_BuildPressureTables);

}  // namespace
