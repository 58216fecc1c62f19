/*
 * Traces the comfort region as an outline of (dry bulb, humidity ratio) points. For each of 55
 * vapour pressures from 0 to 2.7 kPa, the dry bulbs where PMV crosses -0.5 and +0.5 are found by
 * bisection within the model's air range. The cool side is raised to the dew point when saturation
 * comes first, and each pressure is turned into a humidity ratio at patm. ComfortSetup::Conditions
 * picks the shown season's clothing, and ComfortVoteText formats one vote for display.
 */
#include "core/comfort_zone.h"

#include <cmath>
#include <string>

#include "core/number_format.h"
#include "core/psy_property.h"

namespace {

using namespace comfort_range;

constexpr int kLevels = 54;      // vapour pressures of the outline
// The 20 K range of air halved 40 times leaves a bracket of about 2e-11 K.
constexpr int kBisections = 40;  // 20 K / 2^40: far below a pixel

// The dry bulb in [low, high] where rising(t) crosses target, rising(low) < target <
// rising(high) given.
template <class F>
double Bisect(F rising, double target, double low, double high) {
    // Requires rising to increase with t; a target outside the bracket converges to the nearer
    // end.
    for (int i = 0; i < kBisections; ++i) {
        const double mid = 0.5 * (low + high);
        if (rising(mid) < target)
            low = mid;
        else
            high = mid;
    }
    return 0.5 * (low + high);
}

// The dew point of vapour at pw (kPa), below the model's warmest air.
double DewPoint(double pw) {
    // No vapour (or NaN) gives -100, below any air of the range, so it never clips the cool side.
    if (!(pw > 0.0)) return -100.0;
    // Searches -100 to 30 degC for the temperature whose saturation pressure equals pw.
    return Bisect([](double t) { return ashrae::SaturationPressure(t); }, pw, -100.0, kAirHigh);
}

}  // namespace

Result<std::vector<ComfortZonePoint>> ComfortZone(const ComfortConditions& c, double patm) {
    if (auto refusal = CheckComfortConditions(c)) return *refusal;
    // patm must exceed every vapour pressure of the ladder; NaN fails the first test and infinity
    // fails the second.
    if (!(patm > kVapourHigh) || !std::isfinite(patm))
        return Refusal{"The comfort zone needs a pressure above the model's water vapour."};
    using Edge = ComfortZonePoint::Edge;
    std::vector<ComfortZonePoint> warm, cool;
    for (int i = 0; i <= kLevels; ++i) {
        // For example, i = 27 gives 2.7 * 27/54 = 1.35 kPa.
        const double pw = kVapourHigh * i / kLevels;
        bool refused = false;
        // Bisect takes only a number back, so a refusal is recorded in the flag and read as a vote
        // of 0.
        const auto vote = [&](double t) {
            const Result<ComfortVote> v = PredictedVote(t, pw, c);
            if (!v.ok()) refused = true;
            return v.ok() ? v.value().pmv : 0.0;
        };
        const double atLow = vote(kAirLow), atHigh = vote(kAirHigh);
        if (refused) return Refusal{"The comfort model gives no vote for these conditions."};
        // Even the coolest air votes warm, or the warmest votes cold: this level has no
        // comfortable air.
        if (atLow > kComfortVote || atHigh < -kComfortVote) continue;  // all too warm or cold
        ComfortZonePoint right{kAirHigh, 0.0, pw, Edge::Range};
        // When the vote at 30 degC is still at most 0.5, the range limit bounds the warm side.
        if (atHigh > kComfortVote) {
            right.tdb = Bisect(vote, kComfortVote, kAirLow, kAirHigh);
            right.edge = Edge::Warm;
        }
        ComfortZonePoint left{kAirLow, 0.0, pw, Edge::Range};
        if (atLow < -kComfortVote) {
            left.tdb = Bisect(vote, -kComfortVote, kAirLow, kAirHigh);
            left.edge = Edge::Cool;
        }
        // Checked again because the bisections call vote many times.
        if (refused) return Refusal{"The comfort model gives no vote for these conditions."};
        const double dew = DewPoint(pw);
        if (dew > left.tdb) {
            left.tdb = dew;
            left.edge = Edge::Saturation;
        }
        // Drops the level when the dew point is at or above the warm edge.
        if (!(left.tdb < right.tdb)) continue;  // saturated before comfortable
        left.w = right.w = ashrae::HumidityRatio(pw, patm);
        warm.push_back(right);
        cool.push_back(left);
    }
    // At least two levels are needed to enclose an area.
    if (warm.size() < 2)
        return Refusal{
            "No air within the comfort model's range is comfortable for these "
            "conditions."};
    std::vector<ComfortZonePoint> outline(warm.begin(), warm.end());
    // The cool side is appended in reverse so the outline runs around the region.
    outline.insert(outline.end(), cool.rbegin(), cool.rend());
    return outline;
}

ComfortConditions ComfortSetup::Conditions() const {
    ComfortConditions c;
    c.met = met;
    c.clo = season == ComfortSeason::Summer ? cloSummer : cloWinter;
    c.airSpeed = airSpeed;
    c.radiant = radiant;
    return c;
}

std::string ComfortVoteText(double tdb, double pw, const ComfortConditions& c) {
    const Result<ComfortVote> v = PredictedVote(tdb, pw, c);
    // Refusal texts are shown after a "PMV: " prefix.
    if (!v.ok()) return "PMV: " + v.error();
    return "PMV " + FormatFloat("0.00", v.value().pmv) + ", PPD " +
           FormatFloat("0.0", v.value().ppd) + " %";
}
