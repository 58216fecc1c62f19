// A year of readings drawn into the chart's picture.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/bench_chart_scene.h"
#include "bench/qt_application.h"
#include "bench/readings_year.h"
#include "chart/qt/chart_image.h"
#include "chart/readings_layer.h"
#include "core/readings_reader.h"

namespace {

// One whole redraw, as the window makes it: chart, density raster of 525,600 readings, zone.
void BM_ChartWithReadingsIntoImage(benchmark::State& state, int zoom, qreal dpr, bool sameView) {
    EnsureQtApplication();
    static const Readings r = [] {
        std::istringstream in(YearOfMinuteReadings());
        return ReadReadings(in, 101.325f).value().readings;
    }();
    ChartScene scene(zoom, ChartScene::Families::Default);
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {18.0f, 28.0f};
    z[ZoneProperty::VPD] = {0.4f, 1.2f};
    DensityCache cache;
    ChartRenderer renderer;
    for (auto _ : state) {
        if (!sameView) cache.Reset();
        QImage img = renderer.Render(dpr, [&](Canvas& c) {
            scene.Draw(c);
            DrawReadings(c, r, scene.v, cache.For(r, scene.v));
            DrawZoneOutline(c, z, scene.s.Patm, scene.v);
        });
        benchmark::DoNotOptimize(img.constBits());
    }
}
// A new view counts the cells again; a redraw in the same view (a new state) reuses them.
BENCHMARK_CAPTURE(BM_ChartWithReadingsIntoImage, start_view_dpr1, kStartView, 1.0, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartWithReadingsIntoImage, whole_range_dpr1, kWholeRange, 1.0, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartWithReadingsIntoImage, whole_range_dpr2, kWholeRange, 2.0, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartWithReadingsIntoImage, whole_range_dpr1_same_view, kWholeRange, 1.0, true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
