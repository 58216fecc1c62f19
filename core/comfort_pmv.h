#pragma once

#include <optional>

#include "core/result.h"

// Fanger's predicted mean vote and predicted percentage of dissatisfied, computed as the
// program of ISO 7730 (Annex D) computes them, which ASHRAE Standard 55 shares.

// The personal and room conditions besides the air's temperature and humidity.
struct ComfortConditions {
    double met = 1.1;       // metabolic rate, met (1 met = 58.15 W/m2)
    double clo = 0.5;       // clothing insulation, clo (1 clo = 0.155 m2K/W)
    double airSpeed = 0.1;  // relative air speed, m/s
    // Mean radiant temperature, degC; none: the air temperature.
    std::optional<double> radiant;
    friend bool operator==(const ComfortConditions&, const ComfortConditions&) = default;
};

// The ranges ISO 7730 gives the model; outside them it is refused.
namespace comfort_range {
inline constexpr double kMetLow = 0.8, kMetHigh = 4.0;
inline constexpr double kCloLow = 0.0, kCloHigh = 2.0;
inline constexpr double kAirSpeedLow = 0.0, kAirSpeedHigh = 1.0;
inline constexpr double kAirLow = 10.0, kAirHigh = 30.0;          // air temperature, degC
inline constexpr double kRadiantLow = 10.0, kRadiantHigh = 40.0;  // mean radiant, degC
inline constexpr double kVapourHigh = 2.7;                        // water vapour, kPa
}  // namespace comfort_range

struct ComfortVote {
    double pmv = 0.0;  // -3 cold .. +3 hot
    double ppd = 0.0;  // per cent, 5 at best
};

// Met, clo, air speed and a set radiant temperature inside the model's range; else why not.
std::optional<Refusal> CheckComfortConditions(const ComfortConditions& c);

// The vote of air at ta (degC) holding water vapour at pa (kPa), radiant temperature tr,
// for the conditions' met, clo and air speed (their radiant is not read). Refused outside the
// model's range; the clothing's surface temperature is iterated at most 150 times, as the
// standard's program does, and refused should it not settle.
Result<ComfortVote> PredictedVote(double ta, double tr, double pa, const ComfortConditions& c);
// The same with the conditions' radiant temperature (or the air's).
Result<ComfortVote> PredictedVote(double ta, double pa, const ComfortConditions& c);

// Water vapour pressure (kPa) at relative humidity rh (per cent) as the standard's program
// reckons it, for its example table.
double StandardVapourPressure(double ta, double rh);

// The PPD of a PMV.
double DissatisfiedOf(double pmv);
