#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "core/ascii_text.h"
#include "core/column_texts.h"
#include "core/csv_fields.h"
#include "core/csv_reader.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/property_info.h"
#include "core/two_property_solver.h"

namespace {

// Rows in flight are bounded by bytes, so neither many jobs nor wide rows raise the memory: a
// chunk of rows, handed to one thread at a time, ends when its input and the text it becomes
// reach its share of kInFlightBytes, and the chunks held stay within kInFlightBytes together.
// A row's output is estimated as its input and kRowCellsBytes.
constexpr std::size_t kInFlightBytes = 8 * 1024 * 1024;
constexpr std::size_t kMinChunkBytes = 128 * 1024, kMaxChunkBytes = 1024 * 1024;
constexpr std::size_t kRowCellsBytes = 128;

// Rows of input in one buffer, and the text they become.
struct Chunk {
    std::string data;
    std::vector<std::size_t> ends;        // field ends in data
    std::vector<std::size_t> rowEnd;      // end of each row's fields in `ends`
    std::vector<std::string> readErrors;  // per row, empty when the row was read soundly
    std::string out;
    std::uint64_t bad = 0;

    // input, the fields' bookkeeping and the estimated output
    std::size_t Bytes() const {
        return 2 * data.size() + ends.size() * sizeof(std::size_t) +
               rowEnd.size() * (sizeof(std::size_t) + sizeof(std::string) + kRowCellsBytes);
    }
    // what its buffers hold, used or not
    std::size_t Held() const {
        return data.capacity() + out.capacity() +
               (ends.capacity() + rowEnd.capacity()) * sizeof(std::size_t) +
               readErrors.capacity() * sizeof(std::string);
    }
    void Clear() {
        data.clear();
        ends.clear();
        rowEnd.clear();
        readErrors.clear();
        out.clear();
        bad = 0;
    }
    void Add(const CsvRecord& r) {
        const std::size_t offset = data.size();
        data += r.data;
        for (std::size_t e : r.ends) ends.push_back(offset + e);
        rowEnd.push_back(ends.size());
        readErrors.push_back(r.error);
    }
    std::string_view Field(std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : ends[index - 1];
        return std::string_view(data).substr(begin, ends[index] - begin);
    }
};

struct Layout {
    std::size_t width = 0;  // fields of the header
    std::size_t columnA = 0, columnB = 0;
    UnitSystem unitsA = UnitSystem::SI, unitsB = UnitSystem::SI;  // what each column is in
};

// A value read in `units` as the SI value the solver takes; one past every float is left as
// it was typed, for the solver to refuse as out of range.
float SiValue(Property p, UnitSystem units, float typed) {
    return TypedPropertyValue(p, units, typed).value_or(typed);
}

std::optional<float> ReadValue(std::string_view name, std::string_view text, std::string& error) {
    if (text.empty()) {
        error = std::string(name) + " is empty";
        return std::nullopt;
    }
    const std::optional<float> v = ParseFloat(text);
    if (!v) error = std::string(name) + ": " + FloatConversionError(text);
    return v;
}

// The text of one row: input cells, then property cells, then the error.
void ConvertRow(const Chunk& c, std::size_t row, const Layout& layout, const BatchOptions& o,
                const RowSolver& solver, std::string& out, std::uint64_t& bad) {
    const std::size_t first = row == 0 ? 0 : c.rowEnd[row - 1];
    const std::size_t count = c.rowEnd[row] - first;
    std::string error = c.readErrors[row];
    if (error.empty() && count > layout.width) {
        error = "the row has " + std::to_string(count) + " fields where the header has " +
                std::to_string(layout.width);
    }
    const auto cell = [&](std::size_t i) {
        return i < count ? c.Field(first + i) : std::string_view();
    };
    for (std::size_t i = 0; i < layout.width; ++i) {
        AppendCsvField(out, cell(i));
        out.push_back(',');
    }
    bool solved = false;
    if (error.empty()) {
        const std::optional<float> va = ReadValue(o.columnA, cell(layout.columnA), error);
        const std::optional<float> vb =
            va ? ReadValue(o.columnB, cell(layout.columnB), error) : std::nullopt;
        if (va && vb) {
            // the digits typed are judged only where they are the digits of the SI value
            const bool siA = layout.unitsA == UnitSystem::SI, siB = layout.unitsB == UnitSystem::SI;
            const TwoPropertyOutcome s =
                solver.Solve(SiValue(o.a, layout.unitsA, *va), SiValue(o.b, layout.unitsB, *vb),
                             siA ? TypedDecimals(cell(layout.columnA)) : 0,
                             siB ? TypedDecimals(cell(layout.columnB)) : 0);
            if (s.kind == TwoPropertyOutcome::Kind::Solved) {
                AppendStateCells(out, s.state, o.units);
                solved = true;
            } else {
                error = WithTypedValues(s.message, {{o.a, *va, cell(layout.columnA)},
                                                    {o.b, *vb, cell(layout.columnB)}});
            }
        }
    }
    if (!solved) out.append(kPropertyCount, ',');
    if (!error.empty()) ++bad;
    AppendCsvField(out, error);
    out.push_back('\n');
}

void Convert(Chunk& c, const Layout& layout, const BatchOptions& o, const RowSolver& solver) {
    for (std::size_t row = 0; row < c.rowEnd.size(); ++row) {
        ConvertRow(c, row, layout, o, solver, c.out, c.bad);
    }
}

// The header cell that names the column (any case, blanks around, a unit the values are in);
// none, and why, when there is no such cell.
std::optional<std::size_t> FindColumn(const CsvRecord& header, const std::string& name, Property p,
                                      UnitSystem& units, std::string& error) {
    const std::string wanted = AsciiLower(name);
    for (std::size_t i = 0; i < header.size(); ++i) {
        const CsvColumnName c = ParseColumnName(header.field(i));
        if (c.name != wanted) continue;
        const std::string_view unit = InfoOf(p).unit;
        // a unit both systems share (%) leaves the column in the units of the run
        if (!c.unit.empty() && IsIpColumnUnit(p, c.unit)) {
            units = UnitSystem::IP;
        } else if (ColumnUnitFactor(c.name, c.unit) != 1.0f && c.unit != AsciiLower(unit)) {
            error = "the unit of column '" + std::string(header.field(i)) +
                    "' is not one vaporlyn-cli reads (" + std::string(unit) +
                    ") (IP: " + std::string(PropertyUnit(p, UnitSystem::IP)) + ")";
            return std::nullopt;
        } else if (!c.unit.empty() && PropertyUnit(p, UnitSystem::IP) != unit) {
            units = UnitSystem::SI;
        }
        return i;
    }
    error = "the header has no column " + name;
    return std::nullopt;
}

}  // namespace

