#pragma once

#include <optional>

#include "core/calc_outcome.h"

// One state of moist air at a pressure; every field a 32-bit float, in this order.
struct AirState {
    float Patm, RH, Tdb, Pws, Pw, AH, Tdp, SV, Twb, Hfg, DOS, H;
};

// The eleven properties a sheet shows, top to bottom.
enum class Property { Tdb, RH, Twb, Tdp, AH, H, SV, Hfg, DOS, Pws, Pw };
inline constexpr int kPropertyCount = 11;

// 101.325 kPa, 20 degC, 50 %, completed.
AirState StartState();

void CompleteFromTdbRH(AirState& s);

// The derivation chain every operation and the chart pointer share: from Patm, Tdb, Pws, RH and
// Pw, the dew point, wet bulb, humidity ratio, SV, Hfg, DOS and, unless keepH, H. Saturated air
// (RH exactly 100) takes Pw = Pws and its dew point and wet bulb at the dry bulb.
void DeriveFromVapour(AirState& s, bool keepH = false);

// The humidity ratio of air of enthalpy h (kJ/kg) at dry bulb t (degC).
double HumidityRatioAtEnthalpy(double h, double t);

// Each tests v (narrowed to float) upper limit first; a rejected value changes nothing.
Outcome SetTdb(AirState& s, float v);
Outcome SetRH(AirState& s, float v);
Outcome SetTwb(AirState& s, float v);
Outcome SetTdp(AirState& s, float v);
Outcome SetAH(AirState& s, float v);
Outcome SetH(AirState& s, float v);
Outcome SetSV(AirState& s, float v);
Outcome SetDOS(AirState& s, float v);  // v in per cent
Outcome SetPw(AirState& s, float v);
// Accepted above kPatmLow and up to kPatmHigh: at kPatmLow the saturation pressure at the top of
// the Tdb range (31.1978 kPa at 70 degC) would reach the total pressure.
Outcome SetPatm(AirState& s, float v);
// The range test of SetPatm alone.
Outcome CheckPatm(float v);

inline constexpr float kTdbLow = -40.0f;
inline constexpr float kTdbHigh = 70.0f;
inline constexpr float kPatmLow = 31.198f;  // exclusive
inline constexpr float kPatmHigh = 10000.0f;

// The operation of an input property (Hfg and Pws have none: Accepted, nothing changes).
Outcome SetProperty(AirState& s, Property p, float v);

// The range an input property admits in state s, both ends included, exactly as its operation
// tests it (Tdb and RH/DOS fixed; Twb and Tdp from the air at RH 0.01 % up to Tdb; AH, H and SV
// from dry to saturated air; Pw up to Pws). None for Hfg and Pws, which take no input.
struct PropertyLimits {
    float low, high;
};
std::optional<PropertyLimits> LimitsOf(const AirState& s, Property p);

// The humidity ratio of saturated air at the state's Tdb and pressure.
float SaturationHumidityRatio(const AirState& s);
