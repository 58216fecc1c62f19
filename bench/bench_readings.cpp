/*
 * Times three jobs on a year of one-minute readings: reading its CSV text, summarising it, and
 * counting the readings inside a zone. The text is made once and kept in a function-local static,
 * and the parsed readings are kept the same way, so only the import timing pays for parsing.
 */
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/readings_year.h"
#include "core/readings_reader.h"
#include "core/readings_stats.h"

namespace {

const std::string& Year() {
    static const std::string text = YearOfMinuteReadings();
    return text;
}

// Import of a year of one-minute readings (525,600 rows) from memory.
void BM_ReadingsImportYear(benchmark::State& state) {
    const std::string& text = Year();
    for (auto _ : state) {
        std::istringstream in(text);
        Result<ReadingsImport> r = ReadReadings(in, 101.325f);
        // A failed read, or any row count other than 525,600, marks the run as an error instead of
        // reporting a time.
        if (!r.ok() || r.value().readings.size() != 525600) state.SkipWithError("not read");
        benchmark::DoNotOptimize(r);
    }
    // Throughput is counted as the whole text once per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadingsImportYear)->Unit(benchmark::kMillisecond);

const Readings& YearReadings() {
    static const Readings r = [] {
        std::istringstream in(Year());
        return ReadReadings(in, 101.325f).value().readings;
    }();
    return r;
}

void BM_ReadingsSummaryYear(benchmark::State& state) {
    const Readings& r = YearReadings();
    for (auto _ : state) benchmark::DoNotOptimize(Summarise(r, 0.0f));
}
BENCHMARK(BM_ReadingsSummaryYear)->Unit(benchmark::kMillisecond);

void BM_ReadingsZoneYear(benchmark::State& state) {
    const Readings& r = YearReadings();
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {18.0f, 28.0f};
    z[ZoneProperty::VPD] = {0.4f, 1.2f};
    for (auto _ : state) benchmark::DoNotOptimize(CountZone(r, z));
}
BENCHMARK(BM_ReadingsZoneYear)->Unit(benchmark::kMillisecond);

}  // namespace
