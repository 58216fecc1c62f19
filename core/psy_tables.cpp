#include "core/psy_tables.h"

#include <cmath>

#include "core/number_format.h"
#include "core/psy_property.h"

namespace {
constexpr std::string_view kNotAvailable = "N/A";

std::string CellText(std::string_view pattern, float v) {
    if (!std::isfinite(v)) return std::string(kNotAvailable);
    return FormatFloat(pattern, v);
}

DewAndWetBulb Chain(float T, float R) {
    const float pws = PsyProperty(Pws_T, T);
    return DewPointAndWetBulb(T, pws, PsyProperty(Pw_RH, pws, R));
}

std::string_view RowName(TableKind k) {
    return k == TableKind::RH ? "Twb" : "RH";
}
}  // namespace

float TableTwb(float T, float R) {
    return Chain(T, R).Twb;
}

float TableWBD(float T, float R) {
    return T - TableTwb(T, R);
}

float TableTwbMin(float T) {
    return TableTwb(T, 0.01f);
}

std::optional<float> TableRH(float T, float R, float twbMin) {
    if (!(R >= twbMin) || R > T) return std::nullopt;
    return PsyProperty(RH_Twb, T, R);
}

float TableVPD(float T, float R) {
    if (R == 100.0f) return 0.0f;
    const DewAndWetBulb c = Chain(T, R);
    const float atTwb = PsyProperty(Pws_T, c.Twb);
    const float atTdp = PsyProperty(Pws_T, c.Tdp);
    return atTwb - atTdp;
}

std::string TableCellText(TableKind kind, float T, float R, float twbMin) {
    switch (kind) {
        case TableKind::Twb:
            return CellText("###0.##", TableTwb(T, R));
        case TableKind::WBD:
            return CellText("###0.##", TableWBD(T, R));
        case TableKind::RH: {
            const std::optional<float> rh = TableRH(T, R, twbMin);
            return rh ? CellText("###0.##", *rh) : std::string(kNotAvailable);
        }
        case TableKind::VPD:
            break;
    }
    return CellText("###0.###", TableVPD(T, R));
}

std::optional<int> TableSpan(std::int64_t low, std::int64_t high, int step, std::int64_t max) {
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
    if (r.colLow > r.colHigh) {
        out.kind = TableListing::Kind::ColumnsReversed;
        out.message = "Lower Limit of Tdb is greater than Upper Limit. Please reinput!!";
        return out;
    }
    if (r.rowLow > r.rowHigh) {
        out.kind = TableListing::Kind::RowsReversed;
        out.message = "Lower Limit of " + std::string(RowName(r.kind)) +
                      " is greater than Upper Limit. Please reinput!!";
        return out;
    }
    const std::optional<int> cols = TableSpan(r.colLow, r.colHigh, r.colStep, kTableMaxColumns);
    const std::optional<int> rows = TableSpan(r.rowLow, r.rowHigh, r.rowStep, kTableMaxRows);
    if (!cols || !rows) {
        out.kind = TableListing::Kind::TooLarge;
        out.message = "Table is too large. Please reinput!!";
        return out;
    }

    PsyTable& t = out.table;
    t.columns = *cols;
    t.rows = *rows;
    t.cells.assign(static_cast<std::size_t>(t.columns) * static_cast<std::size_t>(t.rows), {});
    auto cell = [&t](int i, int j) -> std::string& {
        return t.cells[static_cast<std::size_t>(j) * static_cast<std::size_t>(t.columns) +
                       static_cast<std::size_t>(i)];
    };
    // Values by index, so no step can overflow past the upper limit.
    for (int j = 1; j < t.rows; ++j) {
        cell(0, j) =
            FormatFloat("###0.", static_cast<double>(r.rowLow + (j - 1) * std::int64_t{r.rowStep}));
    }
    for (int i = 1; i < t.columns; ++i) {
        const std::int64_t colValue = r.colLow + (i - 1) * std::int64_t{r.colStep};
        cell(i, 0) = FormatFloat("###0.", static_cast<double>(colValue));
        const auto T = static_cast<float>(colValue);
        const float twbMin = r.kind == TableKind::RH ? TableTwbMin(T) : 0.0f;
        for (int j = 1; j < t.rows; ++j) {
            const auto R = static_cast<float>(r.rowLow + (j - 1) * std::int64_t{r.rowStep});
            cell(i, j) = TableCellText(r.kind, T, R, twbMin);
        }
    }
    return out;
}

std::string LimitWarning(LimitQuantity q, float value) {
    const float n = std::trunc(value);
    const float low = q == LimitQuantity::RH ? 0.0f : -40.0f;
    const float high = q == LimitQuantity::RH ? 100.0f : 70.0f;
    const std::string name = q == LimitQuantity::Tdb  ? "Tdb"
                             : q == LimitQuantity::RH ? "RH"
                                                      : "Twb";
    if (n > high) return name + " is too high. Please reinput!!";
    if (n < low) return name + " is too low. Please reinput!!";
    return {};
}
