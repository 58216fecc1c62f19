/*
 * Builds and renders psychrometric tables, whose columns are dry bulbs and whose rows are RH, or
 * wet bulb for the RH table. ListTable checks a request's limits and steps and fills a PsyTable;
 * for the RH table it also stores each column's lowest wet bulb. PsyTable::at renders the header
 * and the cells. SI cells go through TableCellText, while IP cells take their Fahrenheit limits as
 * Celsius and are shown in IP units. WidthSamples collects the digit shapes of sample cells so a
 * caller can size columns, and LimitWarning checks a single entered limit.
 */
#include "core/psy_tables.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/number_format.h"
#include "core/property_equations.h"
#include "core/psy_property.h"

namespace {
constexpr std::string_view kNotAvailable = "N/A";

std::string CellText(std::string_view pattern, float v) {
    // A NaN or infinite result is shown as N/A instead of being formatted.
    if (!std::isfinite(v)) return std::string(kNotAvailable);
    return FormatFloat(pattern, v);
}

// The saturation pressure at T, the vapour pressure at RH R, then the dew point and the wet bulb
// at patm. The Twb, WBD and VPD cells all share this one chain.
DewAndWetBulb Chain(float T, float R, float patm) {
    const float pws = PsyProperty(Pws_T, T);
    return DewPointAndWetBulb(T, pws, PsyProperty(Pw_RH, pws, R), patm);
}

std::string WholeNumber(std::int64_t v) {
    return FormatFloat("###0.", static_cast<double>(v));
}

// A number's text with every decimal place of its pattern taken.
std::string AllDecimals(std::string text, int places) {
    if (text.empty() || text == kNotAvailable) return text;
    const std::size_t point = text.find('.');
    // shown is -1 when there is no point. For example, "12.5" with 2 places has shown 1 and gains
    // one '0'; "12" gains "." and then two zeros.
    const int shown = point == std::string::npos ? -1 : static_cast<int>(text.size() - point - 1);
    if (shown < 0) text += '.';
    for (int k = std::max(shown, 0); k < places; ++k) text += '0';
    return text;
}
// A degree F limit of an IP table as the degree C the calculations take.
float CelsiusOf(std::int64_t fahrenheit) {
    return static_cast<float>(CelsiusFromFahrenheit(static_cast<double>(fahrenheit)));
}

// A cell of an IP table: the dry bulb (and the wet bulb rows of the RH table) in degree F, the
// value worked out in SI and shown in IP (a wet-bulb depression as a difference, the VPD in psi).
std::string IpCellText(const PsyTable& t, int col, int row, float twbMin) {
    // IP limits are whole degrees F. The rows are converted only in the RH table, where they are
    // wet bulbs; RH rows are per cent and stay as they are.
    const float T = CelsiusOf(t.ColumnValue(col));
    const float R =
        t.kind == TableKind::RH ? CelsiusOf(t.RowValue(row)) : static_cast<float>(t.RowValue(row));
    const auto shown = [&t](Quantity q, float si) {
        if (!std::isfinite(si)) return std::string(kNotAvailable);
        return FormatShown(q, t.units, si);
    };
    switch (t.kind) {
        case TableKind::Twb:
            return shown(Quantity::Temperature, TableTwb(T, R, t.patm));
        case TableKind::WBD:
            return shown(Quantity::TemperatureDifference, TableWBD(T, R, t.patm));
        case TableKind::RH: {
            const std::optional<float> rh = TableRH(T, R, twbMin, t.patm);
            return rh ? shown(Quantity::Percent, *rh) : std::string(kNotAvailable);
        }
        // VPD leaves the switch and is handled after it, so every path returns.
        case TableKind::VPD:
            break;
    }
    return shown(Quantity::VapourPressure, TableVPD(T, R, t.patm));
}
}  // namespace

std::string_view TableRowName(TableKind kind) {
    return kind == TableKind::RH ? "Twb" : "RH";
}

