/*
 * Tests the air processes: sensible heating and cooling, cooling by ADP with a bypass factor,
 * steam and adiabatic humidification, mixing, and the loads between two states. Helpers build
 * entering states from Tdb with AH or RH at a pressure, unwrap results, and check the energy and
 * water balances. Most tests loop over kEntering, which spans freezing, hot, low-pressure and
 * high-pressure air. Fixed textbook numbers and the wording of refusals are checked last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/air_processes.h"
#include "core/psy_property.h"

namespace {

// Independent of the code under test: the enthalpy of moist air and the saturation humidity
// ratio from the property equations.
double H(double t, double w) {
    // Enthalpy in kJ per kg of dry air. For t = 20 and w = 0.0072621 it gives 20.12 + 0.0072621 *
    // 2537.1 = 38.545, the start state's H.
    return 1.006 * t + w * (2501.0 + 1.805 * t);
}

double Ws(float patm, float t) {
    const double pws = PsyProperty(1, t);
    // 0.62198 is the water-to-air molar mass ratio. patm must exceed pws for a positive ratio.
    return 0.62198 * pws / (patm - pws);
}

// Patm is set before Tdb and AH so that the later setters use that pressure. A rejected setter
// fails the test but still returns the state.
AirState TdbAH(float t, float w, float patm = 101.325f) {
    AirState s = StartState();
    EXPECT_EQ(SetPatm(s, patm), Outcome::Accepted);
    EXPECT_EQ(SetTdb(s, t), Outcome::Accepted);
    EXPECT_EQ(SetAH(s, w), Outcome::Accepted);
    return s;
}

AirState TdbRH(float t, float rh, float patm = 101.325f) {
    AirState s = StartState();
    EXPECT_EQ(SetPatm(s, patm), Outcome::Accepted);
    EXPECT_EQ(SetTdb(s, t), Outcome::Accepted);
    EXPECT_EQ(SetRH(s, rh), Outcome::Accepted);
    return s;
}

// A refused process yields a default AirState, so the test goes on and reports its own failures
// instead of reading a missing value.
AirState Leaving(const Result<AirState>& o) {
    EXPECT_TRUE(o.ok()) << o.error();
    EXPECT_TRUE(o.error().empty());
    return o.ok() ? o.value() : AirState{};
}

// Energy and water: the loads are the flow times the differences of the states.
void ExpectBalances(const AirState& in, const AirState& out, double flow) {
    const ProcessLoads l = LoadsBetween(in, out, flow);
    EXPECT_NEAR(l.total, flow * (static_cast<double>(out.H) - in.H), 1e-9);
    EXPECT_NEAR(l.sensible + l.latent, l.total, 1e-9);
    EXPECT_NEAR(l.water, flow * (static_cast<double>(out.AH) - in.AH) * 3600.0, 1e-9);
    // Sensible load from the independent H at the entering humidity ratio. The 1e-3 * flow
    // tolerance allows for the code under test using its own property formulas.
    EXPECT_NEAR(l.sensible, flow * (H(out.Tdb, in.AH) - H(in.Tdb, in.AH)), 1e-3 * flow);
}

struct Entering {
    float tdb, rh, patm;
};
// Includes air below 0 degC, hot dry air, and pressures of 84 and 110 kPa.
const Entering kEntering[] = {{30, 60, 101.325f}, {24, 45, 101.325f}, {35, 20, 84.0f},
                              {15, 80, 101.325f}, {-5, 70, 101.325f}, {45, 30, 110.0f}};

}  // namespace

TEST(AirProcesses, SensibleHeatingAndCoolingKeepTheHumidityRatio) {
    for (const Entering& e : kEntering) {
        const AirState in = TdbRH(e.tdb, e.rh, e.patm);
        // The 3 K drop must stay above each entry's dew point, since Leaving expects acceptance.
        // 15 degC at 80 % has its dew point near 11.6 degC.
        for (float t2 : {e.tdb + 10.0f, e.tdb - 3.0f}) {
            const AirState out = Leaving(SensibleToTdb(in, t2));
            EXPECT_EQ(out.Tdb, t2);
            EXPECT_EQ(out.AH, in.AH);
            EXPECT_EQ(out.Patm, in.Patm);
            ExpectBalances(in, out, 2.5);
            EXPECT_NEAR(LoadsBetween(in, out, 2.5).latent, 0.0, 1e-12);
            EXPECT_NEAR(LoadsBetween(in, out, 2.5).shr.value_or(0), 1.0, 1e-3);
        }
    }
}

TEST(AirProcesses, CoolingByAdpLiesOnTheLineToSaturatedAdp) {
    for (const Entering& e : kEntering) {
        const AirState in = TdbRH(e.tdb, e.rh, e.patm);
        // The ADP is 4 K under the dew point, so the coil removes water. The bypass factor is the
        // fraction of the way from the ADP back to the entering air. With in.Tdb 30, an ADP of
        // 17.4 and bf 0.1, this gives 17.4 + 0.1 * 12.6 = 18.66.
        const float adp = in.Tdp - 4.0f;
        const double wAdp = Ws(e.patm, adp);
        for (float bf : {0.0f, 0.1f, 0.3f}) {
            const AirState out = Leaving(CoolingByAdp(in, adp, bf));
            const double along = (static_cast<double>(out.Tdb) - adp) / (in.Tdb - adp);
            EXPECT_NEAR(along, bf, 1e-5);
            // The looser tolerance covers wAdp being recomputed here from the independent
            // saturation ratio.
            EXPECT_NEAR((out.AH - wAdp) / (in.AH - wAdp), bf, 2e-4);
            ExpectBalances(in, out, 1.2);
            const ProcessLoads l = LoadsBetween(in, out, 1.2);
            EXPECT_LT(l.total, 0);
            EXPECT_LT(l.water, 0);
        }
    }
}

TEST(AirProcesses, SteamAddsItsEnthalpyWithTheWater) {
    for (const Entering& e : kEntering) {
        const AirState in = TdbRH(e.tdb, e.rh / 2, e.patm);
        // The first target is the entry's own RH. The second is 30 points higher, capped at 95.
        const float targets[] = {e.rh, std::min(95.0f, e.rh + 30.0f)};
        for (float rh2 : targets) {
            const AirState out = Leaving(SteamToRH(in, rh2));
            EXPECT_NEAR(out.RH, rh2, 0.005);
            const double steam = static_cast<double>(out.AH) - in.AH;
            EXPECT_GT(steam, 0);
            // Each kg of steam adds 2675.6 kJ. The tolerance scales with |in.H|, with a floor of 1
            // for air near zero enthalpy.
            EXPECT_NEAR(out.H, in.H + steam * 2675.6,
                        2e-4 * std::max(1.0, std::fabs(static_cast<double>(in.H))));
            EXPECT_GT(out.Tdb, in.Tdb);
            EXPECT_LT(out.Tdb, in.Tdb + 3.0f);
            ExpectBalances(in, out, 0.8);
        }
        const AirState byAH = Leaving(SteamToAH(in, in.AH * 1.5f));
        EXPECT_EQ(byAH.AH, in.AH * 1.5f);
        ExpectBalances(in, byAH, 0.8);
    }
}

TEST(AirProcesses, AdiabaticHumidificationKeepsTheWetBulb) {
    for (const Entering& e : kEntering) {
        const AirState in = TdbRH(e.tdb, e.rh / 2, e.patm);
        const AirState byTdb = Leaving(AdiabaticToTdb(in, (in.Tdb + in.Twb) / 2));
        const AirState byRH = Leaving(AdiabaticToRH(in, 90));
        EXPECT_NEAR(byRH.RH, 90, 0.005);
        for (const AirState& out : {byTdb, byRH}) {
            // The wet bulb is compared only at 101.325 kPa.
            if (e.patm == 101.325f) {
                EXPECT_NEAR(out.Twb, in.Twb, 0.3);
            }
            EXPECT_GT(out.AH, in.AH);
            const double water = static_cast<double>(out.AH) - in.AH;
            // The water enters at the entering wet bulb and carries 4.186 * Twb kJ per kg.
            EXPECT_NEAR(out.H, in.H + water * 4.186 * in.Twb, 2e-4 * std::fabs(in.H) + 1e-5);
            ExpectBalances(in, out, 3.0);
        }
    }
}

TEST(AirProcesses, MixingConservesDryAirWaterAndEnthalpy) {
    // The last pair checks a flow ratio of a million to one.
    const double flows[][2] = {{1, 3}, {2.5, 0.5}, {1e-3, 1e3}};
    for (const Entering& e : kEntering) {
        const AirState a = TdbRH(e.tdb, e.rh, e.patm);
        const AirState b = TdbRH(e.tdb * 0.5f + 5, 50, e.patm);
        for (const auto& f : flows) {
            const AirState m = Leaving(MixStreams(a, f[0], b, f[1]));
            const double total = f[0] + f[1];
            EXPECT_NEAR(m.AH, (f[0] * a.AH + f[1] * b.AH) / total, 1e-8);
            EXPECT_NEAR(m.H, (f[0] * a.H + f[1] * b.H) / total, 2e-4);
            EXPECT_NEAR(total * m.H, f[0] * a.H + f[1] * b.H, 2e-4 * total);
        }
    }
}

struct TextbookCase {
    const char* kind;
    float t1, w1;
    float t2, w2;
    double flow;
    double sensible, latent, total, water;
};

TEST(AirProcesses, TextbookCases) {
    const TextbookCase cases[] = {
        {"sensible", 10, 0.006f, 30, 0.006f, 1.5, 30.5049, 0, 30.5049, 0},
        {"adp", 30, 0.015f, 13, 0.0087370f, 2.0, -35.1246, -31.6214, -66.7460, -45.0936},
        {"coil", 28, 0.012f, 14, 0.009f, 1.0, -14.3872, -7.5788, -21.9660, -10.8},
        {"steam", 20, 0.004f, 20.5429f, 0.008f, 1.0, 0.5501, 10.1523, 10.7024, 14.4},
        {"adiabatic", 35, 0.010f, 25, 0.0141667f, 2.0, -20.481, 21.2179, 0.7369, 30.0003},
        {"mix", 32, 0.018f, 26.0229f, 0.011475f, 4.0, 0, 0, 0, 0},
    };
    for (const TextbookCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const AirState in = TdbAH(c.t1, c.w1);
        const std::string kind = c.kind;
        AirState out{};
        // The adp and adiabatic rows loosen these limits because their leaving state comes from
        // the code under test, not from the table.
        double wTol = 2e-6, tTol = 2e-3, loadTol = 2e-3 * c.flow;
        if (kind == "sensible") out = Leaving(SensibleToTdb(in, c.t2));
        if (kind == "adp") {
            out = Leaving(CoolingByAdp(in, 10, 0.15f));
            wTol = 3e-6;
            loadTol = 0.02;
        }
        if (kind == "coil") {
            // The coil row builds the leaving state directly and checks only that
            // CheckCoolingLeaving accepts it.
            out = TdbAH(c.t2, c.w2);
            EXPECT_TRUE(CheckCoolingLeaving(in, out).empty());
        }
        if (kind == "steam") out = Leaving(SteamToAH(in, c.w2));
        if (kind == "adiabatic") {
            out = Leaving(AdiabaticToTdb(in, c.t2));
            wTol = 3e-6;
            loadTol = 0.02;
        }
        if (kind == "mix") {
            // One part of the entering air with three parts at 24 degC gives (0.018 + 3 * 0.0093)
            // / 4 = 0.011475.
            out = Leaving(MixStreams(in, 1, TdbAH(24, 0.0093f), 3));
            EXPECT_NEAR(out.H, 55.4171, 1e-3);
        }
        EXPECT_NEAR(out.Tdb, c.t2, tTol);
        EXPECT_NEAR(out.AH, c.w2, wTol);
        // The mix row's loads are zeros and are not checked.
        if (kind == "mix") continue;
        const ProcessLoads l = LoadsBetween(in, out, c.flow);
        EXPECT_NEAR(l.sensible, c.sensible, loadTol);
        EXPECT_NEAR(l.latent, c.latent, loadTol);
        EXPECT_NEAR(l.total, c.total, loadTol);
        // Water is scaled by 3600, so its tolerance is ten times wider.
        EXPECT_NEAR(l.water, c.water, 10 * loadTol);
    }
}

TEST(AirProcesses, SensibleHeatRatioOnlyWhereItMeansSomething) {
    const AirState in = TdbRH(30, 30);
    // Adiabatic humidification and no change at all both give no SHR. A coil that both cools and
    // dries gives one strictly between 0 and 1.
    EXPECT_FALSE(LoadsBetween(in, Leaving(AdiabaticToRH(in, 80)), 1).shr.has_value());
    EXPECT_FALSE(LoadsBetween(in, in, 1).shr.has_value());
    const ProcessLoads coil = LoadsBetween(TdbRH(30, 60), TdbRH(14, 95), 1);
    ASSERT_TRUE(coil.shr.has_value());
    EXPECT_GT(*coil.shr, 0);
    EXPECT_LT(*coil.shr, 1);
}

TEST(AirProcesses, VolumeFlowAtTheEnteringSpecificVolume) {
    const AirState in = TdbRH(20, 50);
    // 3600 * SV m3/h at the entering specific volume is 1 kg/s of dry air.
    EXPECT_NEAR(MassFlowFromVolume(3600.0 * in.SV, in), 1.0, 1e-12);
}

TEST(AirProcesses, RefusalsSayWhyAndGiveNoState) {
    const AirState in = TdbRH(25, 50);
    const AirState hot = TdbRH(30, 60);
    // Covers a drop below the dew point, a target past the range, NaN, an ADP above the dew point,
    // and bypass factors outside 0..1. Also covers humidifying to lower RH or AH, RH over 100, AH
    // too high, adiabatic warming or overcooling, zero or negative flows, and two saturated
    // streams whose straight mixing line lies above saturation.
    const Result<AirState> refused[] = {
        SensibleToTdb(in, 5),       SensibleToTdb(in, 71),
        SensibleToTdb(in, NAN),     CoolingByAdp(in, 20, 0.1f),
        CoolingByAdp(in, 5, 1.5f),  CoolingByAdp(in, 5, -0.1f),
        SteamToRH(in, 40),          SteamToRH(in, 100.5f),
        SteamToAH(in, 0.001f),      SteamToAH(in, 0.5f),
        AdiabaticToTdb(in, 30),     AdiabaticToTdb(in, 10),
        AdiabaticToRH(in, 30),      MixStreams(in, 0, hot, 1),
        MixStreams(in, 1, hot, -1), MixStreams(TdbRH(40, 100), 1, TdbRH(0, 100), 1),
    };
    for (const Result<AirState>& o : refused) {
        EXPECT_FALSE(o.ok());
        EXPECT_FALSE(o.error().empty());
        // Every refusal is a sentence ending in a period.
        EXPECT_EQ(o.error().back(), '.') << o.error();
    }
    EXPECT_EQ(SensibleToTdb(in, 5).error(),
              "Cooling to 5 degC goes below the dew point and condenses water: use cooling and "
              "dehumidification.");
    // Cooling cannot leave the air warmer, nor with less water than this.
    EXPECT_FALSE(CheckCoolingLeaving(in, hot).empty());
    EXPECT_FALSE(CheckCoolingLeaving(in, TdbAH(26, 0.001f)).empty());
}

// A target on the saturation line is reached, not refused: the air ends saturated (RH shown as
// 100) at the dry bulb where its process line meets saturation.
TEST(AirProcesses, TargetsOfExactlyHundredPercentAreReached) {
    // Targets of 99.99 reach the same dry bulb as 100, within 0.005 K.
    const AirState in = TdbRH(25, 55);
    const struct {
        const char* kind;
        Result<AirState> outcome;
        float tdb;
    } cases[] = {
        {"steam", SteamToRH(in, 100), 26.35f},
        {"steam just below", SteamToRH(in, 99.99f), 26.35f},
        {"adiabatic", AdiabaticToRH(in, 100), 18.69f},
        {"adiabatic just below", AdiabaticToRH(in, 99.99f), 18.69f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const AirState out = Leaving(c.outcome);
        EXPECT_NEAR(out.Tdb, c.tdb, 0.005);
        EXPECT_GT(out.RH, 99.985f);
        EXPECT_LE(out.RH, 100.0f);
    }
    // Below that dry bulb the adiabatic line is fog; the refusal names where it saturates.
    EXPECT_EQ(AdiabaticToTdb(in, 18).error(),
              "Evaporation cannot cool this air to 18 degC: it saturates at 18.69 degC.");
    // 18.7 lies just above the 18.69 degC where the adiabatic line saturates, so it is accepted.
    EXPECT_TRUE(AdiabaticToTdb(in, 18.7f).ok());
}
