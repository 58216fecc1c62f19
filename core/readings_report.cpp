/*
 * Gives each reading and zone property its name, unit and display text, and lays a readings
 * summary out as a grid of text rows. Two parallel tables are indexed by ReadingProperty: one
 * holds name, SI unit and number pattern, the other the Quantity. Zone properties are mapped onto
 * reading properties, so a zone limit is written exactly as the reading value it bounds. Outside
 * SI the unit text and pattern come from the quantity and the value is converted before
 * formatting. ReadingsReportRows builds rows of varying width, and JoinReportRows passes them to
 * the shared grid writer.
 */
#include "core/readings_report.h"

#include <array>

#include "core/grid_text.h"
#include "core/number_format.h"
#include "core/reading_time.h"

namespace {

// The pattern is a FormatFloat pattern, and its digits after the '.' also give
// ZonePropertyDecimals.
struct PropertyText {
    std::string_view name, unit, pattern;
};
// Indexed by the numeric value of ReadingProperty, so the entries must follow the enum's order,
// which is also the order ValuesOf fills values in.
constexpr std::array<PropertyText, kReadingPropertyCount> kProperties{{
    {"Tdb", "degree C", "###0.##"},
    {"RH", "%", "##0.##"},
    {"Twb", "degree C", "###0.##"},
    {"Tdp", "degree C", "###0.##"},
    {"AH", "kg/kg DA", "###0.####"},
    {"H", "kJ/kg DA", "###0.###"},
    {"VPD", "kPa", "##0.###"},
}};
// Zone property k is shown, formatted and measured as the reading property in slot k, so this
// order must follow ZoneProperty's.
constexpr std::array<ReadingProperty, kZonePropertyCount> kZoneAsReading{
    ReadingProperty::Tdb, ReadingProperty::RH, ReadingProperty::AH, ReadingProperty::VPD,
    ReadingProperty::H};

const PropertyText& TextOf(ReadingProperty p) {
    return kProperties[static_cast<std::size_t>(p)];
}

// An unset limit gives an empty cell; a set one is formatted like the reading property it maps to.
std::string Limit(ZoneProperty p, const std::optional<float>& v, UnitSystem u) {
    return v ? FormatReadingValue(kZoneAsReading[static_cast<std::size_t>(p)], *v, u) : "";
}

// Parallel to kProperties; it selects the unit text, conversion and pattern used outside SI.
constexpr std::array<Quantity, kReadingPropertyCount> kQuantities{
    Quantity::Temperature,   Quantity::Percent,  Quantity::Temperature,   Quantity::Temperature,
    Quantity::HumidityRatio, Quantity::Enthalpy, Quantity::VapourPressure};

}  // namespace

std::string_view ReadingPropertyName(ReadingProperty p) {
    return TextOf(p).name;
}

std::string_view ReadingPropertyUnit(ReadingProperty p) {
    return TextOf(p).unit;
}

std::string FormatReadingValue(ReadingProperty p, double v) {
    return FormatFloat(TextOf(p).pattern, v);
}

Quantity ReadingQuantity(ReadingProperty p) {
    return kQuantities[static_cast<std::size_t>(p)];
}

Quantity ZoneQuantity(ZoneProperty p) {
    return ReadingQuantity(kZoneAsReading[static_cast<std::size_t>(p)]);
}

std::string_view ReadingPropertyUnit(ReadingProperty p, UnitSystem u) {
    // SI keeps the table's own unit text ("degree C"); other systems take the quantity's unit
    // text.
    return u == UnitSystem::SI ? ReadingPropertyUnit(p) : UnitText(ReadingQuantity(p), u);
}

std::string FormatReadingValue(ReadingProperty p, double v, UnitSystem u) {
    if (u == UnitSystem::SI) return FormatReadingValue(p, v);
    const Quantity q = ReadingQuantity(p);
    // Outside SI the table pattern is ignored: the value is converted with ToShown and written
    // with the quantity's pattern.
    return FormatFloat(ShownPattern(q, u), ToShown(q, u, v));
}

std::string_view ZonePropertyName(ZoneProperty p) {
    return ReadingPropertyName(kZoneAsReading[static_cast<std::size_t>(p)]);
}

