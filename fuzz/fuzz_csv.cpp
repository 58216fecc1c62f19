// The CSV reader and the batch conversion on arbitrary bytes: records stay within their limit,
// fields tile the record, no row is lost, and every output row has the header's width.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cli/batch.h"
#include "core/csv_reader.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t kLimit = 64;  // small, so long records are reached

    std::istringstream in(bytes);
    CsvReader reader(in, kLimit);
    CsvRecord r;
    std::uint64_t records = 0, lastLine = 0;
    while (reader.Next(r)) {
        ++records;
        FUZZ_CHECK(r.data.size() <= kLimit);
        FUZZ_CHECK(r.line > lastLine);
        lastLine = r.line;
        std::size_t previous = 0;
        for (std::size_t end : r.ends) {
            FUZZ_CHECK(end >= previous && end <= r.data.size());
            previous = end;
        }
        FUZZ_CHECK(r.ends.empty() ? r.data.empty() : r.ends.back() == r.data.size());
        FUZZ_CHECK(r.error.empty() ? !r.ends.empty() : true);
        FUZZ_CHECK(records <= size + 1);
    }

    // The whole conversion: one output row per record after the header.
    std::istringstream batchIn(bytes);
    std::ostringstream out;
    BatchOptions o;
    o.columnA = "tdb";
    o.columnB = "rh";
    const BatchSummary s = RunBatch(batchIn, out, o);
    if (s.error.empty()) {
        std::istringstream written(out.str());
        CsvReader check(written);
        std::uint64_t rows = 0;
        std::size_t width = 0;
        while (check.Next(r)) {
            FUZZ_CHECK(r.error.empty());
            if (rows == 0) width = r.size();
            FUZZ_CHECK(r.size() == width);
            ++rows;
        }
        FUZZ_CHECK(rows == s.rows + 1);
        FUZZ_CHECK(s.bad <= s.rows);
    }
    return 0;
}
