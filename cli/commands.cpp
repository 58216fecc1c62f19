/*
 * Turns solved air states, pressures and tables into the text the command-line tool prints, and
 * reads the option values it needs. StateText and StateJson both start from ShownStateColumn,
 * which uses the core's SI column texts or, in IP, formats each property's shown value with its IP
 * pattern; the JSON puts the stored float beside that text. PressureFrom turns --patm or
 * --elevation into kPa and checks it by setting it on a start state. WithTypedValues rewrites
 * solver messages so values read as the user typed them, and the last three functions serve the
 * table command.
 */
#include "cli/commands.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "cli/batch.h"
#include "core/column_texts.h"
#include "core/csv_fields.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/pressure_units.h"
#include "core/property_info.h"

namespace {

// Used only for SI; in IP the pressure goes through FormatShown like the other shown quantities.
constexpr std::string_view kPatmPattern = "###0.###";

// DOS is the one property whose JSON value is the state's own field rather than ShownValue;
// ShownValue is called without units, so every JSON value stays in SI.
float StoredValue(const AirState& s, Property p) {
    return p == Property::DOS ? s.DOS : ShownValue(s, p);
}

// The text and blanks to width, at least one blank: a long value never runs into its unit.
std::string Padded(std::string_view text, std::size_t width) {
    std::string out(text);
    // Examples: "Tdb" to width 6 gets 3 blanks; "101.325" to width 10 gets 3; a 12-character text
    // gets the single blank.
    out.append(out.size() < width ? width - out.size() : 1, ' ');
    return out;
}

// The pressure as the State text shows it in u.
std::string PatmShown(float patm, UnitSystem u) {
    return u == UnitSystem::SI ? FormatFloat(kPatmPattern, patm)
                               : FormatShown(Quantity::Pressure, u, patm);
}

}  // namespace

ColumnTexts ShownStateColumn(const AirState& s, UnitSystem u) {
    // SI reuses the core's column texts as they are; IP is built property by property below.
    if (u == UnitSystem::SI) return FormatStateColumn(s);
    ColumnTexts texts;
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        // Each of the kPropertyCount entries uses the pattern of p in u, applied to the value
        // shown in u.
        texts[static_cast<std::size_t>(i)] =
            FormatFloat(PropertyPattern(p, u), ShownPropertyValue(s, p, u));
    }
    return texts;
}

std::optional<UnitSystem> UnitsOption(std::string_view text, std::string& error) {
    const std::optional<UnitSystem> u = UnitSystemFromName(text);
    // The echoed text is cut to 40 characters so a long argument cannot swamp the message.
    if (!u) error = "--units: '" + std::string(text.substr(0, 40)) + "' is neither si nor ip";
    return u;
}

std::string StateText(const AirState& s, UnitSystem u) {
    const ColumnTexts texts = ShownStateColumn(s, u);
    // The first line is the pressure, then one line per property: caption padded to 6, text padded
    // to 10, then the unit, e.g. "Patm  101.325   kPa".
    std::string out = Padded("Patm", 6) + Padded(PatmShown(s.Patm, u), 10) +
                      std::string(UnitText(Quantity::Pressure, u)) + "\n";
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        out += Padded(InfoOf(p).caption, 6) + Padded(texts[static_cast<std::size_t>(i)], 10);
        out += PropertyUnit(p, u);
        out += '\n';
    }
    return out;
}

// The shortest text that reads back as the float, in plain decimals unless they run long
// (0.0002 rather than 2e-04).
std::string JsonNumber(float value) {
    const std::string shortest = FormatShortest(value);
    // When FormatShortest gives no text the member's value is JSON null.
    if (shortest.empty()) return "null";
    // Without an exponent the shortest form is already plain decimals.
    if (shortest.find('e') == std::string::npos) return shortest;
    char buffer[64];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (r.ec == std::errc() && r.ptr - buffer <= 16) return std::string(buffer, r.ptr);
    return shortest;
}

// A JSON object member: "name": {"value": ..., "text": "...", "unit": "..."}, laid out as
// nlohmann's dump(2) would, the value written by hand as the shortest text that reads back
// as the stored float (the library writes the double, 13.786828999999999 for 13.786829f).
void AppendJsonMember(std::string& out, std::string_view name, float value, std::string_view text,
                      std::string_view unit) {
    // Name, text and unit go through nlohmann's dump so quotes and control characters are escaped;
    // only the number is written by hand.
    out += "  " + nlohmann::json(name).dump() + ": {\n";
    out += "    \"value\": " + JsonNumber(value) + ",\n";
    out += "    \"text\": " + nlohmann::json(text).dump() + ",\n";
    out += "    \"unit\": " + nlohmann::json(unit).dump() + "\n  }";
}

std::string StateJson(const AirState& s, UnitSystem u) {
    const ColumnTexts texts = ShownStateColumn(s, u);
    std::string out = "{\n";
    // Patm comes first with no leading comma; each property below is preceded by ",\n", so the
    // object never ends in a trailing comma.
    AppendJsonMember(out, "Patm", s.Patm, PatmShown(s.Patm, u), UnitText(Quantity::Pressure, u));
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        const PropertyInfo& info = InfoOf(p);
        out += ",\n";
        AppendJsonMember(out, info.caption, StoredValue(s, p), texts[static_cast<std::size_t>(i)],
                         PropertyUnit(p, u));
    }
    return out + "\n}\n";
}

std::string PatmText(float patm, UnitSystem u) {
    return "Patm " + PatmShown(patm, u) + " " + std::string(UnitText(Quantity::Pressure, u));
}

