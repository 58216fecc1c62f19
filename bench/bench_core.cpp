#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/air_state.h"
#include "core/psy_property.h"

namespace {

struct ModeArgs {
    unsigned mode;
    float x, y, z;
};

// Typical operands of each mode at the start state; mode 12 twice, for the fit (20 degC) and for
// the inversion of the chain below 10 degC.
const ModeArgs kModeArgs[] = {
    {Pws_T, 20.0f, 0.0f, 0.0f},       {Hfg_T, 20.0f, 0.0f, 0.0f},
    {Pw_RH, 2.3388f, 50.0f, 0.0f},    {Pw_AH, 101.325f, 0.007262f, 0.0f},
    {RH_Pw, 1.1694f, 2.3388f, 0.0f},  {DOS_Pw, 101.325f, 2.3388f, 1.1694f},
    {AH_Pw, 101.325f, 1.1694f, 0.0f}, {Tdp_Pw, 20.0f, 1.1694f, 0.0f},
    {H_AH, 20.0f, 0.007262f, 0.0f},   {SV_AH, 101.325f, 20.0f, 0.007262f},
    {Twb_Tdp, 20.0f, 9.147f, 0.0f},   {RH_Twb, 20.0f, 13.787f, 0.0f},
    {RH_Twb, 5.0f, 4.443f, 0.0f},     {Tdb_H_RH, 21.0f, 50.0f, 38.545f},
};

void BM_PsyProperty(benchmark::State& state) {
    const ModeArgs a = kModeArgs[state.range(0)];
    float x = a.x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(PsyProperty(a.mode, x, a.y, a.z, 101.325f));
    }
    state.SetLabel("mode " + std::to_string(a.mode) + " x=" + std::to_string(a.x));
}
BENCHMARK(BM_PsyProperty)->DenseRange(0, std::size(kModeArgs) - 1);

void BM_CompleteFromTdbRH(benchmark::State& state) {
    AirState s = StartState();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.RH);
        CompleteFromTdbRH(s);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_CompleteFromTdbRH);

// 1,024 states over -10..45 degC and 10..95 %: the time per state is the figure.
void BM_CompleteFromTdbRH_Sweep(benchmark::State& state) {
    std::vector<AirState> states;
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j) {
            AirState s = StartState();
            s.Tdb = static_cast<float>(-10.0 + 55.0 * i / 31.0);
            s.RH = static_cast<float>(10.0 + 85.0 * j / 31.0);
            states.push_back(s);
        }
    }
    for (auto _ : state) {
        for (AirState& s : states) {
            CompleteFromTdbRH(s);
            benchmark::DoNotOptimize(s);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(states.size()));
    state.counters["ns_per_state"] = benchmark::Counter(
        static_cast<double>(states.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompleteFromTdbRH_Sweep);

// The limits of every input property, as the hints and the operations read them.
void BM_LimitsOf(benchmark::State& state) {
    const AirState s = StartState();
    for (auto _ : state)
        for (int i = 0; i < kPropertyCount; ++i)
            benchmark::DoNotOptimize(LimitsOf(s, static_cast<Property>(i)));
}
BENCHMARK(BM_LimitsOf);

// One operation on a fresh copy of a state at tdb, alternating between two accepted values.
void RunSetAt(benchmark::State& state, float patm, Property p, float tdb, float v1, float v2) {
    AirState base = StartState();
    SetPatm(base, patm);
    SetTdb(base, tdb);
    bool flip = false;
    for (auto _ : state) {
        AirState s = base;
        benchmark::DoNotOptimize(SetProperty(s, p, flip ? v1 : v2));
        benchmark::DoNotOptimize(s);
        flip = !flip;
    }
}

void RunSet(benchmark::State& state, Property p, float tdb, float v1, float v2) {
    RunSetAt(state, 101.325f, p, tdb, v1, v2);
}

BENCHMARK_CAPTURE(RunSet, SetTdb, Property::Tdb, 20.0f, 25.0f, 30.0f);
BENCHMARK_CAPTURE(RunSet, SetRH, Property::RH, 20.0f, 60.0f, 40.0f);
BENCHMARK_CAPTURE(RunSet, SetTdp, Property::Tdp, 20.0f, 10.0f, 5.0f);
BENCHMARK_CAPTURE(RunSet, SetAH, Property::AH, 20.0f, 0.008f, 0.006f);
BENCHMARK_CAPTURE(RunSet, SetH, Property::H, 20.0f, 40.0f, 35.0f);
BENCHMARK_CAPTURE(RunSet, SetSV, Property::SV, 20.0f, 0.845f, 0.84f);
BENCHMARK_CAPTURE(RunSet, SetDOS, Property::DOS, 20.0f, 50.0f, 60.0f);
BENCHMARK_CAPTURE(RunSet, SetPw, Property::Pw, 20.0f, 1.2f, 1.0f);
// at 1500 m the wet bulb is shifted with the pressure: two ASHRAE wet bulbs per state
BENCHMARK_CAPTURE(RunSetAt, SetRH_1500m, 84.556f, Property::RH, 20.0f, 60.0f, 40.0f);

// A typed wet bulb at dry bulb tdb (degC) and altitude m (0 or 1500), alternating between the
// wet bulbs of RH 40 and 70 %: below 10 degC the RH comes from inverting the state chain.
void BM_SetTwb(benchmark::State& state) {
    const float tdb = static_cast<float>(state.range(0));
    AirState base = StartState();
    SetPatm(base, state.range(1) == 0 ? 101.325f : 84.556f);
    SetTdb(base, tdb);
    AirState wet = base;
    SetRH(wet, 40.0f);
    const float v1 = wet.Twb;
    SetRH(wet, 70.0f);
    const float v2 = wet.Twb;
    bool flip = false;
    for (auto _ : state) {
        AirState s = base;
        benchmark::DoNotOptimize(SetProperty(s, Property::Twb, flip ? v1 : v2));
        benchmark::DoNotOptimize(s);
        flip = !flip;
    }
}
BENCHMARK(BM_SetTwb)
    ->ArgNames({"tdb", "m"})
    ->ArgsProduct({{-40, -30, -10, -1, 1, 5, 9, 20}, {0}})
    ->ArgsProduct({{-10, 5, 20}, {1500}});

void BM_SetPatm(benchmark::State& state) {
    AirState s = StartState();
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SetPatm(s, flip ? 95.0f : 101.325f));
        benchmark::DoNotOptimize(s);
        flip = !flip;
    }
}
BENCHMARK(BM_SetPatm);

}  // namespace
