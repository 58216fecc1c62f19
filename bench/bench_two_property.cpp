#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "core/number_format.h"
#include "core/property_info.h"
#include "core/two_property_solver.h"

namespace {

struct PairCase {
    Property a;
    float va;
    Property b;
    float vb;
};

// A sling psychrometer, a logger, a design sheet, the dry bulb given, and a near-parallel pair.
const PairCase kPairs[] = {
    {Property::Twb, 13.79f, Property::RH, 50.0f},   {Property::Tdp, 9.15f, Property::RH, 50.0f},
    {Property::H, 38.545f, Property::RH, 50.0f},    {Property::Twb, 13.79f, Property::Tdp, 9.15f},
    {Property::AH, 0.0073f, Property::SV, 0.8402f}, {Property::Tdb, 20.0f, Property::RH, 50.0f},
    {Property::Twb, 20.0f, Property::H, 57.4f},
};

void BM_SolveTwoProperties(benchmark::State& state) {
    const PairCase& c = kPairs[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveTwoProperties(101.325f, c.a, c.va, c.b, c.vb));
    }
    state.SetLabel(std::string(InfoOf(c.a).caption) + "+" + std::string(InfoOf(c.b).caption));
}
BENCHMARK(BM_SolveTwoProperties)->DenseRange(0, std::size(kPairs) - 1);

// The same properties at 1500 m, where every wet bulb is shifted with the pressure: the values
// shown for 20 degC / 50 % there.
void BM_SolveTwoProperties_1500m(benchmark::State& state) {
    const PairCase& c = kPairs[state.range(0)];
    AirState s = StartState();
    SetPatm(s, 84.556f);
    SetTdb(s, 20.0f);
    SetRH(s, 50.0f);
    auto shown = [&](Property p) {
        return std::stof(FormatFloat(InfoOf(p).pattern, ShownValue(s, p)));
    };
    const float va = shown(c.a), vb = shown(c.b);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveTwoProperties(84.556f, c.a, va, c.b, vb));
    }
    state.SetLabel(std::string(InfoOf(c.a).caption) + "+" + std::string(InfoOf(c.b).caption));
}
BENCHMARK(BM_SolveTwoProperties_1500m)->DenseRange(0, std::size(kPairs) - 1);

}  // namespace
