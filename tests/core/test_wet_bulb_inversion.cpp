#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/psy_property.h"

namespace {

// The fast inversion of the wet bulb below 10 degC must give the RH of the plain bisection bit
// for bit, for every dry bulb and wet bulb and at every pressure (away from 101.325 kPa the
// inversion runs inside the search for the vapour pressure, several times per wet bulb).

std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// Wet bulbs from the lowest the dry bulb admits at patm up to the dry bulb, with the floats on
// either side of each, where a rounding of the chain decides.
std::vector<float> WetBulbsAt(float tdb, float patm, int steps) {
    const float pws = SaturationPressure(tdb);
    const float lowest = LowestWetBulbAndRH(tdb, pws, tdb, patm).lowest;
    std::vector<float> twbs;
    for (int j = 0; j <= steps; ++j) {
        const float twb = lowest + (tdb - lowest) * static_cast<float>(j) / steps;
        twbs.push_back(std::nextafter(twb, -1000.0f));
        twbs.push_back(twb);
        twbs.push_back(std::nextafter(twb, 1000.0f));
    }
    return twbs;
}

// Counts the mismatches, reporting the first few.
int CompareAt(float tdb, float patm, int steps) {
    const float pws = SaturationPressure(tdb);
    int mismatches = 0;
    for (float twb : WetBulbsAt(tdb, patm, steps)) {
        const float fast = RelativeHumidityFromWetBulb(tdb, pws, twb, patm);
        const float reference = RelativeHumidityFromWetBulbByBisection(tdb, pws, twb, patm);
        if (Bits(fast) != Bits(reference) && ++mismatches <= 3) {
            ADD_FAILURE() << "Tdb " << tdb << " Twb " << twb << " Patm " << patm << ": " << fast
                          << " against " << reference;
        }
    }
    return mismatches;
}

TEST(WetBulbInversionTest, MatchesTheBisectionAtSeaLevelBitForBit) {
    int mismatches = 0;
    // every 0.05 degC below 10 degC, where the chain is inverted; then every 0.5 degC
    for (int i = 0; i <= 1000; ++i) mismatches += CompareAt(-40.0f + 0.05f * i, kSeaLevelPatm, 150);
    for (int i = 0; i <= 120; ++i) mismatches += CompareAt(10.0f + 0.5f * i, kSeaLevelPatm, 40);
    EXPECT_EQ(mismatches, 0);
}

TEST(WetBulbInversionTest, ModeTwelveMatchesTheBisectionBitForBit) {
    int mismatches = 0;
    for (int i = 0; i <= 500; ++i) {
        const float tdb = -40.0f + 0.1f * i;
        for (float twb : WetBulbsAt(tdb, kSeaLevelPatm, 60)) {
            const float reference =
                RelativeHumidityFromWetBulbByBisection(tdb, SaturationPressure(tdb), twb);
            if (Bits(PsyProperty(RH_Twb, tdb, twb)) != Bits(reference) && ++mismatches <= 3)
                ADD_FAILURE() << "Tdb " << tdb << " Twb " << twb;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(WetBulbInversionTest, MatchesTheBisectionAtOtherPressuresBitForBit) {
    int mismatches = 0;
    for (float patm : {60.0f, 84.556f, 95.0f, 110.0f}) {
        for (int i = 0; i <= 220; ++i) mismatches += CompareAt(-40.0f + 0.5f * i, patm, 25);
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
