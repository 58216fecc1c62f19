// "List" of the tables window without the window: the core listing and every cell's text.
#include <benchmark/benchmark.h>

#include "core/psy_tables.h"

namespace {

// Every cell's text of the whole-range tables, as Copy and Save as CSV read them.
void BM_TableTexts(benchmark::State& state) {
    const TableRequest r{static_cast<TableKind>(state.range(0)), -40, 70, 0, 100, 1, 1};
    for (auto _ : state) {
        const PsyTable t = ListTable(r).table;
        for (int i = 0; i < t.columns; ++i) {
            for (int j = 0; j < t.rows; ++j) benchmark::DoNotOptimize(t.at(i, j));
        }
    }
    state.SetItemsProcessed(state.iterations() * 112 * 102);
}
BENCHMARK(BM_TableTexts)
    ->Arg(static_cast<int>(TableKind::Twb))
    ->Arg(static_cast<int>(TableKind::RH))
    ->Arg(static_cast<int>(TableKind::VPD))
    ->Unit(benchmark::kMillisecond);

// Listing the largest grid: only the column values' lowest wet bulbs are worked out at once.
void BM_ListTableCoreLimit(benchmark::State& state) {
    const TableRequest r{static_cast<TableKind>(state.range(0)), -40, 958, -40, 958, 1, 1};
    for (auto _ : state) {
        TableListing l = ListTable(r);
        benchmark::DoNotOptimize(l.table.twbMin.data());
    }
}
BENCHMARK(BM_ListTableCoreLimit)
    ->Arg(static_cast<int>(TableKind::Twb))
    ->Arg(static_cast<int>(TableKind::RH))
    ->Unit(benchmark::kMicrosecond);
}  // namespace