// Counts the pattern characters after the point, e.g. "###0.####" for AH gives 4 and "###0.##" for
// Tdb gives 2; a pattern without a point gives 0.
int ZonePropertyDecimals(ZoneProperty p) {
    const std::string_view pattern = TextOf(kZoneAsReading[static_cast<std::size_t>(p)]).pattern;
    const std::size_t point = pattern.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

std::string FormatAmount(const Readings& r, double amount) {
    // Timed readings are amounts of hours with one decimal; untimed ones are counts of readings,
    // written whole.
    return FormatFloat(r.timed() ? "###0.#" : "###0", amount);
}

std::string_view AmountUnit(const Readings& r) {
    return r.timed() ? "h" : "readings";
}

std::string_view AmountUnit(const Readings& r, double amount) {
    if (r.timed()) return "h";
    // The singular is chosen from the text written, not the value, so the word always agrees with
    // the number shown beside it.
    return FormatAmount(r, amount) == "1" ? "reading" : "readings";
}

std::string CountText(double n, std::string_view one, std::string_view many) {
    // Like AmountUnit, the word follows the formatted number, so "1 reading" appears only when the
    // text is exactly "1".
    const std::string number = FormatFloat("###0", n);
    return number + " " + std::string(number == "1" ? one : many);
}

std::string ReadingsSummaryText(const Readings& r, const ReadingsSummary& s, std::int64_t skipped) {
    const double n = static_cast<double>(s.count);
    const bool weather = r.source == ReadingsSource::Weather;
    // "hourly" is used only for a weather file at exactly one hour per reading; any other timed
    // series states its step in minutes instead, e.g. 0.25 h gives "one every 15 min".
    const bool hourly = weather && r.hoursPerReading == 1.0;
    std::string text = hourly ? CountText(n, "hourly reading", "hourly readings")
                              : CountText(n, "reading", "readings");
    if (weather) text += " of a weather file";
    // The time range is written only when both ends are known.
    if (s.first && s.last) {
        text += ", from " + FormatReadingTime(*s.first) + " to " + FormatReadingTime(*s.last);
        if (r.utc) text += " UTC";
    }
    if (r.timed() && !hourly)
        text += ", one every " + FormatFloat("###0.##", r.hoursPerReading * 60.0) + " min";
    return text + ". Rows skipped: " + FormatFloat("###0", static_cast<double>(skipped)) + ".";
}

std::string DesignValueText(const DesignValue& d, UnitSystem u) {
    // The literal is split after the escapes so that the following C or F, both hex digits, is not
    // absorbed into the preceding \x escape.
    const std::string_view kDegrees = u == UnitSystem::SI ? " \xC2\xB0"
                                                            "C"
                                                          : " \xC2\xB0"
                                                            "F";
    return "Design dry bulb " + FormatFloat("#0.#", d.percent) +
           " %: " + FormatReadingValue(ReadingProperty::Tdb, d.tdb, u) + std::string(kDegrees) +
           ", mean coincident wet bulb " +
           FormatReadingValue(ReadingProperty::Twb, d.meanCoincidentTwb, u) + std::string(kDegrees);
}

// Rows differ in width: two-cell value rows, a five-column property table, a five-column zone
// table, then the inside share and the optional design table. Each table is headed by its own row
// of column names.
ReportRows ReadingsReportRows(const ReadingsReportInput& in) {
    const Readings& r = in.readings;
    const UnitSystem u = in.units;
    ReportRows rows;
    rows.push_back({"Readings", FormatFloat("###0", static_cast<double>(in.summary.count))});
    rows.push_back({"Skipped rows", FormatFloat("###0", static_cast<double>(in.skipped))});
    if (in.summary.first && in.summary.last) {
        rows.push_back(
            {std::string(r.utc ? "From (UTC)" : "From"), FormatReadingTime(*in.summary.first)});
        rows.push_back(
            {std::string(r.utc ? "To (UTC)" : "To"), FormatReadingTime(*in.summary.last)});
    }
    // The step is reported only when it is positive.
    if (r.hoursPerReading > 0.0)
        rows.push_back({"Hours per reading", FormatFloat("###0.####", r.hoursPerReading)});
    rows.push_back({"Property", "Unit", "Minimum", "Mean", "Maximum"});
    for (int k = 0; k < kReadingPropertyCount; ++k) {
        const auto p = static_cast<ReadingProperty>(k);
        const MinMeanMax& m = in.summary[p];
        rows.push_back({std::string(ReadingPropertyName(p)), std::string(ReadingPropertyUnit(p, u)),
                        FormatReadingValue(p, m.min, u), FormatReadingValue(p, m.mean, u),
                        FormatReadingValue(p, m.max, u)});
    }
    // One unit heads every zone amount column, matching how FormatAmount writes the cells below
    // it.
    const std::string unit(AmountUnit(r));
    rows.push_back({"Zone", "Lowest", "Highest", "Below (" + unit + ")", "Above (" + unit + ")"});
    for (int k = 0; k < kZonePropertyCount; ++k) {
        const auto p = static_cast<ZoneProperty>(k);
        const ZoneLimit& l = in.zone[p];
        rows.push_back({std::string(ZonePropertyName(p)), Limit(p, l.low, u), Limit(p, l.high, u),
                        FormatAmount(r, in.counts.below[static_cast<std::size_t>(k)]),
                        FormatAmount(r, in.counts.above[static_cast<std::size_t>(k)])});
    }
    // In SI the leaf offset is already in K; otherwise it is converted as a temperature
    // difference, not as a temperature, so no zero shift is applied.
    if (u == UnitSystem::SI)
        rows.push_back({"Leaf offset (K)", FormatFloat("###0.##", in.zone.leafOffset)});
    else
        rows.push_back(
            {"Leaf offset (" + std::string(UnitText(Quantity::TemperatureDifference, u)) + ")",
             FormatShown(Quantity::TemperatureDifference, u, in.zone.leafOffset)});
    const double total = r.TotalAmount();
    // Share of the total amount inside the zone, e.g. 18 h of 24 h gives 75 %; a zero total gives
    // 0 rather than dividing by zero.
    const double share = total > 0.0 ? 100.0 * in.counts.inside / total : 0.0;
    rows.push_back({"Inside the zone (" + unit + ")", FormatAmount(r, in.counts.inside),
                    FormatFloat("##0.#", share) + " %"});
    // Empty for logs, so their report ends with the inside row.
    if (!in.design.empty()) {
        const std::string degrees(ReadingPropertyUnit(ReadingProperty::Tdb, u));
        rows.push_back(
            {"Design value", "Tdb (" + degrees + ")", "Mean coincident Twb (" + degrees + ")"});
        for (const DesignValue& d : in.design)
            rows.push_back({FormatFloat("#0.#", d.percent) + " %",
                            FormatReadingValue(ReadingProperty::Tdb, d.tdb, u),
                            FormatReadingValue(ReadingProperty::Twb, d.meanCoincidentTwb, u)});
    }
    return rows;
}

std::string JoinReportRows(const ReportRows& rows, char separator) {
    // Any separator other than a tab gives CSV.
    return separator == '\t' ? GridAsTsv(rows) : GridAsCsv(rows);
}
