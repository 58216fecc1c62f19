#pragma once

#include <string>
#include <string_view>

// The name and unit of a column as a header cell gives them: "Tdb [C]", " rh (%) ", "AH_(g/kg)".
struct CsvColumnName {
    std::string name;  // lower case, without blanks (or a trailing '_') around it
    std::string unit;  // lower case, as written inside the brackets or parentheses, trimmed
};
CsvColumnName ParseColumnName(std::string_view cell);

// The factor from a column's unit to the unit the State sheet shows it in: 1 without a unit,
// 0 for a unit not understood. `name` as ParseColumnName gives it ("tdb", "rh", ...).
float ColumnUnitFactor(std::string_view name, std::string_view unit);

// The one CSV writer: appends a field, in double quotes with its quotes written twice where it
// holds a separator of the dialect (comma, semicolon, tab), a quote, a line break, or a blank at
// either end (which readers drop).
void AppendCsvField(std::string& out, std::string_view field);
