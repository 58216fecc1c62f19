#pragma once

#include "core/air_state.h"
#include "core/result.h"

// The two properties that define a named point, in display units (DOS in per cent).
struct PointInput {
    Property first = Property::Tdb;
    float firstValue = 20.0f;
    Property second = Property::RH;
    float secondValue = 50.0f;
};

// The completed state of a point's input at pressure patm, or the message why there is none.
Result<AirState> SolvePointInput(float patm, const PointInput& in);

// The input that gives back state s: its Tdb and its humidity ratio.
PointInput TdbAHInput(const AirState& s);
