#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/air_state.h"

// A whole state of air from any two of the nine input properties at a pressure.
//
// Values are in display units (the units of the State sheet; DOS in per cent).
// - With Tdb in the pair: SetTdb, then the other property's operation.
// - Without Tdb: the dry bulb in kTdbLow..kTdbHigh at which SetTdb followed by the operation of
//   one given property reproduces the other to its display pattern, found by a scan of the range
//   and a bracketed refinement. When states 1 degC or more apart both reproduce the pair (looked
//   for holding either value), or two of the nine say the same thing (any two of Tdp, AH, Pw),
//   the pair is refused.
// Never throws; the outcome says what happened and carries the message a user is shown.

// The nine properties that can be given, in the order of the State sheet.
inline constexpr std::array<Property, 9> kInputProperties{
    Property::Tdb, Property::RH, Property::Twb, Property::Tdp, Property::AH,
    Property::H,   Property::SV, Property::DOS, Property::Pw};

// "Tdb", "rh", "DOS" ... (case-insensitive) -> one of the nine; none for anything else.
std::optional<Property> InputPropertyNamed(std::string_view name);

struct TwoPropertyOutcome {
    enum class Kind {
        Solved,           // `state` is the completed state
        SameInformation,  // the pair (or a property given twice) fixes only the humidity
        NotAnInput,       // Hfg or Pws: shown, never given
        NoSolution,       // no air in the range has both values (or a value is beyond its limits)
        TwoStates,        // `state` and `other` both fit, 1 degC or more apart
    };
    Kind kind = Kind::NoSolution;
    AirState state{};
    AirState other{};
    std::string message;  // empty when solved
};

// Each value is judged at the digits it was typed with (typedA, typedB: decimals as
// TypedDecimals counts them) where they are more than the State sheet shows, else at those shown.
// A refusal says why: the limit a value passes, or the values the other takes at the held one.
TwoPropertyOutcome SolveTwoProperties(float patm, Property a, float va, Property b, float vb);
TwoPropertyOutcome SolveTwoProperties(float patm, Property a, float va, Property b, float vb,
                                      int typedA, int typedB);

// The decimals of a typed number: "0.001230992" 9, "2e-04" 4, "25" 0.
int TypedDecimals(std::string_view text);

// Lowest and highest value a property admits anywhere in kTdbLow..kTdbHigh at a pressure (the
// hints of a two-property entry): its limits at the coldest and at the warmest air.
struct PropertySpan {
    float low, high;
};
PropertySpan InputSpan(Property p, float patm);

// States this far apart in Tdb that both fit a pair make it ambiguous.
inline constexpr double kTwoStatesApart = 1.0;