std::string WithTypedValues(std::string message, std::initializer_list<TypedValue> values) {
    for (const TypedValue& v : values) {
        const std::string caption(InfoOf(v.property).caption);
        // solverText is how the solver writes the value it was given; typed is the user's own text
        // that replaces it.
        const std::string solverText = caption + " " + FormatShortest(v.value);
        const std::string typed = caption + " " + std::string(v.text);
        // the name as a whole: "Tdb 2" is not the start of "Tdb 20"
        for (std::size_t at = message.find(solverText); at != std::string::npos;
             at = message.find(solverText, at + 1)) {
            const std::size_t end = at + solverText.size();
            // A match is whole at the end of the message or before a blank, comma, period, colon
            // or semicolon.
            const bool whole = end == message.size() || std::string_view(" ,.:;").find(
                                                            message[end]) != std::string_view::npos;
            if (!whole) continue;
            message.replace(at, solverText.size(), typed);
            break;
        }
    }
    return message;
}

std::optional<float> PressureFrom(std::string_view patmText, std::string_view elevationText,
                                  std::string& error, UnitSystem u) {
    // The standard pressure when neither --patm nor --elevation is given; --patm is read first
    // when both are present.
    float patm = 101.325f;
    if (!patmText.empty()) {
        const std::optional<float> v = ParseFloat(patmText);
        if (!v) {
            error = "--patm: " + FloatConversionError(patmText);
            return std::nullopt;
        }
        // a pressure past every float is refused below as too high
        patm = TypedQuantityValue(Quantity::Pressure, u, *v)
                   .value_or(std::numeric_limits<float>::max());
    } else if (!elevationText.empty()) {
        const std::optional<float> z = ParseFloat(elevationText);
        if (!z) {
            error = "--elevation: " + FloatConversionError(elevationText);
            return std::nullopt;
        }
        const std::optional<float> m = TypedQuantityValue(Quantity::Elevation, u, *z);
        // The elevation is converted to metres first; a failed conversion or a pressure the
        // elevation cannot give both land in the range message.
        const std::optional<float> p = m ? PressureFromElevation(*m) : std::nullopt;
        if (!p) {
            // the whole metres (feet) that are accepted, not the limits rounded past them
            const auto shown = [u](double si) { return ToShown(Quantity::Elevation, u, si); };
            error = "--elevation: the elevation lies outside " +
                    FormatFloat("###0.", std::ceil(shown(kElevationLowest))) + " to " +
                    FormatFloat("###0.", std::floor(shown(kElevationHighest))) + " " +
                    std::string(UnitText(Quantity::Elevation, u));
            return std::nullopt;
        }
        patm = *p;
    }
    // Setting the pressure on a fresh start state is the range check: anything but Accepted is
    // refused with LimitMessage's text, and the probe state is discarded.
    AirState probe = StartState();
    const Outcome r = SetPatm(probe, patm);
    if (r != Outcome::Accepted) {
        error = std::string(LimitMessage("Patm", r));
        return std::nullopt;
    }
    return patm;
}

std::optional<TableAxis> ParseTableAxis(std::string_view text, std::string& error) {
    const std::size_t first = text.find(':');
    // Two colons are needed; the second is searched after the first. "20:40:1" splits into "20",
    // "40" and "1".
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        error = "'" + std::string(text.substr(0, 40)) + "' is not low:high:interval";
        return std::nullopt;
    }
    const std::string_view parts[3] = {
        text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
    std::int64_t values[3] = {};
    for (int k = 0; k < 3; ++k) {
        const std::optional<std::int64_t> n = ParseInteger(parts[k]);
        if (!n) {
            error = IntegerConversionError(parts[k]);
            return std::nullopt;
        }
        values[k] = *n;
    }
    // Only the interval is range checked here; low and high go on as given.
    if (values[2] < 1 || values[2] > 10) {
        error = "The interval runs from 1 to 10.";
        return std::nullopt;
    }
    return TableAxis{values[0], values[1], static_cast<int>(values[2])};
}

std::string TableCsv(const PsyTable& t) {
    std::string out;
    for (int row = 0; row < t.rows; ++row) {
        for (int col = 0; col < t.columns; ++col) {
            if (col > 0) out.push_back(',');
            // Cells are read column by column within each row; AppendCsvField writes each one as a
            // CSV field, commas between them and a newline after every row, the last included.
            AppendCsvField(out, t.at(col, row));
        }
        out.push_back('\n');
    }
    return out;
}

std::vector<std::string> TableWarnings(TableKind kind, const TableAxis& columns,
                                       const TableAxis& rows, UnitSystem u) {
    // Columns are always Tdb; rows are RH except in the RH table, whose rows are Twb.
    const LimitQuantity rowQuantity =
        kind == TableKind::RH ? LimitQuantity::Twb : LimitQuantity::RH;
    std::vector<std::string> out;
    const std::pair<LimitQuantity, std::int64_t> limits[] = {{LimitQuantity::Tdb, columns.low},
                                                             {LimitQuantity::Tdb, columns.high},
                                                             {rowQuantity, rows.low},
                                                             {rowQuantity, rows.high}};
    for (const auto& [q, v] : limits) {
        // Each end of each axis is checked on its own, so up to four warnings; an empty text means
        // that value is in range.
        std::string w = LimitWarning(q, static_cast<float>(v), u);
        if (!w.empty()) out.push_back(std::move(w));
    }
    return out;
}