RowSolver::RowSolver(const BatchOptions& o) : o_(o) {
    base_.Tdb = 20.0f;
    base_.RH = 50.0f;
    withTdb_ = (o.a == Property::Tdb) != (o.b == Property::Tdb) && InfoOf(o.a).input &&
               InfoOf(o.b).input && SetPatm(base_, o.patm) == Outcome::Accepted;
}

TwoPropertyOutcome RowSolver::Solve(float va, float vb, int typedA, int typedB) const {
    if (withTdb_) {
        TwoPropertyOutcome out;
        out.state = base_;
        const bool first = o_.a == Property::Tdb;
        if (SetTdb(out.state, first ? va : vb) == Outcome::Accepted &&
            SetProperty(out.state, first ? o_.b : o_.a, first ? vb : va) == Outcome::Accepted) {
            out.kind = TwoPropertyOutcome::Kind::Solved;
            return out;
        }
    }
    return SolveTwoProperties(o_.patm, o_.a, va, o_.b, vb, typedA, typedB);
}

void AppendStateCells(std::string& out, const AirState& s, UnitSystem u) {
    static const std::array<std::array<DecimalPattern, kPropertyCount>, 2> patterns = [] {
        std::array<std::array<DecimalPattern, kPropertyCount>, 2> p{};
        for (int i = 0; i < kPropertyCount; ++i) {
            const auto property = static_cast<Property>(i);
            p[0][i] = ReadPattern(PropertyPattern(property, UnitSystem::SI));
            p[1][i] = ReadPattern(PropertyPattern(property, UnitSystem::IP));
        }
        return p;
    }();
    std::array<double, kPropertyCount> values{};
    for (int i = 0; i < kPropertyCount; ++i)
        values[i] = ShownPropertyValue(s, static_cast<Property>(i), u);
    AppendFloats(out, patterns[u == UnitSystem::SI ? 0 : 1], values, ',');
}

bool IsIpColumnUnit(Property p, std::string_view unit) {
    const Quantity q = QuantityOf(p);
    if (PropertyUnit(p, UnitSystem::IP) == PropertyUnit(p, UnitSystem::SI)) return false;
    if (unit == AsciiLower(UnitText(q, UnitSystem::IP)) ||
        unit == AsciiLower(ShortUnitText(q, UnitSystem::IP)))
        return true;
    if (q == Quantity::Temperature) {
        for (std::string_view t : {"\xC2\xB0"
                                   "f",
                                   "degf", "deg f", "degrees f", "fahrenheit", "\xE2\x84\x89"}) {
            if (unit == t) return true;
        }
    }
    if (q == Quantity::HumidityRatio) return unit == "gr/lb da" || unit == "grains/lb";
    return false;
}