std::string PsyTable::at(int col, int row) const {
    // Row 0 is the header row with an empty corner, and column 0 holds the row heads; both show
    // whole numbers.
    if (row == 0) return col == 0 ? std::string() : WholeNumber(ColumnValue(col));
    if (col == 0) return WholeNumber(RowValue(row));
    // twbMin starts at column 1, hence col - 1. It is filled only for RH tables, and other kinds
    // pass 0.
    const float min = kind == TableKind::RH ? twbMin[static_cast<std::size_t>(col - 1)] : 0.0f;
    if (units != UnitSystem::SI) return IpCellText(*this, col, row, min);
    return TableCellText(kind, static_cast<float>(ColumnValue(col)),
                         static_cast<float>(RowValue(row)), min, patm);
}

std::vector<std::string> PsyTable::WidthSamples() const {
    if (columns < 2 || rows < 2) return {};
    // VPD gets 3 decimals in SI (kPa) and 4 in IP (psi); every other kind gets 2, matching the
    // "###0.##" patterns.
    const int places = kind == TableKind::VPD ? (units == UnitSystem::SI ? 3 : 4) : 2;
    std::set<std::string> shapes;
    // Every digit becomes '0', so cells of the same width and layout collapse into one set entry.
    // For example, "23.45" and "18.02" both become "00.00".
    auto add = [&](std::string text) {
        for (char& c : text) {
            if (c >= '0' && c <= '9') c = '0';
        }
        shapes.insert(text);
    };
    auto addCell = [&](int col, int row) {
        const std::string text = at(col, row);
        add(text);
        add(AllDecimals(text, places));
    };
    for (int col : {1, columns - 1}) add(at(col, 0));
    // RH cells are only an RH within 0 to 100 or N/A, so fixed texts stand in for the cells.
    if (kind == TableKind::RH) {
        // an RH of 0 to 100 %, or none
        for (std::string_view text :
             {std::string_view("100"), std::string_view("00.00"), kNotAvailable})
            add(std::string(text));
        return {shapes.begin(), shapes.end()};
    }
    // Only the border cells are sampled: the first and last data rows of every column, then the
    // first and last columns of the rows between.
    for (int col = 1; col < columns; ++col) {
        addCell(col, 1);
        addCell(col, rows - 1);
    }
    for (int row = 2; row < rows - 1; ++row) {
        addCell(1, row);
        addCell(columns - 1, row);
    }
    return {shapes.begin(), shapes.end()};
}

float TableTwb(float T, float R, float patm) {
    return Chain(T, R, patm).Twb;
}

float TableWBD(float T, float R, float patm) {
    return T - TableTwb(T, R, patm);
}

float TableTwbMin(float T, float patm) {
    return TableTwb(T, psy::kDriestRH, patm);
}

std::optional<float> TableRH(float T, float R, float twbMin, float patm) {
    // The negated test also rejects a NaN. A wet bulb below the column's lowest or above the dry
    // bulb has no RH and is shown as N/A.
    if (!(R >= twbMin) || R > T) return std::nullopt;
    // Exactly at 101.325 kPa, mode 12 applies directly; at any other pressure, the
    // pressure-corrected inverse is used.
    if (patm == kSeaLevelPatm) return PsyProperty(RH_Twb, T, R);
    return RelativeHumidityFromWetBulb(T, PsyProperty(Pws_T, T), R, patm);
}

float TableVPD(float T, float R, float patm) {
    // Saturated rows return exactly 0 instead of the difference of two computed pressures.
    if (R == 100.0f) return 0.0f;
    const DewAndWetBulb c = Chain(T, R, patm);
    // The deficit is the saturation pressure at the wet bulb less that at the dew point, which is
    // the air's vapour pressure.
    const float atTwb = PsyProperty(Pws_T, c.Twb);
    const float atTdp = PsyProperty(Pws_T, c.Tdp);
    return atTwb - atTdp;
}

