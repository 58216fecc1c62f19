// "List" of the largest sensible table: RH over Tdb -40..70 and Twb 0..100, by 1.
#include <benchmark/benchmark.h>

#include "core/psy_tables.h"

namespace {
constexpr TableRequest kLargestRh{TableKind::RH, -40, 70, 0, 100, 1, 1};

void BM_ListTableCore(benchmark::State& state) {
    const TableRequest r{static_cast<TableKind>(state.range(0)), -40, 70, 0, 100, 1, 1};
    for (auto _ : state) {
        TableListing l = ListTable(r);
        benchmark::DoNotOptimize(l.table.cells.data());
    }
    state.SetItemsProcessed(state.iterations() * 111 * 101);
}
BENCHMARK(BM_ListTableCore)
    ->Arg(static_cast<int>(TableKind::Twb))
    ->Arg(static_cast<int>(TableKind::RH))
    ->Arg(static_cast<int>(TableKind::VPD))
    ->Unit(benchmark::kMillisecond);

// The largest grid "List" accepts: 999 x 999 values.
void BM_ListTableCoreLimit(benchmark::State& state) {
    const TableRequest r{TableKind::RH, -40, 958, -40, 958, 1, 1};
    for (auto _ : state) {
        TableListing l = ListTable(r);
        benchmark::DoNotOptimize(l.table.cells.data());
    }
}
BENCHMARK(BM_ListTableCoreLimit)->Iterations(2)->Unit(benchmark::kMillisecond);
}  // namespace

#if __has_include(<QWidget>)

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

#include "ui/tables_window.h"

namespace {
// Widgets need a QApplication, made before any benchmark can make a lesser one; it is
// never destroyed, so nothing of Qt runs after the end of main.
const bool kApplication = [] {
    if (QCoreApplication::instance()) return false;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "psy_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}();

void SetLimits(TablesWindow& w, const TableRequest& r) {
    const char* names[] = {"Edit_rh1tdb", "Edit_rh2tdb", "Edit_rh1twb", "Edit_rh2twb"};
    const std::int64_t values[] = {r.colLow, r.colHigh, r.rowLow, r.rowHigh};
    for (int i = 0; i < 4; ++i) {
        w.findChild<QLineEdit*>(names[i])->setText(QString::number(values[i]));
    }
    w.PrepareOpening(TablesWindow::kRh);
}

// state.range(0): 1 = from a cleared grid (new cells), 0 = over the same table (cells reused).
void BM_ListTableWindow(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("no QApplication");
        return;
    }
    TablesWindow w;
    SetLimits(w, kLargestRh);
    const bool clear = state.range(0) != 0;
    w.Btn_countClick();
    for (auto _ : state) {
        if (clear) {
            state.PauseTiming();
            w.Btn_clsClick();
            state.ResumeTiming();
        }
        w.Btn_countClick();
    }
    const auto* grid = w.findChild<QTableWidget*>("StringGrid_table");
    if (grid->columnCount() != 112 || grid->rowCount() != 102) state.SkipWithError("not listed");
}
BENCHMARK(BM_ListTableWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The largest grid "List" accepts, into a cleared window.
void BM_ListTableWindowLimit(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("no QApplication");
        return;
    }
    TablesWindow w;
    SetLimits(w, TableRequest{TableKind::RH, -40, 958, -40, 958, 1, 1});
    for (auto _ : state) {
        state.PauseTiming();
        w.Btn_clsClick();
        state.ResumeTiming();
        w.Btn_countClick();
    }
}
BENCHMARK(BM_ListTableWindowLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

#endif
