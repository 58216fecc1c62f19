#include <benchmark/benchmark.h>

#include "bench/bench_chart_scene.h"
#include "chart/curve_builders.h"
#include "chart/recording_canvas.h"

namespace {

// One whole drawing with the State overlay, view tables included, onto the recording canvas (no
// pixels).
void BM_ChartOntoRecordingCanvas(benchmark::State& state, int zoom, ChartScene::Families f,
                                 UnitSystem units = UnitSystem::SI,
                                 ChartKind kind = ChartKind::Psychrometric) {
    ChartScene scene(zoom, f, kind);
    scene.o.units = units;
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.Reset();
        benchmark::DoNotOptimize(scene.Draw(canvas));
    }
    state.counters["calls"] = static_cast<double>(canvas.calls().size());
}
BENCHMARK_CAPTURE(BM_ChartOntoRecordingCanvas, start_view_six_families, kStartView,
                  ChartScene::Families::All)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartOntoRecordingCanvas, whole_range_six_families, kWholeRange,
                  ChartScene::Families::All)
    ->Unit(benchmark::kMicrosecond);
// The same drawings with the inch-pound lines and labels (chart/ip_grid), to set beside the SI
// ones.
BENCHMARK_CAPTURE(BM_ChartOntoRecordingCanvas, start_view_six_families_ip, kStartView,
                  ChartScene::Families::All, UnitSystem::IP)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartOntoRecordingCanvas, whole_range_six_families_ip, kWholeRange,
                  ChartScene::Families::All, UnitSystem::IP)
    ->Unit(benchmark::kMicrosecond);
// The same on the Mollier h-x diagram.
BENCHMARK_CAPTURE(BM_ChartOntoRecordingCanvas, mollier_start_view_six_families, kStartView,
                  ChartScene::Families::All, UnitSystem::SI, ChartKind::Mollier)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartOntoRecordingCanvas, mollier_whole_range_six_families, kWholeRange,
                  ChartScene::Families::All, UnitSystem::SI, ChartKind::Mollier)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChartOntoRecordingCanvas, mollier_whole_range_six_families_ip, kWholeRange,
                  ChartScene::Families::All, UnitSystem::IP, ChartKind::Mollier)
    ->Unit(benchmark::kMicrosecond);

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
