#pragma once

#include <string>
#include <string_view>

#include "core/air_state.h"
#include "core/column_texts.h"
#include "core/unit_system.h"

// The texts of a sheet's column between the units it shows and the SI texts its calculations
// take. SI to SI is the texts as they are, so an SI sheet is untouched.

// What a column holds: the properties of a state, or differences of two states (a temperature
// difference has no offset, an enthalpy difference no reference).
enum class ColumnKind { State, Difference };

// A text shown in u as the SI text the calculations read; a text that is no number (or empty)
// is left as it is, for the calculation to report as typed.
std::string TextToSi(Property p, UnitSystem u, std::string_view shown,
                     ColumnKind kind = ColumnKind::State);
ColumnTexts ColumnToSi(const ColumnTexts& shown, UnitSystem u, ColumnKind kind = ColumnKind::State);

// An SI text as shown in u, through the display pattern of u; a text that is no number is left
// as it is.
std::string TextFromSi(Property p, UnitSystem u, std::string_view si,
                       ColumnKind kind = ColumnKind::State);
ColumnTexts ColumnFromSi(const ColumnTexts& si, UnitSystem u, ColumnKind kind = ColumnKind::State);

// Shown texts of u re-shown in to (a sheet's fields when the units change).
ColumnTexts ColumnBetween(const ColumnTexts& shown, UnitSystem from, UnitSystem to,
                          ColumnKind kind = ColumnKind::State);
