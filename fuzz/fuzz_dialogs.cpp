// The pressure dialog and the tables window: conversions and the OK check with any
// numbers and texts, and listings with any limits and intervals. No overflow, no
// non-finite value in a text, and no table beyond the 1000 x 1000 limit.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/pressure_units.h"
#include "core/psy_tables.h"
#include "fuzz_check.h"

namespace {

// Lowercases each byte through unsigned char, so tolower never sees a negative value, and then
// looks for "nan" or "inf" anywhere in the text, so a spelled-out NaN or infinity is caught in any
// letter case.
bool NamesNonFinite(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// Three sources with equal choice: raw 32 bits, which reach NaN, both infinities and subnormals; a
// value within ±20000; or any float the provider gives.
float AnyFloat(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
        case 1:
            return in.ConsumeFloatingPointInRange(-20000.0f, 20000.0f);
        default:
            return in.ConsumeFloatingPoint<float>();
    }
}

// Mostly numbers, sometimes anything.
std::string AnyText(FuzzedDataProvider& in) {
    // Half the time up to 32 arbitrary bytes. Otherwise a formatted float, which FuzzGeneral in
    // the format fuzzer requires to be empty for a non-finite value, so the empty-text path is
    // also reached from here.
    if (in.ConsumeBool()) return in.ConsumeRandomLengthString(32);
    return FormatGeneral(AnyFloat(in));
}

// A finite input gives a finite result or an infinity of the right sign, never NaN.
void CheckConversion(float x, float y) {
    // A NaN input may rightly give NaN, so only non-NaN inputs are held to a non-NaN result.
    if (std::isnan(x)) return;
    FUZZ_CHECK(!std::isnan(y));
}

void FuzzConversions(FuzzedDataProvider& in) {
    const float x = AnyFloat(in);
    CheckConversion(x, PsiFromKPa(x));
    CheckConversion(x, KPaFromPsi(x));
    CheckConversion(x, FtFromM(x));
    CheckConversion(x, MFromFt(x));
    // The elevation conversions give a value only within their range, and a finite one.
    if (const auto p = PressureFromElevation(x)) {
        FUZZ_CHECK(x >= kElevationLowest && x <= kElevationHighest);
        FUZZ_CHECK(*p > kPatmLow && *p <= kPatmHigh);
    }
    if (const auto z = ElevationFromPressure(x)) {
        FUZZ_CHECK(x > kPatmLow && x <= kElevationPressureHighest);
        FUZZ_CHECK(*z >= kElevationLowest && *z <= kElevationHighest);
    }
    // Subnormals lose digits on the way; the dialog never sees them.
    if (std::isfinite(x) && std::fabs(x) < 1e30f && std::fabs(x) > 1e-30f) {
        FUZZ_CHECK(std::fabs(KPaFromPsi(PsiFromKPa(x)) - x) <= std::fabs(x) * 1e-6f);
        FUZZ_CHECK(std::fabs(MFromFt(FtFromM(x)) - x) <= std::fabs(x) * 1e-6f);
    }
}

void FuzzPressureField(FuzzedDataProvider& in) {
    // Every stored field, including NaN and infinities, is drawn independently, as if the dialog
    // held stale or bad values when a field is left.
    PressureFields stored;
    stored.patm = AnyFloat(in);
    stored.psi = AnyFloat(in);
    stored.m = AnyFloat(in);
    stored.ft = AnyFloat(in);
    const auto field = static_cast<PressureField>(in.ConsumeIntegralInRange(0, 3));
    const std::string text = AnyText(in);
    const PressureExit out = LeavePressureField(stored, field, text);
    const bool parses = ParseFloat(text).has_value();
    // An empty text must do nothing. Any other text that ParseFloat refuses must be reported as
    // not a number, with a message for the user.
    if (text.empty()) FUZZ_CHECK(out.outcome == Outcome::Nothing);
    if (!text.empty() && !parses)
        FUZZ_CHECK(out.outcome == Outcome::NotANumber && !out.message.empty());
    // Everything below holds only for an accepted exit, which must come from parseable text and
    // carry no message.
    if (!out.accepted()) return;

    FUZZ_CHECK(parses && out.message.empty());
    // The metre and foot elevations are filled or left empty together.
    FUZZ_CHECK(out.values.m.has_value() == out.values.ft.has_value());
    for (int i = 0; i < kPressureFieldCount; ++i) {
        const auto f = static_cast<PressureField>(i);
        const std::optional<float> value = out.values.at(f);
        if (value) FUZZ_CHECK(std::isfinite(*value));
        const std::string& written = out.texts[static_cast<std::size_t>(i)];
        // The field being left is not written back, so its text slot stays empty.
        if (f == field) {
            FUZZ_CHECK(written.empty());
            continue;
        }
        // What the dialog writes, the dialog can read back; an elevation beyond its range is
        // left empty.
        FUZZ_CHECK(written.empty() == !value);
        if (!value) continue;
        FUZZ_CHECK(written.size() < 60 && !NamesNonFinite(written));
        FUZZ_CHECK(ParseFloat(written).has_value());
    }
    if (out.values.m) {
        FUZZ_CHECK(*out.values.m >= kElevationLowest && *out.values.m <= kElevationHighest);
    }
}

void FuzzApply(FuzzedDataProvider& in) {
    const std::string text = AnyText(in);
    const PressureCheck c = CheckAppliedPressure(text);
    FUZZ_CHECK(c.message.empty() == c.accepted());
    if (!ParseFloat(text)) FUZZ_CHECK(c.outcome == Outcome::NotANumber);
    if (c.accepted()) {
        FUZZ_CHECK(std::isfinite(c.value) && c.value > kPatmLow && c.value <= kPatmHigh);
    }
}

// A 128-bit type lets the difference of two arbitrary int64 values, plus 2, be computed without
// overflow. __extension__ keeps pedantic builds quiet about this compiler extension.
__extension__ typedef __int128 Int128;

// Columns or rows a request should give: the header plus every value not above high.
Int128 ExpectedSpan(std::int64_t low, std::int64_t high, int step) {
    // Counts the values low, low+step, ... not above high, plus one header. Example: low 0, high
    // 25, step 10 gives 25/10 + 2 = 4, a header plus 0, 10 and 20.
    return (static_cast<Int128>(high) - low) / step + 2;
}

struct Span {
    std::int64_t low = 0, high = 0;
    int step = 1;
};

// One dimension of a request: near the window's ranges, at the size limit, or anywhere
// in 64 bits. The bars run 1..10; other steps must not get through either.
Span AnySpan(FuzzedDataProvider& in) {
    Span d;
    // Half the time a valid step from 1 to 10. Otherwise any int, zero and negatives included.
    d.step = in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 10) : in.ConsumeIntegral<int>();
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            // Fully arbitrary ends, so low is often above high.
            d.low = in.ConsumeIntegral<std::int64_t>();
            d.high = in.ConsumeIntegral<std::int64_t>();
            break;
        case 1: {  // around the size limit
            // The number of values straddles 1000. An out-of-range step is replaced by 1 only for
            // computing high. Example: low 0, values 1000, step 10 gives high 9990 plus 0..9, and
            // ExpectedSpan is 1001, a header and 1000 values.
            d.low = in.ConsumeIntegralInRange<std::int64_t>(-1'000'000, 1'000'000);
            const std::int64_t values = in.ConsumeIntegralInRange<std::int64_t>(990, 1010);
            const std::int64_t step = d.step >= 1 && d.step <= 10 ? d.step : 1;
            d.high = d.low + (values - 1) * step + in.ConsumeIntegralInRange<std::int64_t>(0, 9);
            break;
        }
        default:
            // Ends near the window's usual ranges. High may fall up to 20 below low, so reversed
            // ranges also occur.
            d.low = in.ConsumeIntegralInRange<std::int64_t>(-60, 120);
            d.high = d.low + in.ConsumeIntegralInRange<std::int64_t>(-20, 120);
            break;
    }
    return d;
}

