#pragma once

#include <string_view>

// One state of moist air at a pressure; every field a 32-bit float, in this order.
struct AirState {
    float Patm, RH, Tdb, Pws, Pw, AH, Tdp, SV, Twb, Hfg, DOS, H;
};

enum class SetResult { Accepted, TooHigh, TooLow };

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
SetResult SetTdb(AirState& s, float v);
SetResult SetRH(AirState& s, float v);
SetResult SetTwb(AirState& s, float v);
SetResult SetTdp(AirState& s, float v);
SetResult SetAH(AirState& s, float v);
SetResult SetH(AirState& s, float v);
SetResult SetSV(AirState& s, float v);
SetResult SetDOS(AirState& s, float v);  // v in per cent
SetResult SetPw(AirState& s, float v);
// Accepted above kPatmLow and up to kPatmHigh: at kPatmLow the saturation pressure at the top of
// the Tdb range (31.1978 kPa at 70 degC) would reach the total pressure.
SetResult SetPatm(AirState& s, float v);

inline constexpr float kTdbLow = -40.0f;
inline constexpr float kTdbHigh = 70.0f;
inline constexpr float kPatmLow = 31.198f;  // exclusive
inline constexpr float kPatmHigh = 10000.0f;

// The operation of an input property (Hfg and Pws have none: Accepted, nothing changes).
SetResult SetProperty(AirState& s, Property p, float v);

// Limits of the current state, exactly as the operations test them.
struct InputLimits {
    float Ws;           // saturation humidity ratio at Tdb
    float TwbLow;       // wet bulb at RH 0.01 %
    float TdpLow;       // dew point at RH 0.01 %
    float HLow, HHigh;  // 1.006 Tdb .. enthalpy at Ws
    float SVLow, SVHigh;
};
InputLimits ComputeInputLimits(const AirState& s);

// "Tdb is too high. Please reinput!!" and the like; empty for Accepted.
std::string_view SetResultMessage(Property p, SetResult r);

// "Patm is too high. Please reinput!!" / "Patm is too low. Please reinput!!"; empty for Accepted.
std::string_view SetPatmMessage(SetResult r);
