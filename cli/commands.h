#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/air_state.h"
#include "core/column_texts.h"
#include "core/psy_tables.h"
#include "core/unit_system.h"

// What the commands of vaporlyn-cli print, apart from parsing the command line.

// Patm and the eleven properties, one a line: name, value as the State sheet shows it in units
// u, unit.
std::string StateText(const AirState& s, UnitSystem u = UnitSystem::SI);

// The same as JSON: per property its stored float ("value", the shortest text that reads back
// as that float; DOS as the stored fraction; always SI, as the state keeps it), its shown text
// in units u and the unit of the text.
std::string StateJson(const AirState& s, UnitSystem u = UnitSystem::SI);

// "Patm 101.325 kPa": the pressure a command used, as the State text shows it.
std::string PatmText(float patm, UnitSystem u = UnitSystem::SI);

// The eleven property texts of s as the State sheet shows them in u.
ColumnTexts ShownStateColumn(const AirState& s, UnitSystem u);

// --units: "si" or "ip" (any case); none with `error` set for other text.
std::optional<UnitSystem> UnitsOption(std::string_view text, std::string& error);

// A value as typed and as read.
struct TypedValue {
    Property property;
    float value;
    std::string_view text;
};
// The solver's message with each value named as the user typed it ("AH 0.0002"), not in the
// solver's own shortest form ("AH 2e-04").
std::string WithTypedValues(std::string message, std::initializer_list<TypedValue> values);

// The pressure from --patm or --elevation (kPa and m; psi and ft in IP), in kPa; none with
// `error` set when it is refused.
std::optional<float> PressureFrom(std::string_view patmText, std::string_view elevationText,
                                  std::string& error, UnitSystem u = UnitSystem::SI);

// "low:high:interval" of whole numbers, the interval 1..10 like the tables window's bars.
struct TableAxis {
    std::int64_t low = 0, high = 0;
    int step = 1;
};
std::optional<TableAxis> ParseTableAxis(std::string_view text, std::string& error);

// The listed table as CSV, cell by cell as the tables window shows it (the corner empty).
std::string TableCsv(const PsyTable& t);

// The warnings the tables window gives for limits outside their ranges; the table is still listed.
std::vector<std::string> TableWarnings(TableKind kind, const TableAxis& columns,
                                       const TableAxis& rows, UnitSystem u = UnitSystem::SI);
