#pragma once

#include <optional>
#include <string>

#include "core/air_state.h"
#include "core/result.h"

// The air-handling processes between states of moist air, after the psychrometrics chapter of
// the ASHRAE Handbook - Fundamentals: each finds the leaving state with the state operations of
// air_state.h, so every state shown is one the program itself completes.
// Enthalpy h = 1.006 t + W (2501 + 1.805 t) kJ/kg dry air, as the property equations use it.

// Saturated steam at 100 degC (steam tables: hg = 2675.6 kJ/kg).
inline constexpr double kSteamEnthalpy = 2675.6;

// Each process gives its leaving state, or why there is none.

// The state at dry bulb t and humidity ratio w, at the pressure of `base`.
Result<AirState> StateAtTdbAH(const AirState& base, double t, double w);

// Sensible heating or cooling to dry bulb t, the humidity ratio kept.
Result<AirState> SensibleToTdb(const AirState& in, float t);

// Cooling and dehumidification by a coil of apparatus dew point adp (degC) and bypass factor
// bf (0..1): the leaving state lies on the straight line from the entering state to saturated
// air at adp, t2 = adp + bf (t1 - adp), W2 = Wadp + bf (W1 - Wadp).
Result<AirState> CoolingByAdp(const AirState& in, float adp, float bf);

// Checks that `out` can leave a cooling coil fed with `in`: no warmer, no more water.
std::string CheckCoolingLeaving(const AirState& in, const AirState& out);

// Steam humidification with saturated steam at 100 degC: W2 - W1 of steam enters with enthalpy
// kSteamEnthalpy, so h2 = h1 + (W2 - W1) hg and the dry bulb rises slightly.
Result<AirState> SteamToAH(const AirState& in, float w2);
Result<AirState> SteamToRH(const AirState& in, float rh2);

// Adiabatic (evaporative) humidification: water at the entering wet bulb evaporates into the air,
// h2 = h1 + (W2 - W1) hw with hw = 4.186 Twb, which is the line of constant thermodynamic wet
// bulb (the wet-bulb fit of the property equations shows the leaving Twb within a few tenths).
Result<AirState> AdiabaticToTdb(const AirState& in, float t2);
Result<AirState> AdiabaticToRH(const AirState& in, float rh2);

// Adiabatic mixing of two streams by their dry-air flows (kg/s): dry air, water and enthalpy are
// conserved, W3 and h3 are the flow-weighted means, t3 = (h3 - 2501 W3) / (1.006 + 1.805 W3).
Result<AirState> MixStreams(const AirState& a, double flowA, const AirState& b, double flowB);

// Heat rates (kW, positive into the air) and water (kg/h, positive added) for a dry-air flow
// (kg/s) from `in` to `out`. The total is flow times the enthalpy difference; the latent part is
// the change of humidity ratio at the leaving dry bulb, flow (W2 - W1) (2501 + 1.805 t2), and the
// sensible part the rest, flow (h(t2, W1) - h1). The sensible heat ratio is given when the
// total is not zero and the two parts do not work against each other.
struct ProcessLoads {
    double flow = 0;  // kg/s dry air
    double sensible = 0, latent = 0, total = 0;
    double water = 0;
    std::optional<double> shr;
};
ProcessLoads LoadsBetween(const AirState& in, const AirState& out, double flow);

// Dry-air mass flow (kg/s) of a volume flow (m3/h) of air in state s.
double MassFlowFromVolume(double m3PerHour, const AirState& s);