BatchSummary RunBatch(std::istream& in, std::ostream& out, const BatchOptions& o) {
    BatchSummary summary;
    CsvReader reader(in);
    CsvRecord record;
    // blank lines (a last one after the final line break too) are no rows
    const auto next = [&reader, &record] {
        while (reader.Next(record)) {
            if (!record.blank()) return true;
        }
        return false;
    };
    if (!next()) {
        summary.error = "the input is empty: a header row is needed";
        return summary;
    }
    if (!record.error.empty()) {
        summary.error = "the header row cannot be read: " + record.error;
        return summary;
    }
    Layout layout;
    layout.width = record.size();
    layout.unitsA = layout.unitsB = o.units;
    const std::optional<std::size_t> a =
        FindColumn(record, o.columnA, o.a, layout.unitsA, summary.error);
    if (!a) return summary;
    const std::optional<std::size_t> b =
        FindColumn(record, o.columnB, o.b, layout.unitsB, summary.error);
    if (!b) return summary;
    layout.columnA = *a;
    layout.columnB = *b;

    std::string header;
    for (std::size_t i = 0; i < record.size(); ++i) {
        AppendCsvField(header, record.field(i));
        header.push_back(',');
    }
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        header += InfoOf(p).caption;
        // the SI header stays as it always was; an IP one says what its numbers are
        if (o.units == UnitSystem::IP)
            header += " [" + std::string(ShortUnitText(QuantityOf(p), o.units)) + "]";
        header.push_back(',');
    }
    header += "error\n";
    out << header;

    // Chunks are converted by up to `jobs` threads and written in the order they were read; up
    // to two chunks a thread are held at once, within kInFlightBytes together. Written chunks
    // are used again, so their buffers are not allocated anew.
    struct Pending {
        std::unique_ptr<Chunk> chunk;
        std::future<void> done;
        std::size_t held;
    };
    const std::size_t jobs = std::max<std::size_t>(1, o.jobs);
    const std::size_t chunkBytes =
        std::clamp(kInFlightBytes / (2 * jobs), kMinChunkBytes, kMaxChunkBytes);
    const RowSolver solver(o);
    std::deque<Pending> pending;
    std::size_t held = 0;
    std::vector<std::unique_ptr<Chunk>> spare;
    const auto writeFront = [&] {
        auto& [chunk, done, bytes] = pending.front();
        done.get();
        held -= bytes;
        out.write(chunk->out.data(), static_cast<std::streamsize>(chunk->out.size()));
        summary.bad += chunk->bad;
        chunk->Clear();
        // a chunk grown past its share by a few very long rows is let go
        if (chunk->data.capacity() + chunk->out.capacity() <= 4 * chunkBytes) {
            spare.push_back(std::move(chunk));
        }
        pending.pop_front();
    };
    bool more = true;
    // an output that fails ends the run: no rows are converted for nowhere
    while (more && out) {
        std::unique_ptr<Chunk> chunk;
        if (spare.empty()) {
            chunk = std::make_unique<Chunk>();
        } else {
            chunk = std::move(spare.back());
            spare.pop_back();
        }
        while (chunk->Bytes() < chunkBytes) {
            if (!next()) {
                more = false;
                break;
            }
            chunk->Add(record);
        }
        if (chunk->rowEnd.empty()) break;
        summary.rows += chunk->rowEnd.size();
        // the output buffer is made here, by the reading thread, as its estimate says
        chunk->out.reserve(chunk->Bytes() - chunk->data.size());
        Chunk* raw = chunk.get();
        const auto launch = jobs > 1 ? std::launch::async : std::launch::deferred;
        const std::size_t bytes = chunk->Held();  // before a thread touches it
        held += bytes;
        pending.push_back(
            {std::move(chunk),
             std::async(launch, [raw, &layout, &o, &solver] { Convert(*raw, layout, o, solver); }),
             bytes});
        // room for the next chunk
        while (!pending.empty() &&
               (pending.size() >= 2 * jobs || held + chunkBytes > kInFlightBytes)) {
            writeFront();
        }
    }
    while (!pending.empty()) {
        if (out) {
            writeFront();
        } else {
            pending.pop_front();  // a running conversion is waited for, a deferred one dropped
        }
    }
    out.flush();
    return summary;
}
