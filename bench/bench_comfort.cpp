#include <benchmark/benchmark.h>

#include "core/comfort_pmv.h"
#include "core/comfort_zone.h"

namespace {

// One vote: the status bar's work at each new state.
void BM_PredictedVote(benchmark::State& state) {
    const ComfortConditions c;
    for (auto _ : state) benchmark::DoNotOptimize(PredictedVote(24.0, 1.5, c).ok());
}
BENCHMARK(BM_PredictedVote);

// The whole outline: a drawing after new conditions or a new pressure.
void BM_ComfortZone(benchmark::State& state) {
    const ComfortConditions c;
    for (auto _ : state) benchmark::DoNotOptimize(ComfortZone(c, 101.325).ok());
}
BENCHMARK(BM_ComfortZone)->Unit(benchmark::kMillisecond);

}  // namespace
