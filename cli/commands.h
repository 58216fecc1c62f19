#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/air_state.h"
#include "core/psy_tables.h"

// What the commands of vaporlyn-cli print, apart from parsing the command line.

// Patm and the eleven properties, one a line: name, value as the State sheet shows it, unit.
std::string StateText(const AirState& s);

// The same as JSON: per property its stored float ("value", the shortest text that reads back
// as that float; DOS as the stored fraction), its shown text and the unit of the text.
std::string StateJson(const AirState& s);

// "Patm 101.325 kPa": the pressure a command used, as the State text shows it.
std::string PatmText(float patm);

// A value as typed and as read.
struct TypedValue {
    Property property;
    float value;
    std::string_view text;
};
// The solver's message with each value named as the user typed it ("AH 0.0002"), not in the
// solver's own shortest form ("AH 2e-04").
std::string WithTypedValues(std::string message, std::initializer_list<TypedValue> values);

// The pressure from --patm or --elevation (m); none with `error` set when it is refused.
std::optional<float> PressureFrom(std::string_view patmText, std::string_view elevationText,
                                  std::string& error);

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
                                       const TableAxis& rows);
