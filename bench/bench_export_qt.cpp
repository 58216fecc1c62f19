// Exports of the start chart, as "Export Chart..." writes them.
#include <benchmark/benchmark.h>

#include "bench/bench_chart_scene.h"
#include "bench/qt_application.h"
#include "chart/qt/chart_export.h"

namespace {

// The start chart: start state, half-width 10, Temp. and RH drawn.
template <typename Export>
void BM_Export(benchmark::State& state, Export write) {
    // The Qt application is made before the scene, so one exists when ChartPng, ChartSvg or
    // ChartPdf runs.
    EnsureQtApplication();
    ChartScene scene(kStartView, ChartScene::Families::Default);
    // Built once over the scene by reference; each round draws the whole chart again through it,
    // so the time covers drawing and encoding.
    const ChartDrawing draw = [&scene](Canvas& c) { scene.Draw(c); };
    for (auto _ : state) {
        const QByteArray bytes = write(draw);
        benchmark::DoNotOptimize(bytes.constData());
    }
}

// These wrappers fix ChartPng's first argument, so each takes only the drawing, as ChartSvg and
// ChartPdf do, and fits BM_Export's Export parameter.
QByteArray Png1(const ChartDrawing& d) {
    return ChartPng(1, d);
}
QByteArray Png2(const ChartDrawing& d) {
    return ChartPng(2, d);
}
QByteArray Png4(const ChartDrawing& d) {
    return ChartPng(4, d);
}

BENCHMARK_CAPTURE(BM_Export, png_1x, Png1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, png_2x, Png2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, png_4x, Png4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, svg, ChartSvg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, pdf, ChartPdf)->Unit(benchmark::kMillisecond);

}  // namespace
