#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/air_state.h"
#include "core/calc_outcome.h"
#include "core/column_texts.h"

// The air after an evaporative cooling pad: it leaves the pad at the outdoor
// enthalpy, and an efficiency of 100 % cools it to the outdoor wet bulb.

struct AfterPadValues {
    float Tdb, RH, Twb, Tdp, AH, H, SV, Hfg, DOS, Pws, Pw;  // DOS a fraction
};

// The after-pad state at dry bulb t2 for the outdoor state s.
AfterPadValues ComputeAfterPad(const AirState& s, float t2);

// The eleven texts of the AfterPad column (DOS in per cent).
ColumnTexts AfterPadColumn(const AfterPadValues& v);

// Efficiency in per cent: above 100, or cooling the air below the lowest dry bulb (kTdbLow),
// TooHigh; below 0 TooLow. Refused as "Eff. is too high/low. Please reinput!!".
Outcome CheckEfficiency(const AirState& s, float e);

// The after-pad dry bulb for efficiency e; none when it falls outside Twb..Tdb or below kTdbLow.
std::optional<float> AfterPadTdbFromEfficiency(const AirState& s, float e);

// The lowest after-pad dry bulb: the outdoor Twb, but not below kTdbLow.
float AfterPadTdbLow(const AirState& s);

// An after-pad dry bulb lies within AfterPadTdbLow..Tdb (upper limit first).
Outcome CheckAfterPadTdb(const AirState& s, float t2);

// Efficiency in per cent for an after-pad dry bulb; 0 for saturated outdoor air
// (Twb == Tdb), where t2 can only equal Tdb.
float EfficiencyFromAfterPadTdb(const AirState& s, float t2);

// What the Pad sheet writes: the AfterPad column and, when the temperature was
// typed, the efficiency text.
struct PadUpdate : Verdict {
    ColumnTexts afterPad;    // Tdb row: the text to show
    std::string efficiency;  // empty: leave the efficiency field as it is
};

// Cal_AfterPad: recompute the column from the efficiency text.
PadUpdate CalAfterPad(const AirState& s, std::string_view effText);

// Leaving the efficiency field: range test, then CalAfterPad.
PadUpdate EfficiencyEntered(const AirState& s, std::string_view effText);

// Leaving the after-pad Tdb field.
PadUpdate AfterPadTdbEntered(const AirState& s, std::string_view text);
