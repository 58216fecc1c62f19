#pragma once

#include <string_view>

#include "core/air_state.h"
#include "core/calc_outcome.h"
#include "core/column_texts.h"

// The difference State 2 - State 1 of the two columns of the Process sheet, row by
// row from the texts as shown; Pws with four decimals, Pw with two.
struct DistanceUpdate : Verdict {
    ColumnTexts distance;
};

// Rejected "Please input state 2!!" when State 2 has no Tdb; NotANumber naming the
// first text (State 1 before State 2 in each row) that is not a number.
DistanceUpdate ProcessDistance(const ColumnTexts& state1, const ColumnTexts& state2);

std::string_view DistancePattern(Property p);

// Loading a column into the current state: Nothing when its Tdb or RH text is empty,
// NotANumber when any of its eleven texts is not a number, else Done with `state`
// taken as shown (DOS / 100), at pressure patm.
struct LoadedColumn : Verdict {
    AirState state{};
};
LoadedColumn LoadColumn(const ColumnTexts& texts, float patm);
