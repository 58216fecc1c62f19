// Exports of the start chart, as "Export Chart..." writes them; built only with the Qt canvas.
#if __has_include(<QImage>)

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench/bench_chart_scene.h"
#include "chart/qt/chart_export.h"

namespace {

// Makes one QGuiApplication for the whole process, and returns at once if any application already
// exists. It picks the offscreen platform only when QT_QPA_PLATFORM is unset or empty, so the
// benchmark runs without a display.
void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // argc, argv and the application are static, because Qt keeps references to argc and argv for
    // as long as the application lives, and the application must outlive this call.
    static int argc = 1;
    static char name[] = "psy_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// The start chart: start state, half-width 10, Temp. and RH drawn.
template <typename Export>
void BM_Export(benchmark::State& state, Export write) {
    EnsureApplication();
    ChartScene scene(kStartView, ChartScene::Families::Default);
    // The drawing holds the scene by reference, so each round redraws the same start chart before
    // it is encoded.
    const ChartDrawing draw = [&scene](Canvas& c) { scene.Draw(c); };
    for (auto _ : state) {
        const QByteArray bytes = write(draw);
        benchmark::DoNotOptimize(bytes.constData());
    }
}

// These fix ChartPng's first argument at 1, 2 and 4, as the png_1x, png_2x and png_4x names show,
// so that each fits BM_Export like ChartSvg and ChartPdf.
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

#endif
