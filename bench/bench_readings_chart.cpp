#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/bench_chart_scene.h"
#include "bench/readings_year.h"
#include "chart/readings_layer.h"
#include "chart/recording_canvas.h"
#include "core/readings_reader.h"

namespace {

const Readings& YearOnChart() {
    static const Readings r = [] {
        std::istringstream in(YearOfMinuteReadings());
        return ReadReadings(in, 101.325f).value().readings;
    }();
    return r;
}

// Binning a year of one-minute readings into the cells of the view, alone.
void BM_ReadingsDensityGrid(benchmark::State& state) {
    ChartScene scene(kWholeRange, ChartScene::Families::Default);
    RecordingCanvas c;
    scene.Draw(c);
    const Readings& r = YearOnChart();
    for (auto _ : state) benchmark::DoNotOptimize(BinReadings(r, scene.v));
}
BENCHMARK(BM_ReadingsDensityGrid)->Unit(benchmark::kMicrosecond);

// One redraw of the chart with the density raster and a zone, onto the recording canvas.
void BM_ChartWithReadings(benchmark::State& state, int zoom) {
    ChartScene scene(zoom, ChartScene::Families::Default);
    const Readings& r = YearOnChart();
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {18.0f, 28.0f};
    z[ZoneProperty::VPD] = {0.4f, 1.2f};
    RecordingCanvas c;
    for (auto _ : state) {
        c.Reset();
        scene.Draw(c);
        DrawReadings(c, r, scene.v);
        DrawZoneOutline(c, z, scene.s.Patm, scene.v);
        benchmark::DoNotOptimize(c.calls().data());
    }
}
BENCHMARK_CAPTURE(BM_ChartWithReadings, start_view, kStartView)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartWithReadings, whole_range, kWholeRange)->Unit(benchmark::kMicrosecond);

}  // namespace
