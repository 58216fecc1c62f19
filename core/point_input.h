#pragma once

#include <optional>
#include <string>

#include "core/air_state.h"

// The two properties that define a named point, in display units (DOS in per cent).
struct PointInput {
    Property first = Property::Tdb;
    float firstValue = 20.0f;
    Property second = Property::RH;
    float secondValue = 50.0f;
};

// The completed state of a point's input at pressure patm, or the message why there is none.
struct SolvedPoint {
    std::optional<AirState> state;
    std::string error;
};
SolvedPoint SolvePointInput(float patm, const PointInput& in);

// The input that gives back state s: its Tdb and its humidity ratio.
PointInput TdbAHInput(const AirState& s);