std::string TableCellText(TableKind kind, float T, float R, float twbMin, float patm) {
    switch (kind) {
        case TableKind::Twb:
            return CellText("###0.##", TableTwb(T, R, patm));
        case TableKind::WBD:
            return CellText("###0.##", TableWBD(T, R, patm));
        case TableKind::RH: {
            const std::optional<float> rh = TableRH(T, R, twbMin, patm);
            return rh ? CellText("###0.##", *rh) : std::string(kNotAvailable);
        }
        case TableKind::VPD:
            break;
    }
    return CellText("###0.###", TableVPD(T, R, patm));
}

std::optional<int> TableSpan(std::int64_t low, std::int64_t high, int step, std::int64_t max) {
    // Inverted limits and steps below 1 are refused.
    if (low > high || step < 1) return std::nullopt;
    // The difference of two 64-bit limits fits an unsigned 64-bit number.
    const std::uint64_t diff = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    const std::uint64_t steps = diff / static_cast<std::uint64_t>(step);
    // steps + 2 grid lines (the header and one past the last step) must not exceed max.
    if (steps > static_cast<std::uint64_t>(max) - 2) return std::nullopt;
    return static_cast<int>(steps) + 2;
}

TableListing ListTable(const TableRequest& r) {
    TableListing out;
    // The order of the limits is checked first so the message names the field; TableSpan would
    // refuse these too, but only with the size message.
    if (r.colLow > r.colHigh) {
        out.outcome = Outcome::Rejected;
        out.message = "Lower Limit of Tdb is greater than Upper Limit. Please reinput!!";
        return out;
    }
    if (r.rowLow > r.rowHigh) {
        out.outcome = Outcome::Rejected;
        out.message = "Lower Limit of " + std::string(TableRowName(r.kind)) +
                      " is greater than Upper Limit. Please reinput!!";
        return out;
    }
    const std::optional<int> cols = TableSpan(r.colLow, r.colHigh, r.colStep, kTableMaxColumns);
    const std::optional<int> rows = TableSpan(r.rowLow, r.rowHigh, r.rowStep, kTableMaxRows);
    if (!cols || !rows) {
        out.outcome = Outcome::Rejected;
        out.message = "Table is too large. Please reinput!!";
        return out;
    }

    out.outcome = Outcome::Accepted;
    PsyTable& t = out.table;
    t.kind = r.kind;
    t.columns = *cols;
    t.rows = *rows;
    t.colLow = r.colLow;
    t.rowLow = r.rowLow;
    t.colStep = r.colStep;
    t.rowStep = r.rowStep;
    t.patm = r.patm;
    t.units = r.units;
    if (r.kind == TableKind::RH) {
        // The lowest wet bulb of each data column is worked out once here in Celsius, so at() does
        // not rerun that chain for every cell.
        t.twbMin.resize(static_cast<std::size_t>(t.columns - 1));
        for (int i = 1; i < t.columns; ++i) {
            const float T = t.units == UnitSystem::SI ? static_cast<float>(t.ColumnValue(i))
                                                      : CelsiusOf(t.ColumnValue(i));
            t.twbMin[static_cast<std::size_t>(i - 1)] = TableTwbMin(T, t.patm);
        }
    }
    return out;
}

std::string LimitWarning(LimitQuantity q, float value, UnitSystem u) {
    // Truncation is toward zero, so 70.9 counts as 70 and passes, and -40.5 counts as -40 and
    // passes.
    const float n = std::trunc(value);
    const float low = q == LimitQuantity::RH ? 0.0f : -40.0f;  // -40 F is -40 C
    // In IP the upper limit is 70 degC expressed in degrees F.
    const float high = q == LimitQuantity::RH ? 100.0f
                       : u == UnitSystem::SI  ? 70.0f
                                              : static_cast<float>(FahrenheitFromCelsius(70.0));
    const std::string name = q == LimitQuantity::Tdb  ? "Tdb"
                             : q == LimitQuantity::RH ? "RH"
                                                      : "Twb";
    if (n > high) return name + " is too high. Please reinput!!";
    if (n < low) return name + " is too low. Please reinput!!";
    return {};
}
