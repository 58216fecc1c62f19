// The chart drawn into its picture; built only where the Qt canvas is linked in.
#if __has_include(<QImage>)

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include "chart/curve_builders.h"
#include "chart/psy_chart.h"
#include "chart/qt/chart_image.h"
#include "core/air_state.h"

namespace {

// Text drawing needs an application object; benchmarks have no main of their own.
void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "psy_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

void BM_PsyChartImage(benchmark::State& state) {
    EnsureGuiApplication();
    AirState s = StartState();
    ChartTable t;
    BuildRHCurves(t, s.Patm);
    BuildTLines(t);
    ChartView v;
    v.ZoomHalfWidth = static_cast<int>(state.range(0));
    ChartOptions o;
    o.centralize = true;
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    for (auto _ : state) {
        QImage img = RenderChartImage(1.0, [&](Canvas& c) { PsyChart(0, s, t, v, o, {}, c); });
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PsyChartImage)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
