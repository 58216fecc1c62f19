#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <thread>

#include "cli/batch.h"
#include "core/air_state.h"
#include "core/two_property_solver.h"

namespace {

// A CSV of readings made as it is read, so no file of any size is held: n, tdb, rh.
class GeneratedCsv : public std::streambuf {
  public:
    explicit GeneratedCsv(long rows) : rows_(rows) { Refill(); }

  private:
    int_type underflow() override {
        if (gptr() == egptr() && !Refill()) return traits_type::eof();
        return traits_type::to_int_type(*gptr());
    }
    bool Refill() {
        line_.clear();
        if (next_ == 0) line_ = "n,tdb,rh\n";
        for (int k = 0; k < 256 && next_ < rows_; ++k, ++next_) {
            line_ += std::to_string(next_);
            line_ += ',';
            line_ += std::to_string(-400 + next_ % 1101);
            line_.insert(line_.size() - 1, ".");  // tenths of a degree
            line_ += ',';
            line_ += std::to_string(next_ % 101);
            line_ += '\n';
        }
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return !line_.empty();
    }
    long rows_, next_ = 0;
    std::string line_;
};

class NullBuffer : public std::streambuf {
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Rows per second of the whole conversion: read, solve, format, write; one thread or every core.
void BM_Batch(benchmark::State& state) {
    const long rows = 200000;
    const BatchOptions o{"tdb",        "rh",     Property::Tdb,
                         Property::RH, 101.325f, static_cast<unsigned>(state.range(0))};
    for (auto _ : state) {
        GeneratedCsv source(rows);
        std::istream in(&source);
        NullBuffer sink;
        std::ostream out(&sink);
        benchmark::DoNotOptimize(RunBatch(in, out, o));
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetLabel(std::to_string(o.jobs) + " threads");
}
BENCHMARK(BM_Batch)
    ->Arg(1)
    ->Arg(std::max(1u, std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The two parts of a row's work, as the batch does them.
void BM_BatchRowSolve(benchmark::State& state) {
    const RowSolver solver(BatchOptions{"tdb", "rh", Property::Tdb, Property::RH, 101.325f, 1});
    float t = -40.0f;
    for (auto _ : state) {
        t = t >= 70.0f ? -40.0f : t + 0.1f;
        benchmark::DoNotOptimize(solver.Solve(t, 50.0f));
    }
}
BENCHMARK(BM_BatchRowSolve);

void BM_BatchRowFormat(benchmark::State& state) {
    AirState s = StartState();
    std::string row;
    for (auto _ : state) {
        s.Tdb = s.Tdb >= 70.0f ? -40.0f : s.Tdb + 0.1f;
        row.clear();
        AppendStateCells(row, s);
        benchmark::DoNotOptimize(row.data());
    }
}
BENCHMARK(BM_BatchRowFormat);

}  // namespace
