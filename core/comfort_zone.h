#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/comfort_pmv.h"
#include "core/result.h"

// The thermal comfort region: the air (dry bulb, humidity) where |PMV| <= 0.5 for the
// conditions, bounded by the model's range and by saturation.
inline constexpr double kComfortVote = 0.5;

struct ComfortZonePoint {
    // What bounds the region there: the cool or the warm vote, saturated air, or the air
    // temperature range of the model.
    enum class Edge { Cool, Warm, Saturation, Range };
    double tdb = 0.0;  // degC
    double w = 0.0;    // humidity ratio, kg/kg
    double pw = 0.0;   // water vapour pressure, kPa
    Edge edge = Edge::Cool;
};

// The region at pressure patm (kPa) as a closed outline in the state plane: for each of a
// ladder of vapour pressures (dry air up to the model's highest) the two dry bulbs where the
// vote is -0.5 and +0.5, found by bisection; the warm side upwards, then the cool side down.
// Refused for conditions out of the model's range or when no air of the range is comfortable.
Result<std::vector<ComfortZonePoint>> ComfortZone(const ComfortConditions& c, double patm);

// What the user sets for the zone: each season's clothing, the season shown, whether it shows.
enum class ComfortSeason { Summer, Winter };
struct ComfortSetup {
    bool shown = false;
    ComfortSeason season = ComfortSeason::Summer;
    double met = 1.1;
    double cloSummer = 0.5;
    double cloWinter = 1.0;
    double airSpeed = 0.1;
    std::optional<double> radiant;  // degC; none: the air temperature
    // The conditions of the season shown.
    ComfortConditions Conditions() const;
    friend bool operator==(const ComfortSetup&, const ComfortSetup&) = default;
};

// The status bar's text for air at tdb (degC) and water vapour pw (kPa): "PMV 0.12, PPD 5.3 %",
// or why there is no vote.
std::string ComfortVoteText(double tdb, double pw, const ComfortConditions& c);
