// A year of one-minute readings in the time view: opening it, and a new time chosen.
#include <benchmark/benchmark.h>

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPixmap>
#include <sstream>

#include "bench/qt_application.h"
#include "bench/readings_year.h"
#include "core/readings_range.h"
#include "core/readings_reader.h"
#include "core/readings_stats.h"
#include "ui/readings_time_view.h"

namespace {

const Readings& Year() {
    static const Readings r = [] {
        std::istringstream in(YearOfMinuteReadings());
        return ReadReadings(in, 101.325f).value().readings;
    }();
    return r;
}

ZoneLimits Zone() {
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {18.0f, 28.0f};
    z[ZoneProperty::RH] = {50.0f, 85.0f};
    z[ZoneProperty::VPD] = {0.4f, 1.2f};
    return z;
}

// The view as a user sees it: shown at its usual size, so the lines are thinned to its plot's
// pixel columns.
ReadingsTimeView& View() {
    EnsureQtApplication();
    static ReadingsTimeView* view = [] {
        auto* v = new ReadingsTimeView;
        v->SetZone(Zone());
        v->show();
        QApplication::processEvents();
        return v;
    }();
    return *view;
}

// 525,600 readings into the view: time order, the four values of each, the whole year drawn.
void BM_TimeViewOpenYear(benchmark::State& state) {
    const Readings& r = Year();
    ReadingsTimeView& view = View();
    for (auto _ : state) view.SetReadings(&r, 0.0f);
    state.counters["points"] = view.PointsDrawn(0);
}
BENCHMARK(BM_TimeViewOpenYear)->Unit(benchmark::kMillisecond);

// A new time each round (a week, a month or 360 days, moved by a day), the lines thinned again;
// with `paint`, the plot also painted into a picture as the screen would show it.
void BM_TimeViewNewRange(benchmark::State& state, std::int64_t days, bool paint) {
    const Readings& r = Year();
    ReadingsTimeView& view = View();
    view.SetReadings(&r, 0.0f);
    const TimeRange whole = *view.Whole();
    auto* plot = view.findChild<QChartView*>();
    std::int64_t round = 0;
    for (auto _ : state) {
        const std::int64_t from = whole.from + (round++ % 5) * 86400;
        view.ShowRange({from, from + days * 86400});
        if (paint) {
            const QPixmap picture = plot->grab();
            benchmark::DoNotOptimize(picture.cacheKey());
        }
    }
    state.counters["points"] = view.PointsDrawn(0);
}
BENCHMARK_CAPTURE(BM_TimeViewNewRange, week, 7, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimeViewNewRange, month, 30, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimeViewNewRange, year, 360, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimeViewNewRange, month_painted, 30, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimeViewNewRange, year_painted, 360, true)->Unit(benchmark::kMillisecond);

// What follows a new time outside the view: the readings of a month kept apart, their
// statistics and zone hours (the Readings window and the chart take them).
void BM_ReadingsOfAMonthWithStatistics(benchmark::State& state) {
    const Readings& r = Year();
    const TimeRange whole = *WholeRange(r);
    const ZoneLimits z = Zone();
    std::int64_t round = 0;
    for (auto _ : state) {
        const std::int64_t from = whole.from + (round++ % 300) * 86400;
        const Readings month = ReadingsInRange(r, {from, from + 30 * 86400});
        benchmark::DoNotOptimize(Summarise(month, 0.0f).count);
        benchmark::DoNotOptimize(CountZone(month, z).inside);
    }
}
BENCHMARK(BM_ReadingsOfAMonthWithStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What the thinning saves: one line through every reading of the time (a month: 43,200 points),
// set and painted in a plot of the view's size.
void BM_UnthinnedLinePainted(benchmark::State& state, std::int64_t days) {
    EnsureQtApplication();
    const Readings& r = Year();
    const TimeOrder order = TimeOrderOf(r);
    auto* line = new QLineSeries;
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->addSeries(line);
    chart->createDefaultAxes();
    QChartView view(chart);
    view.resize(900, 420);
    view.show();
    QApplication::processEvents();
    std::int64_t round = 0;
    for (auto _ : state) {
        const std::int64_t from = order.time.front() + (round++ % 5) * 86400;
        const auto [first, last] = SpanIn(order.time, {from, from + days * 86400});
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(last - first));
        for (std::size_t i = first; i < last; ++i)
            points.append(QPointF(static_cast<double>(order.time[i]), r.tdb[order.index[i]]));
        line->replace(points);
        chart->axes(Qt::Horizontal)
            .front()
            ->setRange(static_cast<double>(from), static_cast<double>(from + days * 86400));
        const QPixmap picture = view.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK_CAPTURE(BM_UnthinnedLinePainted, month, 30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UnthinnedLinePainted, year, 360)->Unit(benchmark::kMillisecond);

}  // namespace
