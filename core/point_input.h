#pragma once

#include "core/air_state.h"
#include "core/result.h"
#include "core/unit_system.h"

// The two properties that define a named point, in display units (DOS in per cent).
struct PointInput {
    Property first = Property::Tdb;
    float firstValue = 20.0f;
    Property second = Property::RH;
    float secondValue = 50.0f;
};

// The completed state of a point's input at pressure patm, or the message why there is none;
// a value out of its range is named with its range in u (the input itself is SI).
Result<AirState> SolvePointInput(float patm, const PointInput& in, UnitSystem u = UnitSystem::SI);

// The input that gives back state s: its Tdb and its humidity ratio.
PointInput TdbAHInput(const AirState& s);
