/*
 * Reads column names and units from header cells, gives the scale factor for the units of known
 * columns, and writes CSV fields with quotes where needed.
 */
#include "core/csv_fields.h"

#include <algorithm>
#include <initializer_list>

#include "core/ascii_text.h"

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool OneOf(std::string_view s, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

}  // namespace

CsvColumnName ParseColumnName(std::string_view cell) {
    CsvColumnName c;
    std::string_view s = Trimmed(cell);
    // The first '[' or '(' opens the unit, which closes with the matching bracket or runs to the
    // end; "AH_(g/kg)" gives unit "g/kg" and name "ah".
    const std::size_t open = s.find_first_of("[(");
    if (open != std::string_view::npos) {
        const char closing = s[open] == '[' ? ']' : ')';
        const std::size_t close = s.find(closing, open + 1);
        c.unit = AsciiLower(
            Trimmed(s.substr(open + 1, close == std::string_view::npos ? std::string_view::npos
                                                                       : close - open - 1)));
        s = s.substr(0, open);
    }
    // Strips a trailing '_' as well as blanks, as in "AH_".
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '_'))
        s.remove_suffix(1);
    c.name = AsciiLower(s);
    return c;
}

float ColumnUnitFactor(std::string_view name, std::string_view unit) {
    if (unit.empty()) return 1.0f;
    // Temperature columns accept only Celsius spellings, giving 1; any other unit gives 0.
    if (name == "tdb" || name == "tdp" || name == "twb")
        return OneOf(unit, {"c",
                            "\xC2\xB0"
                            "c",
                            "degc", "deg c", "degree c", "degrees c", "celsius", "\xE2\x84\x83"})
                   ? 1.0f
                   : 0.0f;
    if (name == "rh") return OneOf(unit, {"%", "%rh", "percent"}) ? 1.0f : 0.0f;
    if (name == "ah") {
        if (OneOf(unit, {"kg/kg", "kg/kg da", "kg/kg(da)", "kg/kgda"})) return 1.0f;
        // For example, 8 g/kg times 0.001 gives 0.008 kg/kg.
        if (OneOf(unit, {"g/kg", "g/kg da", "g/kgda"})) return 0.001f;
    }
    // A name not listed, or ah with an unlisted unit, gives 0.
    return 0.0f;
}

void AppendCsvField(std::string& out, std::string_view field) {
    // Any of the three separators triggers quoting, whichever one the file uses.
    const bool quote = field.find_first_of(",;\t\"\r\n") != std::string_view::npos ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote) {
        out += field;
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        // Doubling the quotes: a"b is written as "a""b".
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}
