// The one CSV reader and the batch conversion on arbitrary bytes: records stay within their
// limit, fields tile the record, a fault always has its words, a stopped reading reads no more,
// no row is lost, and every output row has the header's width.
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
    const char separator = reader.separator();
    FUZZ_CHECK(separator == ',' || separator == ';' || separator == '\t');
    CsvRecord r;
    std::uint64_t records = 0, lastLine = 0;
    // the first record as the readings import reads it: a fault there ends the reading
    bool more = reader.NextOrStop(r);
    const bool stopped = more && r.fault != CsvFault::None;
    for (; more; more = reader.Next(r)) {
        ++records;
        FUZZ_CHECK(r.fault == CsvFault::None ? r.error.empty() : !r.error.empty());
        FUZZ_CHECK(r.data.size() <= kLimit && r.ends.size() <= kLimit + 1);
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
        FUZZ_CHECK(!stopped || records == 1);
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
        CsvReader check(written, 4 * kCsvMaxRecordBytes, ',');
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
