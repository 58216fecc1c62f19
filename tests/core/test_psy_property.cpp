/*
 * Tests PsyProperty, the single function that computes one psychrometric quantity from up to four
 * floats, chosen by a mode constant such as Pws_T or Tdb_H_RH. kModeCases pins each mode and its
 * edge branches to the digits the display shows. The later tests check behaviour across whole
 * ranges: saturation pressure rising through 0 degC, the wet-bulb RH inverting the state chain
 * below 10 degC, the dew point never falling as vapour rises, and the enthalpy search ending for
 * any start. ChainWetBulb reproduces the chain Pws, Pw, Tdp, Twb that the state operations use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/psy_property.h"

namespace {

// Rounds half away from zero at the given decimals; for example, RoundTo(2.33884, 4) gives 2.3388.
// Expected values are therefore compared at display precision, not to the full float.
double RoundTo(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

struct ModeCase {
    const char* what;
    // The mode is a plain unsigned, so out-of-range modes such as 0 and 14 can be listed alongside
    // the named ones.
    unsigned mode;
    // The arguments are in the order PsyProperty takes them, with unused ones set to 0.
    float x, y, z;
    double expected;
    int decimals;  // as many as the display shows
};

// The first twelve rows follow one state at 20 degC and 50 %, each row taking an earlier row's
// result: Pws 2.3388, Pw 1.1694, W 0.007262, dew point 9.147, wet bulb 13.787. The remaining rows
// cover branches: ice and water either side of 0, the dew point capped at Tdb and held for dry
// air, saturated wet bulb and RH giving Tdb and 100, and modes 0, 14 and Tdb_H_RH without pressure
// giving 0. H shifts by 0.001 between the printed W and the unrounded one.
const ModeCase kModeCases[] = {
    {"Pws at 20", Pws_T, 20, 0, 0, 2.3388, 4},
    {"Pw of 50 %", Pw_RH, 2.3388f, 50, 0, 1.1694, 4},
    {"W from Pw", AH_Pw, 101.325f, 1.1694f, 0, 0.007262, 6},
    {"Pw from W", Pw_AH, 101.325f, 0.007262f, 0, 1.1694, 4},
    {"dew point", Tdp_Pw, 20, 1.1694f, 0, 9.147, 3},
    {"wet bulb", Twb_Tdp, 20, 9.147f, 0, 13.787, 3},
    {"RH fit short of 50", RH_Twb, 20, 13.787f, 0, 49.34, 2},
    {"SV", SV_AH, 101.325f, 20, 0.007262f, 0.8402, 4},
    {"H of W as printed", H_AH, 20, 0.007262f, 0, 38.544, 3},
    {"H of W unrounded", H_AH, 20, 0.0072621f, 0, 38.545, 3},
    {"Hfg", Hfg_T, 20, 0, 0, 2452.6, 1},
    {"DOS", DOS_Pw, 101.325f, 2.3388f, 1.1694f, 0.4942, 4},
    {"ice at 0", Pws_T, 0, 0, 0, 0.61115, 5},
    {"ice at -20", Pws_T, -20, 0, 0, 0.10326, 5},
    {"water at 0.01", Pws_T, 0.01f, 0, 0, 0.61166, 5},
    {"dew point, Tdb below 0", Tdp_Pw, -5, 0.3f, 0, -8.30, 2},
    {"dew point, Tdb branch", Tdp_Pw, 5, 0.3f, 0, -8.61, 2},
    {"dew point capped at Tdb", Tdp_Pw, 20, 2.5f, 0, 20, 6},
    {"dew point of dry air at 0", Tdp_Pw, 0, 0.0061115f, 0, -35.517, 3},
    {"dew point just above the turn", Tdp_Pw, 20, 0.0023388f, 0, -36.704, 3},
    {"dew point held below the turn", Tdp_Pw, 20, 0.000234f, 0, -36.707, 3},
    {"dew point of dry air at 61, held", Tdp_Pw, 61, 0, 0, -36.707, 3},
    {"dew point of dry air at 63, past the turn", Tdp_Pw, 63, 0, 0, -36.706, 3},
    {"dew point of dry air at 70", Tdp_Pw, 70, 0, 0, -36.574, 3},
    {"wet bulb saturated", Twb_Tdp, 20, 20, 0, 20, 6},
    {"wet bulb nearly saturated", Twb_Tdp, 20, 19.9995f, 0, 20, 6},
    {"RH saturated", RH_Twb, 20, 20, 0, 100, 6},
    {"RH below 10 degC by the chain", RH_Twb, 5, 4.443f, 0, 90.0, 2},
    {"RH by the chain at -20", RH_Twb, -20, -20.671f, 0, 50.01, 2},
    {"RH by the chain at -10", RH_Twb, -10, -12.532f, 0, 9.96, 2},
    {"RH by the chain at 0", RH_Twb, 0, -0.489f, 0, 90.0, 2},
    {"RH by the chain at 9.99", RH_Twb, 9.99f, 5.637f, 0, 50.0, 2},
    {"RH capped at 100", RH_Pw, 2.5f, 2.3388f, 0, 100, 6},
    {"RH without saturation pressure", RH_Pw, 1.0f, 0, 0, 100, 6},
    {"DOS with Pw at Patm", DOS_Pw, 10, 5, 10, 100, 6},
    {"mode 0", 0, 20, 50, 1, 0, 6},
    {"mode 14", 14, 20, 50, 1, 0, 6},
    {"mode 13 without pressure", Tdb_H_RH, 30, 50, 38.545f, 0, 6},
};

TEST(PsyPropertyTest, EdgeValuesToDisplayedDigits) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(RoundTo(PsyProperty(c.mode, c.x, c.y, c.z), c.decimals), c.expected);
    }
}

TEST(PsyPropertyTest, SaturationPressureRisesAcrossTheIceWaterBranch) {
    // Each step adds 0.001 and then one more float step toward 1.0. Every saturation pressure must
    // be at least the one before it across the switch from ice to water.
    float previous = PsyProperty(Pws_T, -0.5f);
    for (float t = -0.5f; t <= 0.5f; t = std::nextafter(t + 0.001f, 1.0f)) {
        const float p = PsyProperty(Pws_T, t);
        ASSERT_GE(p, previous) << "at " << t;
        previous = p;
    }
    // At exactly 0 the result must be below that of the first float above 0, so the switch between
    // branches never steps down.
    EXPECT_LT(PsyProperty(Pws_T, 0.0f), PsyProperty(Pws_T, std::nextafter(0.0f, 1.0f)));
}

// The wet bulb the state chain gives for an RH, as the state operations compute it.
float ChainWetBulb(float tdb, float rh) {
    // Pws at Tdb scaled by RH gives Pw; its dew point together with Tdb then gives the wet bulb.
    const float pw = PsyProperty(Pw_RH, PsyProperty(Pws_T, tdb), rh);
    return PsyProperty(Twb_Tdp, tdb, PsyProperty(Tdp_Pw, tdb, pw));
}

TEST(PsyPropertyTest, RHFromWetBulbBelowTenDegreesInvertsTheChain) {
    for (float tdb : {-40.0f, -20.0f, -5.0f, -0.01f, 0.0f, 0.01f, 3.0f, 5.0f, 9.99f}) {
        for (float rh : {1.0f, 10.0f, 30.0f, 50.0f, 75.0f, 90.0f}) {
            SCOPED_TRACE(testing::Message() << "Tdb " << tdb << " RH " << rh);
            const float twb = ChainWetBulb(tdb, rh);
            // Below 10 degC, RH_Twb must return an RH whose chain wet bulb matches the given one
            // to within 1e-4, and that RH must stay within 0 to 100, on the ice side too.
            const float back = PsyProperty(RH_Twb, tdb, twb);
            // the chain's own wet bulb at the RH found is the given one
            EXPECT_NEAR(ChainWetBulb(tdb, back), twb, 1e-4);
            EXPECT_GE(back, 0.0f);
            EXPECT_LE(back, 100.0f);
        }
        // A wet bulb at or above Tdb gives exactly 100.
        EXPECT_EQ(PsyProperty(RH_Twb, tdb, tdb), 100.0f);
        EXPECT_EQ(PsyProperty(RH_Twb, tdb, tdb + 0.5f), 100.0f);
        // The wet bulb of RH 0.01 %, and anything below it, gives exactly 0, so 0.01 % acts as the
        // floor.
        const float driest = ChainWetBulb(tdb, 0.01f);
        EXPECT_EQ(PsyProperty(RH_Twb, tdb, driest), 0.0f);
        EXPECT_EQ(PsyProperty(RH_Twb, tdb, driest - 1.0f), 0.0f);
    }
}

TEST(PsyPropertyTest, RHFromWetBulbFromTenDegreesIsTheFit) {
    // the fit misses the RH the wet bulb came from, as written
    EXPECT_NEAR(PsyProperty(RH_Twb, 20, ChainWetBulb(20, 50)), 49.34, 0.005);
    // At exactly 10 degC the fit is used instead, so the chain's 50 % does not come back within
    // 0.01.
    const float at10 = PsyProperty(RH_Twb, 10, ChainWetBulb(10, 50));
    EXPECT_GT(std::fabs(at10 - 50.0f), 0.01f);
}

TEST(PsyPropertyTest, DewPointWithoutVapourIsThatOfTheDriestAir) {
    for (float tdb : {-40.0f, -10.0f, 0.0f, 20.0f, 70.0f}) {
        SCOPED_TRACE(tdb);
        const float driest =
            PsyProperty(Tdp_Pw, tdb, PsyProperty(Pw_RH, PsyProperty(Pws_T, tdb), 0.01f));
        // A zero or negative vapour pressure gives the same dew point as RH 0.01 %, which must be
        // finite and below Tdb.
        EXPECT_EQ(PsyProperty(Tdp_Pw, tdb, 0.0f), driest);
        EXPECT_EQ(PsyProperty(Tdp_Pw, tdb, -1.0f), driest);
        EXPECT_TRUE(std::isfinite(driest));
        EXPECT_LT(driest, tdb);
    }
}

// The dew-point fit chosen by the dry bulb turns back at very dry air: no drier air may show a
// higher dew point, and neither dew point nor wet bulb lies below that of the driest admitted air
// (RH 0.01 %). The wet-bulb fit itself keeps its small dips between -12 and 0 degC.
TEST(PsyPropertyTest, DewPointNeverFallsAsVapourRises) {
    for (float tdb = -40.0f; tdb <= 70.0f; tdb += 2.5f) {
        SCOPED_TRACE(tdb);
        const float pws = PsyProperty(Pws_T, tdb);
        const float driestTdp = PsyProperty(Tdp_Pw, tdb, PsyProperty(Pw_RH, pws, 0.01f));
        const float driestTwb = PsyProperty(Twb_Tdp, tdb, driestTdp);
        // RH is multiplied by 1.05 from 1e-9, covering eleven decades in about 520 steps. Every
        // dew point must be at least the previous one and at least the driest air's dew point, and
        // every wet bulb must be at least the driest air's wet bulb.
        float lastTdp = -1000.0f;
        // vapour pressures from a trace to saturation, on a log scale
        for (double rh = 1e-9; rh <= 100.0; rh *= 1.05) {
            const float tdp =
                PsyProperty(Tdp_Pw, tdb, PsyProperty(Pw_RH, pws, static_cast<float>(rh)));
            ASSERT_GE(tdp, lastTdp) << "RH " << rh;
            ASSERT_GE(tdp, driestTdp);
            ASSERT_GE(PsyProperty(Twb_Tdp, tdb, tdp), driestTwb) << "RH " << rh;
            lastTdp = tdp;
        }
        // A millionth of the saturation pressure must still give a dew point more than 10 degC
        // under Tdb.
        EXPECT_LT(PsyProperty(Tdp_Pw, tdb, pws * 1e-6f), tdb - 10.0f);
    }
}

TEST(PsyPropertyTest, WetBulbLiesBetweenDewPointAndDryBulb) {
    for (float tdb = -40.0f; tdb <= 70.0f; tdb += 2.5f) {
        for (float f : {0.0f, 0.3f, 0.7f, 0.9995f, 1.0f}) {
            // f moves Tdp from Tdb (f = 0) down to -90 degC (f = 1). For example, Tdb 20 with f
            // 0.3 gives 20 - 0.3 * 110 = -13.
            const float tdp = tdb - f * (tdb + 90.0f);
            const float twb = PsyProperty(Twb_Tdp, tdb, tdp);
            EXPECT_LE(twb, tdb);
            EXPECT_GE(twb, std::min(tdp, tdb));
        }
    }
}

TEST(PsyPropertyTest, TemperatureFromEnthalpyAndRH) {
    // Air of the start state's enthalpy reaches 50 % at 20 degC: the last 0.01 step above it.
    const float t = PsyProperty(Tdb_H_RH, 30, 50, 38.545f, 101.325f);
    EXPECT_GT(t, 20.0f);
    EXPECT_LE(t, 20.02f);
    // starting below the solution does not move
    EXPECT_FLOAT_EQ(PsyProperty(Tdb_H_RH, 10, 50, 38.545f, 101.325f), 10.01f);
    // the other modes ignore the pressure
    EXPECT_EQ(PsyProperty(Pws_T, 20, 0, 0, 50.0f), PsyProperty(Pws_T, 20));
}

// Huge, negative and hot starting temperatures, with RH 0, -5 or 50, must all end with a finite
// result.
TEST(PsyPropertyTest, TemperatureFromEnthalpyEndsForAnyStart) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {1e30f, 1e6f, -1e6f, 300.0f}) {
        for (float y : {0.0f, -5.0f, 50.0f}) {
            EXPECT_TRUE(std::isfinite(PsyProperty(Tdb_H_RH, x, y, 38.5f, 101.325f)));
        }
    }
    // An enormous enthalpy must not produce NaN, and an infinite starting temperature comes back
    // as infinity.
    EXPECT_FALSE(std::isnan(PsyProperty(Tdb_H_RH, 70, 50, 1e9f, 101.325f)));
    EXPECT_EQ(PsyProperty(Tdb_H_RH, inf, 50, 38.5f, 101.325f), inf);
}

}  // namespace
