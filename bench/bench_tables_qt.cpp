// The tables window listing the largest grid it accepts, its memory, and closing after it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QSlider>
#include <QTableView>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/qt_application.h"
#include "core/psy_tables.h"
#include "ui/tables_window.h"

namespace {
double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// Resident memory of this process in MB.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The limits of a sheet, both intervals 1; page is the sheet (TablesWindow::Page).
void SetLimits(TablesWindow& w, int page, const TableRequest& r) {
    static const char* const kNames[4][4] = {
        {"Edit_twb1tdb", "Edit_twb2tdb", "Edit_twb1rh", "Edit_twb2rh"},
        {"Edit_wbd1tdb", "Edit_wbd2tdb", "Edit_wbd1rh", "Edit_wbd2rh"},
        {"Edit_rh1tdb", "Edit_rh2tdb", "Edit_rh1twb", "Edit_rh2twb"},
        {"Edit_vpd1tdb", "Edit_vpd2tdb", "Edit_vpd1rh", "Edit_vpd2rh"}};
    const std::int64_t values[] = {r.colLow, r.colHigh, r.rowLow, r.rowHigh};
    for (int i = 0; i < 4; ++i)
        w.findChild<QLineEdit*>(kNames[page][i])->setText(QString::number(values[i]));
    static const char* const kSheets[4] = {"twb", "wbd", "rh", "vpd"};
    for (const char* bar : {"1", "2"})
        w.findChild<QSlider*>(QStringLiteral("Bar_%1%2step").arg(kSheets[page], bar))->setValue(1);
    w.PrepareOpening(page);
}

// "List" and the grid painted once, as the user sees it.
void ListShown(TablesWindow& w, QTableView& grid) {
    w.Btn_countClick();
    QApplication::processEvents();
    grid.viewport()->repaint();
}

bool Listed(const QTableView& grid, int columns, int rows) {
    return grid.model()->columnCount() + 1 == columns && grid.model()->rowCount() + 1 == rows;
}

// state.range(0): 1 = from a cleared grid, 0 = over the same table. The RH table of the
// whole range: 112 x 102.
void BM_ListTableWindow(benchmark::State& state) {
    EnsureQtApplication();
    TablesWindow w;
    w.show();
    auto& grid = *w.findChild<QTableView*>("StringGrid_table");
    SetLimits(w, TablesWindow::kRh, {TableKind::RH, -40, 70, 0, 100, 1, 1});
    const bool clear = state.range(0) != 0;
    ListShown(w, grid);
    for (auto _ : state) {
        if (clear) {
            state.PauseTiming();
            w.Btn_clsClick();
            state.ResumeTiming();
        }
        ListShown(w, grid);
    }
    if (!Listed(grid, 112, 102)) state.SkipWithError("not listed");
}
BENCHMARK(BM_ListTableWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The largest grid "List" accepts, into the cleared window shown; page is the sheet. The
// counters: resident memory the listed table adds, and what is left of it after "Clear".
void BM_ListTableWindowLimit(benchmark::State& state) {
    EnsureQtApplication();
    const int page = static_cast<int>(state.range(0));
    const auto kind = static_cast<TableKind>(page);
    TablesWindow w;
    w.show();
    auto& grid = *w.findChild<QTableView*>("StringGrid_table");
    SetLimits(w, page, {kind, -40, 958, -40, 958, 1, 1});
    QApplication::processEvents();
    grid.viewport()->repaint();
    const double before = ResidentMb();
    for (auto _ : state) {
        state.PauseTiming();
        w.Btn_clsClick();
        QApplication::processEvents();
        state.ResumeTiming();
        ListShown(w, grid);
    }
    if (!Listed(grid, 1000, 1000)) state.SkipWithError("not listed");
    state.counters["listed_MB"] = ResidentMb() - before;
    w.Btn_clsClick();
    QApplication::processEvents();
    state.counters["cleared_MB"] = ResidentMb() - before;
}
BENCHMARK(BM_ListTableWindowLimit)
    ->Arg(TablesWindow::kTwb)
    ->Arg(TablesWindow::kRh)
    ->Repetitions(10)
    ->ComputeStatistics("min", Min)
    ->Unit(benchmark::kMillisecond);

// Closing the window (as at the end of the program) with the largest grid listed.
void BM_CloseAfterLimit(benchmark::State& state) {
    EnsureQtApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<TablesWindow>();
        w->show();
        auto& grid = *w->findChild<QTableView*>("StringGrid_table");
        SetLimits(*w, TablesWindow::kTwb, {TableKind::Twb, -40, 958, -40, 958, 1, 1});
        ListShown(*w, grid);
        state.ResumeTiming();
        w.reset();
    }
}
BENCHMARK(BM_CloseAfterLimit)
    ->Iterations(20)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min)
    ->Unit(benchmark::kMillisecond);
}  // namespace