void FuzzListing(FuzzedDataProvider& in) {
    TableRequest r;
    r.kind = static_cast<TableKind>(in.ConsumeIntegralInRange(0, 3));
    const Span col = AnySpan(in);
    Span row = AnySpan(in);
    // Both at the size limit is a million cells: rare, or the small tables starve.
    const auto width = [](const Span& d) { return static_cast<Int128>(d.high) - d.low; };
    // When both dimensions are wide, the rows are cut to low..low+5 unless the next byte is zero,
    // which happens for 1 of 256 values.
    if (width(col) > 900 && width(row) > 900 && in.ConsumeIntegral<std::uint8_t>() != 0) {
        row.high = row.low + 5;
    }
    r.colLow = col.low, r.colHigh = col.high, r.colStep = col.step;
    r.rowLow = row.low, r.rowHigh = row.high, r.rowStep = row.step;

    const TableListing out = ListTable(r);
    FUZZ_CHECK(out.message.empty() == (out.accepted()));
    // A reversed column range must always be rejected.
    if (r.colLow > r.colHigh) FUZZ_CHECK(out.outcome == Outcome::Rejected);
    const bool steps_ok = r.colStep >= 1 && r.colStep <= 10 && r.rowStep >= 1 && r.rowStep <= 10;
    // Valid steps, ordered ends, and spans within both limits must be accepted.
    if (steps_ok && r.colLow <= r.colHigh && r.rowLow <= r.rowHigh &&
        ExpectedSpan(r.colLow, r.colHigh, r.colStep) <= kTableMaxColumns &&
        ExpectedSpan(r.rowLow, r.rowHigh, r.rowStep) <= kTableMaxRows) {
        FUZZ_CHECK(out.accepted());
    }
    if (!out.accepted()) {
        // A rejected request leaves an empty table.
        FUZZ_CHECK(out.table.columns == 0 && out.table.rows == 0);
        return;
    }

    const PsyTable& t = out.table;
    FUZZ_CHECK(r.colStep >= 1 && r.rowStep >= 1);
    FUZZ_CHECK(t.columns >= 2 && t.rows >= 2);
    // The limits count values. The table also holds one header, hence the +1.
    FUZZ_CHECK(t.columns <= kTableMaxColumns + 1 && t.rows <= kTableMaxRows + 1);
    FUZZ_CHECK(ExpectedSpan(r.colLow, r.colHigh, r.colStep) == t.columns);
    FUZZ_CHECK(ExpectedSpan(r.rowLow, r.rowHigh, r.rowStep) == t.rows);
    // Only RH tables keep a minimum Twb, one for each value column.
    FUZZ_CHECK(t.twbMin.size() ==
               (r.kind == TableKind::RH ? static_cast<std::size_t>(t.columns - 1) : 0u));
    FUZZ_CHECK(t.at(0, 0).empty());
    // The header cells show the first column and row values with no decimals.
    FUZZ_CHECK(t.at(1, 0) == FormatFloat("###0.", static_cast<double>(r.colLow)));
    FUZZ_CHECK(t.at(0, 1) == FormatFloat("###0.", static_cast<double>(r.rowLow)));
    // Every cell except the empty top-left corner must be non-empty, short and free of non-finite
    // text.
    for (int j = 0; j < t.rows; ++j) {
        for (int i = 0; i < t.columns; ++i) {
            if (i == 0 && j == 0) continue;
            const std::string cell = t.at(i, j);
            FUZZ_CHECK(!cell.empty() && cell.size() < 64 && !NamesNonFinite(cell));
        }
    }
}

void FuzzCells(FuzzedDataProvider& in) {
    const auto kind = static_cast<TableKind>(in.ConsumeIntegralInRange(0, 3));
    const float T = AnyFloat(in);
    const float R = AnyFloat(in);
    // twbMin is either the table's own value for T or arbitrary, so cells are also built from
    // inconsistent inputs.
    const float twbMin = in.ConsumeBool() ? TableTwbMin(T) : AnyFloat(in);
    const std::string cell = TableCellText(kind, T, R, twbMin);
    FUZZ_CHECK(!cell.empty() && cell.size() < 64 && !NamesNonFinite(cell));
    const auto q = static_cast<LimitQuantity>(in.ConsumeIntegralInRange(0, 2));
    // Any quantity and any value, NaN included, may be passed; only the length of the warning is
    // bounded.
    const std::string warning = LimitWarning(q, AnyFloat(in));
    FUZZ_CHECK(warning.size() < 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The first choice picks one of five checks, and the remaining bytes feed only that check.
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            FuzzConversions(in);
            break;
        case 1:
            FuzzPressureField(in);
            break;
        case 2:
            FuzzApply(in);
            break;
        case 3:
            FuzzListing(in);
            break;
        default:
            FuzzCells(in);
            break;
    }
    return 0;
}
