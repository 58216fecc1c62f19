#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/air_state.h"
#include "core/calc_outcome.h"

// Conversions of the pressure dialog: kPa <-> psi, m <-> ft, and the two fitted
// polynomials between the atmospheric pressure and the elevation. Every result
// is a 32-bit float computed in extended precision from 32-bit operands.
float PsiFromKPa(float kpa);
float KPaFromPsi(float psi);
float FtFromM(float m);
float MFromFt(float ft);

// The pressure "OK" may apply is the one the state admits: kPatmLow (exclusive) to kPatmHigh.

// The polynomials hold only where they fall monotonically and map onto the pressures above:
// the pressure from an elevation reaches kPatmHigh at the lowest elevation and stays above
// kPatmLow up to the highest; the elevation from a pressure stays within those elevations
// for pressures above kPatmLow up to kElevationPressureHighest.
inline constexpr float kElevationLowest = -64336.7422f;          // m
inline constexpr float kElevationHighest = 8905.55176f;          // m
inline constexpr float kElevationPressureHighest = 272.360382f;  // kPa

// kPa from m; none outside kElevationLowest..kElevationHighest.
std::optional<float> PressureFromElevation(float z);
// m from kPa; none outside kPatmLow (exclusive)..kElevationPressureHighest.
std::optional<float> ElevationFromPressure(float p);

enum class PressureField { Patm, Psi, M, Ft };
inline constexpr int kPressureFieldCount = 4;

// The four stored values of the dialog, one per field. The elevations are none while the
// pressure lies outside the range of the elevation conversion (their fields are empty).
struct PressureFields {
    float patm = 0.0f, psi = 0.0f;
    std::optional<float> m = 0.0f, ft = 0.0f;

    std::optional<float> at(PressureField f) const;
};

// "###0.###" for the pressures, "###0." for the elevations.
std::string_view PressurePattern(PressureField f);

// The text a field shows for its stored value; empty for none.
std::string PressureText(const PressureFields& v, PressureField f);

// Leaving a field: Nothing for an empty text or one that equals the stored value through its
// pattern; NotANumber; TooHigh or TooLow for an elevation outside its range or a pressure beyond
// a float; Accepted with the new stored values in `values` and the fields to write in `texts`.
struct PressureExit : Verdict {
    PressureFields values;
    // The new text of every field; the left field's entry stays empty (it keeps its text).
    std::array<std::string, kPressureFieldCount> texts;
};

PressureExit LeavePressureField(const PressureFields& stored, PressureField field,
                                std::string_view text);

// The pressure "OK" applies: Accepted with `value`, NotANumber, TooHigh or TooLow.
struct PressureCheck : Verdict {
    float value = 0.0f;
};

PressureCheck CheckAppliedPressure(std::string_view patmText);
