// The chart drawn into its picture.
#include <benchmark/benchmark.h>

#include "bench/bench_chart_scene.h"
#include "bench/qt_application.h"
#include "chart/qt/chart_image.h"

namespace {

// One whole drawing with the State overlay, view tables included, into the 577 x 503 picture at a
// device pixel ratio, as the main window draws it on every change.
void BM_ChartIntoImage(benchmark::State& state, int zoom, ChartScene::Families f, qreal dpr,
                       UnitSystem units = UnitSystem::SI,
                       ChartKind kind = ChartKind::Psychrometric) {
    EnsureQtApplication();
    ChartScene scene(zoom, f, kind);
    scene.o.units = units;
    ChartRenderer renderer;  // as the window's chart picture keeps one
    for (auto _ : state) {
        QImage img = renderer.Render(dpr, [&](Canvas& c) { scene.Draw(c); });
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK_CAPTURE(BM_ChartIntoImage, start_view_six_families_dpr1, kStartView,
                  ChartScene::Families::All, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartIntoImage, whole_range_six_families_dpr1, kWholeRange,
                  ChartScene::Families::All, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartIntoImage, start_view_six_families_dpr2, kStartView,
                  ChartScene::Families::All, 2.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartIntoImage, whole_range_six_families_dpr2, kWholeRange,
                  ChartScene::Families::All, 2.0)
    ->Unit(benchmark::kMicrosecond);
// in inch-pound units (chart/ip_grid)
BENCHMARK_CAPTURE(BM_ChartIntoImage, start_view_six_families_ip_dpr1, kStartView,
                  ChartScene::Families::All, 1.0, UnitSystem::IP)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartIntoImage, whole_range_six_families_ip_dpr1, kWholeRange,
                  ChartScene::Families::All, 1.0, UnitSystem::IP)
    ->Unit(benchmark::kMicrosecond);
// the Mollier h-x diagram, within the same 0.6 ms at scale 1
BENCHMARK_CAPTURE(BM_ChartIntoImage, mollier_whole_range_six_families_dpr1, kWholeRange,
                  ChartScene::Families::All, 1.0, UnitSystem::SI, ChartKind::Mollier)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartIntoImage, mollier_start_view_six_families_dpr1, kStartView,
                  ChartScene::Families::All, 1.0, UnitSystem::SI, ChartKind::Mollier)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartIntoImage, mollier_whole_range_six_families_ip_dpr1, kWholeRange,
                  ChartScene::Families::All, 1.0, UnitSystem::IP, ChartKind::Mollier)
    ->Unit(benchmark::kMicrosecond);
// the window's first picture: families T and RH only
BENCHMARK_CAPTURE(BM_ChartIntoImage, start_view_T_RH_dpr1, kStartView,
                  ChartScene::Families::Default, 1.0)
    ->Unit(benchmark::kMicrosecond);

// The window's first picture with nothing laid out yet: a new renderer each time, so every label
// is measured and drawn anew (Qt's fonts and glyphs stay warm, as after the window's own texts).
void BM_ChartFirstDrawing(benchmark::State& state, int zoom, ChartScene::Families f, qreal dpr) {
    EnsureQtApplication();
    ChartScene scene(zoom, f);
    RenderChartImage(dpr, [&](Canvas& c) { scene.Draw(c); });
    for (auto _ : state) {
        ChartRenderer renderer;
        QImage img = renderer.Render(dpr, [&](Canvas& c) { scene.Draw(c); });
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK_CAPTURE(BM_ChartFirstDrawing, start_view_T_RH_dpr1, kStartView,
                  ChartScene::Families::Default, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartFirstDrawing, whole_range_six_families_dpr1, kWholeRange,
                  ChartScene::Families::All, 1.0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
