#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/air_state.h"
#include "core/psy_property.h"

namespace {

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::vector<float> DryBulbs(float step) {
    std::vector<float> t;
    for (int i = 0; i * step <= 110.0f; ++i) t.push_back(-40.0f + i * step);
    for (float extra : {-0.01f, 0.0f, 0.01f, 61.9f, 62.0f, 62.1f, 62.5f, 63.0f}) t.push_back(extra);
    return t;
}

// Vapour pressures from none at all to above saturation, densest where the floors act.
std::vector<float> RelativeHumidities() {
    std::vector<float> rh{0.0f, 0.001f, 0.00999f, 0.01f, 0.01001f, 100.0f, 101.0f};
    for (double r = 1e-4; r <= 100.0; r *= 1.03) rh.push_back(static_cast<float>(r));
    return rh;
}

// The shared chain gives exactly what each mode computes on its own; the modes' values are pinned
// by the reference values of the property tests.
TEST(StateChain, DewPointAndWetBulbMatchTheSeparateModesBitForBit) {
    const std::vector<float> rhs = RelativeHumidities();
    int checked = 0;
    for (float tdb : DryBulbs(0.05f)) {
        const float pws = PsyProperty(Pws_T, tdb);
        for (float rh : rhs) {
            const float pw = PsyProperty(Pw_RH, pws, rh);
            const float tdp = PsyProperty(Tdp_Pw, tdb, pw);
            const float twb = PsyProperty(Twb_Tdp, tdb, tdp);
            const DewAndWetBulb c = DewPointAndWetBulb(tdb, pws, pw);
            ASSERT_TRUE(SameBits(c.Tdp, tdp)) << tdb << " " << rh << ": " << c.Tdp << " " << tdp;
            ASSERT_TRUE(SameBits(c.Twb, twb)) << tdb << " " << rh << ": " << c.Twb << " " << twb;
            ++checked;
        }
        for (float pw : {0.0f, -1.0f, 1e-12f, std::nanf("")}) {
            const DewAndWetBulb c = DewPointAndWetBulb(tdb, pws, pw);
            ASSERT_TRUE(SameBits(c.Tdp, PsyProperty(Tdp_Pw, tdb, pw))) << tdb;
        }
    }
    EXPECT_GT(checked, 500000);
}

// Near 62 degC the driest air's vapour pressure passes the point below which the dew-point fit is
// held at its lowest value; the shortcut that skips its logarithm must agree on both sides.
TEST(StateChain, DriestDewPointAroundSixtyTwoDegrees) {
    for (float tdb = 61.0f; tdb <= 63.0f; tdb = std::nextafter(tdb + 1e-4f, 100.0f)) {
        const float pws = PsyProperty(Pws_T, tdb);
        const DewAndWetBulb c = DewPointAndWetBulb(tdb, pws, 0.0f);
        // the fit itself, logarithm and all, just above the driest air's vapour pressure
        const float driestPw = PsyProperty(Pw_RH, pws, 0.01f);
        ASSERT_NEAR(c.Tdp, PsyProperty(Tdp_Pw, tdb, std::nextafter(driestPw, 1.0f)), 2e-5) << tdb;
        ASSERT_TRUE(SameBits(c.Twb, PsyProperty(Twb_Tdp, tdb, c.Tdp))) << tdb;
    }
}

// Away from 101.325 kPa the wet bulb is the fit's shifted with the pressure (WetBulbAtPressure).
TEST(StateChain, CompletedStatesMatchTheModesBitForBit) {
    for (float patm : {std::nextafter(kPatmLow, kPatmHigh), 101.325f, kPatmHigh}) {
        for (float tdb : DryBulbs(0.25f)) {
            for (float rh : RelativeHumidities()) {
                AirState s{};
                s.Patm = patm;
                s.Tdb = tdb;
                s.RH = rh;
                CompleteFromTdbRH(s);
                AirState r = s;
                r.Pws = PsyProperty(Pws_T, tdb);
                r.Pw = PsyProperty(Pw_RH, r.Pws, rh);
                r.AH = PsyProperty(AH_Pw, patm, r.Pw);
                r.Tdp = PsyProperty(Tdp_Pw, tdb, r.Pw);
                r.SV = PsyProperty(SV_AH, patm, tdb, r.AH);
                r.Twb = patm == 101.325f ? PsyProperty(Twb_Tdp, tdb, r.Tdp)
                                         : WetBulbAtPressure(tdb, r.Tdp, r.Pw, patm);
                r.Hfg = PsyProperty(Hfg_T, tdb);
                r.DOS = PsyProperty(DOS_Pw, patm, r.Pws, r.Pw);
                r.H = PsyProperty(H_AH, tdb, r.AH);
                ASSERT_EQ(std::memcmp(&s, &r, sizeof s), 0) << patm << " " << tdb << " " << rh;
                const float tdpLow = PsyProperty(Tdp_Pw, tdb, PsyProperty(Pw_RH, s.Pws, 0.01f));
                ASSERT_TRUE(SameBits(LimitsOf(s, Property::Tdp)->low, tdpLow));
                const float driestPw = PsyProperty(Pw_RH, s.Pws, 0.01f);
                ASSERT_TRUE(SameBits(LimitsOf(s, Property::Twb)->low,
                                     patm == 101.325f
                                         ? PsyProperty(Twb_Tdp, tdb, tdpLow)
                                         : WetBulbAtPressure(tdb, tdpLow, driestPw, patm)));
            }
        }
    }
}

}  // namespace
