/*
 * Computes Fanger's predicted mean vote (PMV) and the percentage dissatisfied (PPD). Every input
 * is first checked against the comfort_range limits, and an out-of-range input comes back as a
 * Refusal with a worded reason. Within range, the clothing's surface temperature is found by a
 * damped fixed-point loop, then the heat losses of skin, breathing, radiation and convection are
 * subtracted from the metabolic heat and scaled into a vote. The three-argument PredictedVote only
 * fills in the radiant temperature and passes on to the four-argument one.
 */
#include "core/comfort_pmv.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_format.h"

namespace {

using namespace comfort_range;

// Both bounds are inclusive, so met exactly 4.0 or air exactly 30 degC passes.
bool Within(double v, double low, double high) {
    return v >= low && v <= high;  // false for NaN
}

// The unit text carries its own leading blank and full stop, so messages end as "... to <high>
// met.".
std::string Range(double low, double high, const char* unit) {
    return FormatFloat("###0.##", low) + " to " + FormatFloat("###0.##", high) + unit;
}

// Turns met into W/m2 of body surface.
constexpr double kWPerMet = 58.15;
constexpr double kClo = 0.155;  // m2K/W
// The standard's program turns Celsius into Kelvin with 273, not 273.15: its table was made so.
constexpr double kKelvin = 273.0;
// The tolerance is in the loop's unit of hundreds of kelvin, so 0.00015 is 0.015 K.
constexpr int kMaxIterations = 150;
constexpr double kSettled = 0.00015;

}  // namespace

// Checks met, clo, air speed and then radiant, and the first one out of range gives the refusal;
// radiant is checked only when it is set.
std::optional<Refusal> CheckComfortConditions(const ComfortConditions& c) {
    if (!Within(c.met, kMetLow, kMetHigh))
        return Refusal{"The metabolic rate must be from " + Range(kMetLow, kMetHigh, " met.")};
    if (!Within(c.clo, kCloLow, kCloHigh))
        return Refusal{"The clothing insulation must be from " + Range(kCloLow, kCloHigh, " clo.")};
    if (!Within(c.airSpeed, kAirSpeedLow, kAirSpeedHigh))
        return Refusal{"The air speed must be from " + Range(kAirSpeedLow, kAirSpeedHigh, " m/s.")};
    if (c.radiant && !Within(*c.radiant, kRadiantLow, kRadiantHigh))
        return Refusal{"The mean radiant temperature must be from " +
                       Range(kRadiantLow, kRadiantHigh, " degree C.")};
    return std::nullopt;
}

// Only even powers of pmv appear, so the curve is symmetric: pmv 0 gives 100 - 95 = 5 %, and pmv
// +-0.5 gives 100 - 95 * exp(-0.0566), about 10.2 %.
double DissatisfiedOf(double pmv) {
    const double p2 = pmv * pmv;
    return 100.0 - 95.0 * std::exp(-0.03353 * p2 * p2 - 0.2179 * p2);
}

// At ta 20 the exponent is 16.6536 - 4030.183/255, about 0.849, so saturation is about 2.34 kPa;
// rh 50 gives about 1.17 kPa.
double StandardVapourPressure(double ta, double rh) {
    return rh * 0.01 * std::exp(16.6536 - 4030.183 / (ta + 235.0));
}

Result<ComfortVote> PredictedVote(double ta, double pa, const ComfortConditions& c) {
    return PredictedVote(ta, c.radiant.value_or(ta), pa, c);
}

Result<ComfortVote> PredictedVote(double ta, double tr, double pa, const ComfortConditions& c) {
    // Puts tr into a copy so the radiant range check also covers a radiant temperature passed
    // apart from the conditions.
    ComfortConditions checked = c;
    checked.radiant = tr;
    if (auto refusal = CheckComfortConditions(checked)) return *refusal;
    if (!Within(ta, kAirLow, kAirHigh))
        return Refusal{"The comfort model holds for air from " +
                       Range(kAirLow, kAirHigh, " degree C.")};
    if (!Within(pa, 0.0, kVapourHigh))
        return Refusal{"The comfort model holds for water vapour up to " +
                       FormatFloat("###0.##", kVapourHigh) + " kPa."};

    // The skin and breathing terms below take the vapour pressure in Pa.
    const double paPa = pa * 1000.0;
    const double icl = kClo * c.clo;
    const double m = c.met * kWPerMet;
    const double mw = m;  // no external work
    // Clothing area factor: 0.5 clo gives icl 0.0775, which is at most 0.078, so fcl = 1 + 1.29 *
    // 0.0775, about 1.10.
    const double fcl = icl <= 0.078 ? 1.0 + 1.29 * icl : 1.05 + 0.645 * icl;
    // At 0.1 m/s this is 12.1 * 0.316, about 3.83 W/m2K.
    const double hcf = 12.1 * std::sqrt(c.airSpeed);  // forced convection
    const double taa = ta + kKelvin;
    const double tra = tr + kKelvin;
    // First guess of the clothing's surface temperature in K, used only to seed the loop.
    const double tcla = taa + (35.5 - ta) / (3.5 * icl + 0.1);

    // The clothing's surface temperature (in hundreds of K): the standard's fixed-point
    // iteration, averaging each step with the last.
    const double p1 = icl * fcl;
    // Loop-invariant parts of the clothing heat balance, worked out once outside the loop.
    const double p2 = p1 * 3.96;
    const double p3 = p1 * 100.0;
    const double p4 = p1 * taa;
    const double tr4 = std::pow(tra / 100.0, 4);
    const double p5 = 308.7 - 0.028 * mw + p2 * tr4;
    // Before the first test, xf is averaged with xn to 1.5 * tcla/100.
    double xn = tcla / 100.0;
    double xf = tcla / 50.0;
    double hc = hcf;
    int n = 0;
    do {
        // The 151st pass refuses instead of iterating on.
        if (++n > kMaxIterations)
            return Refusal{"The clothing surface temperature did not settle."};
        xf = (xf + xn) / 2.0;
        const double hcn = 2.38 * std::pow(std::fabs(100.0 * xf - taa), 0.25);  // natural
        // The larger of forced and natural convection governs.
        hc = std::max(hcf, hcn);
        xn = (p5 + p4 * hc - p2 * std::pow(xf, 4)) / (100.0 + p3 * hc);
    } while (std::fabs(xn - xf) > kSettled);
    const double tcl = 100.0 * xn - kKelvin;

    const double skinDiffusion = 3.05e-3 * (5733.0 - 6.99 * mw - paPa);
    // Sweating loss is counted only above 1 met (58.15 W/m2).
    const double sweating = mw > kWPerMet ? 0.42 * (mw - kWPerMet) : 0.0;
    const double latentBreathing = 1.7e-5 * m * (5867.0 - paPa);
    const double dryBreathing = 0.0014 * m * (34.0 - ta);
    const double radiation = 3.96 * fcl * (std::pow(xn, 4) - tr4);
    const double convection = fcl * hc * (tcl - ta);
    // The sensation coefficient that turns the heat imbalance in W/m2 into a vote.
    const double ts = 0.303 * std::exp(-0.036 * m) + 0.028;
    const double pmv = ts * (mw - skinDiffusion - sweating - latentBreathing - dryBreathing -
                             radiation - convection);
    // Catches a NaN or infinite result that the range checks did not prevent.
    if (!std::isfinite(pmv)) return Refusal{"The comfort model gives no vote for this air."};
    return ComfortVote{pmv, DissatisfiedOf(pmv)};
}
