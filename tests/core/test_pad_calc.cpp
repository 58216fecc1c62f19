/*
 * Exercises the evaporative pad calculation, starting from an outdoor AirState. EfficiencyEntered,
 * AfterPadTdbEntered and CalAfterPad each return a PadUpdate carrying an outcome, a message, the
 * after-pad column texts and, when a temperature was typed, the efficiency text. The cases fix
 * efficiency as the share of the wet-bulb depression removed while enthalpy is kept. They also
 * cover saturated and bone-dry air, refused entries, the -40 degC floor, and how the after-pad wet
 * bulb follows the pressure.
 */
#include <gtest/gtest.h>

#include "core/number_parse.h"
#include "core/pad_calc.h"
#include "core/psy_property.h"

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
// returning void.
AirState Outdoor(float tdb, float twb) {
    AirState s = StartState();
    EXPECT_EQ(SetTdb(s, tdb), Outcome::Accepted);
    EXPECT_EQ(SetTwb(s, twb), Outcome::Accepted);
    return s;
}

// Returns a reference into the update's column, so the PadUpdate must outlive the returned text.
const std::string& Row(const PadUpdate& u, Property p) {
    return Cell(u.afterPad, p);
}

// Every cell must be non-empty and parse as a float. Because ParseFloat refuses nan and inf texts,
// a NaN or infinity shown in the column fails here.
void ExpectAllNumbers(const ColumnTexts& c) {
    for (const auto& t : c) {
        ASSERT_FALSE(t.empty());
        EXPECT_TRUE(ParseFloat(t).has_value()) << t;
    }
}

}  // namespace

// Dry bulb 35 and wet bulb 21 give a 14 K depression; 50 % removes 7 K, leaving 28. Typing 28 back
// must give efficiency 50 and the same column, so the two entry directions agree.
TEST(PadCalc, FiftyPerCentHalvesTheWetBulbDepression) {
    const AirState s = Outdoor(35, 21);
    const PadUpdate fromEff = EfficiencyEntered(s, "50");
    ASSERT_EQ(fromEff.outcome, Outcome::Accepted);
    EXPECT_EQ(Row(fromEff, Property::Tdb), "28");
    EXPECT_TRUE(fromEff.efficiency.empty());  // the efficiency field is not rewritten

    const PadUpdate fromTdb = AfterPadTdbEntered(s, "28");
    ASSERT_EQ(fromTdb.outcome, Outcome::Accepted);
    EXPECT_EQ(fromTdb.efficiency, "50");
    EXPECT_EQ(fromTdb.afterPad, fromEff.afterPad);
}

// Efficiency 0 must reproduce the outdoor cells exactly. Efficiency 100 must bring the dry bulb
// down to the outdoor wet bulb, which itself stays unchanged.
TEST(PadCalc, EfficiencyEndsOfTheRange) {
    const AirState s = Outdoor(35, 21);
    const ColumnTexts outdoor = FormatStateColumn(s);

    const PadUpdate none = CalAfterPad(s, "0");
    ASSERT_EQ(none.outcome, Outcome::Accepted);
    EXPECT_EQ(Row(none, Property::Tdb), Cell(outdoor, Property::Tdb));
    EXPECT_EQ(Row(none, Property::AH), Cell(outdoor, Property::AH));
    EXPECT_EQ(Row(none, Property::H), Cell(outdoor, Property::H));
    EXPECT_EQ(Row(none, Property::RH), Cell(outdoor, Property::RH));

    const PadUpdate full = CalAfterPad(s, "100");
    ASSERT_EQ(full.outcome, Outcome::Accepted);
    EXPECT_EQ(Row(full, Property::Tdb), Cell(outdoor, Property::Twb));
    EXPECT_EQ(Row(full, Property::Twb), Cell(outdoor, Property::Twb));
}

TEST(PadCalc, EnthalpyIsKeptAndNoFieldIsEverNaN) {
    // Outdoor states run from -10 to 70 degC, including the start state's 20 degC. The
    // efficiencies include both ends and values just inside them.
    const float outdoors[][2] = {{35, 21}, {20, 13.79f}, {-10, -12}, {70, 40}, {0, -1}};
    for (const auto& o : outdoors) {
        const AirState s = Outdoor(o[0], o[1]);
        const std::string h = Cell(FormatStateColumn(s), Property::H);
        for (const char* e : {"0", "0.01", "12.5", "50", "99.99", "100"}) {
            SCOPED_TRACE(std::to_string(o[0]) + "/" + e);
            const PadUpdate u = CalAfterPad(s, e);
            ASSERT_EQ(u.outcome, Outcome::Accepted);
            // The enthalpy is compared as shown text, so it must survive the pad to the displayed
            // digits.
            EXPECT_EQ(Row(u, Property::H), h);
            ExpectAllNumbers(u.afterPad);
        }
    }
}

TEST(PadCalc, BoneDryOutdoorAirGivesNumbers) {
    AirState s = StartState();
    // RH 0 on the start state gives bone-dry air, whose column must still be all numbers at each
    // efficiency.
    ASSERT_EQ(SetRH(s, 0), Outcome::Accepted);
    for (const char* e : {"0", "50", "100"}) {
        const PadUpdate u = CalAfterPad(s, e);
        ASSERT_EQ(u.outcome, Outcome::Accepted) << e;
        ExpectAllNumbers(u.afterPad);
    }
}

// The stored enthalpy of bone-dry air is rounded to float, so at the outdoor dry bulb it can
// stand for a humidity ratio a hair below zero; the after-pad column never shows a negative
// humidity ratio, vapour pressure or RH.
TEST(PadCalc, BoneDryAfterPadHumidityRatioIsNeverBelowZero) {
    // Counts the sweep points where the float-stored enthalpy maps back to a negative humidity
    // ratio at the same dry bulb.
    int roundedBelowZero = 0;
    // A step of 0.37 from -40 to 60 visits about 270 dry bulbs.
    for (float tdb = -40.0f; tdb <= 60.0f; tdb += 0.37f) {
        AirState s = StartState();
        ASSERT_EQ(SetTdb(s, tdb), Outcome::Accepted);
        ASSERT_EQ(SetAH(s, 0), Outcome::Accepted);
        if (HumidityRatioAtEnthalpy(s.H, s.Tdb) < 0.0) ++roundedBelowZero;
        // Giving the outdoor dry bulb as the after-pad temperature puts the computation exactly
        // where the rounded enthalpy may give a ratio below zero.
        const AfterPadValues v = ComputeAfterPad(s, s.Tdb);
        EXPECT_GE(v.AH, 0.0f) << tdb;
        // The upper bound ensures the floor only hides a hair below zero and no result has moved
        // far from it.
        EXPECT_LT(v.AH, 1e-8f) << tdb;
        EXPECT_GE(v.Pw, 0.0f) << tdb;
        EXPECT_GE(v.RH, 0.0f) << tdb;
    }
    EXPECT_GT(roundedBelowZero, 0);  // the sweep reaches the case the floor is for
}

TEST(PadCalc, SaturatedAfterPadColumn) {
    const AirState s = Outdoor(35, 21);
    // Below the outdoor wet bulb the constant-enthalpy humidity ratio exceeds saturation.
    const AfterPadValues v = ComputeAfterPad(s, 20.0f);
    // When saturated, RH caps at 100. Wet bulb and dew point both equal the outdoor wet bulb, and
    // vapour pressure equals saturation pressure.
    EXPECT_EQ(v.RH, 100.0f);
    EXPECT_EQ(v.Twb, s.Twb);
    EXPECT_EQ(v.Tdp, s.Twb);
    EXPECT_EQ(v.Pw, v.Pws);
    // The formatted column must show the same: DOS also reads 100, and 21 is the outdoor wet bulb.
    const ColumnTexts c = AfterPadColumn(v);
    EXPECT_EQ(Cell(c, Property::RH), "100");
    EXPECT_EQ(Cell(c, Property::DOS), "100");
    EXPECT_EQ(Cell(c, Property::Twb), "21");
    EXPECT_EQ(Cell(c, Property::Tdp), "21");
    EXPECT_EQ(Cell(c, Property::Pw), Cell(c, Property::Pws));
}

TEST(PadCalc, TypedOutdoorTdbChangesNothing) {
    const AirState s = Outdoor(35, 21);
    // The typed text is matched against the outdoor cell as text, so "35" counts as no change.
    EXPECT_EQ(AfterPadTdbEntered(s, "35").outcome, Outcome::Nothing);
    // Another spelling of the same number is a change: efficiency 0.
    const PadUpdate u = AfterPadTdbEntered(s, "35.0");
    ASSERT_EQ(u.outcome, Outcome::Accepted);
    EXPECT_EQ(u.efficiency, "0");
    // The typed spelling is kept in the column rather than reformatted.
    EXPECT_EQ(Row(u, Property::Tdb), "35.0");
}

TEST(PadCalc, SaturatedOutdoorAirGivesEfficiencyZero) {
    AirState s = StartState();
    // RH 100 makes the wet bulb equal the dry bulb, so the depression is zero. Even so, the
    // efficiency must come out as the number 0.
    ASSERT_EQ(SetRH(s, 100), Outcome::Accepted);
    ASSERT_EQ(s.Twb, s.Tdb);
    EXPECT_EQ(AfterPadTdbEntered(s, "20").outcome, Outcome::Nothing);
    const PadUpdate u = AfterPadTdbEntered(s, "20.0");
    ASSERT_EQ(u.outcome, Outcome::Accepted);
    EXPECT_EQ(u.efficiency, "0");
    ExpectAllNumbers(u.afterPad);
    EXPECT_EQ(EfficiencyFromAfterPadTdb(s, 20.0f), 0.0f);
    // Any efficiency keeps the air where it is.
    const PadUpdate e = CalAfterPad(s, "70");
    ASSERT_EQ(e.outcome, Outcome::Accepted);
    EXPECT_EQ(Row(e, Property::Tdb), "20");
}

// Each row calls the function under test while the array is built. With dry bulb 35 and wet bulb
// 21, a typed after-pad dry bulb must lie in 21 .. 35 and an efficiency in 0 .. 100. An empty
// field gives Nothing with no message, and unparsable text gives NotANumber with
// FloatConversionError's wording.
TEST(PadCalc, RejectedInputs) {
    const AirState s = Outdoor(35, 21);
    struct Case {
        PadUpdate u;
        Outcome outcome;
        std::string message;
    } cases[] = {
        {AfterPadTdbEntered(s, "35.01"), Outcome::Rejected, "Tdb is too high. Please reinput!!"},
        {AfterPadTdbEntered(s, "20.99"), Outcome::Rejected, "Tdb is too low. Please reinput!!"},
        {AfterPadTdbEntered(s, "2-1"), Outcome::NotANumber, FloatConversionError("2-1")},
        {AfterPadTdbEntered(s, ""), Outcome::Nothing, ""},
        {EfficiencyEntered(s, "100.01"), Outcome::Rejected, "Eff. is too high. Please reinput!!"},
        {EfficiencyEntered(s, "-0.01"), Outcome::Rejected, "Eff. is too low. Please reinput!!"},
        {EfficiencyEntered(s, "."), Outcome::NotANumber, FloatConversionError(".")},
        {EfficiencyEntered(s, ""), Outcome::Nothing, ""},
        // A rejected efficiency left in the field makes later recomputations do nothing.
        {CalAfterPad(s, "150"), Outcome::Nothing, ""},
        {CalAfterPad(s, "-5"), Outcome::Nothing, ""},
        {CalAfterPad(s, "1e30"), Outcome::Nothing, ""},
        {CalAfterPad(s, "x"), Outcome::NotANumber, FloatConversionError("x")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.u.outcome, c.outcome) << c.message;
        EXPECT_EQ(c.u.message, c.message);
    }
}

// Bone-dry air near -40 degC has a wet bulb below the lowest dry bulb of any state: no efficiency
// or typed temperature may take the air after the pad there.
TEST(PadCalc, AfterPadTdbNeverBelowTheLowestDryBulb) {
    // Each case sets exactly one of eff and tdb2, and the non-null one picks which entry function
    // runs.
    struct Case {
        float tdb;
        const char* eff;   // entered efficiency
        const char* tdb2;  // entered after-pad dry bulb
        Outcome outcome;
        const char* error;
    };
    const char* effHigh = "Eff. is too high. Please reinput!!";
    const char* tdbLow = "Tdb is too low. Please reinput!!";
    // At -40, no efficiency above zero fits, so even 0.01 is refused. At -38, the 2 K down to -40
    // admits 20 % of the depression but not 50 %.
    const Case cases[] = {
        {-40, "50", nullptr, Outcome::Rejected, effHigh},
        {-40, "0.01", nullptr, Outcome::Rejected, effHigh},
        {-40, "0", nullptr, Outcome::Accepted, ""},
        {-38, "50", nullptr, Outcome::Rejected, effHigh},
        {-38, "20", nullptr, Outcome::Accepted, ""},
        {-40, nullptr, "-42.74", Outcome::Rejected, tdbLow},
        {-40, nullptr, "-40.01", Outcome::Rejected, tdbLow},
        {-38, nullptr, "-40.01", Outcome::Rejected, tdbLow},
        {-38, nullptr, "-40", Outcome::Accepted, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tdb << " eff " << (c.eff ? c.eff : "-") << " tdb2 "
                                        << (c.tdb2 ? c.tdb2 : "-"));
        AirState s = StartState();
        ASSERT_EQ(SetTdb(s, c.tdb), Outcome::Accepted);
        ASSERT_EQ(SetRH(s, 0), Outcome::Accepted);
        // This checks the premise: the wet bulb lies below -40, so the wet-bulb limit alone would
        // admit temperatures under -40.
        ASSERT_LT(s.Twb, -40.0f);
        const PadUpdate u = c.eff ? EfficiencyEntered(s, c.eff) : AfterPadTdbEntered(s, c.tdb2);
        EXPECT_EQ(u.outcome, c.outcome);
        EXPECT_EQ(u.message, c.error);
        if (u.outcome == Outcome::Accepted) {
            EXPECT_GE(*ParseFloat(Row(u, Property::Tdb)), -40.0f);
            // The shown wet bulb is rounded text, so it gets a 0.005 allowance below the true
            // value.
            EXPECT_GE(*ParseFloat(Row(u, Property::Twb)), s.Twb - 0.005f);  // as shown
            ExpectAllNumbers(u.afterPad);
        } else {
            // A refused entry leaves the column empty and writes no efficiency.
            EXPECT_EQ(u.afterPad, ColumnTexts{});
            EXPECT_TRUE(u.efficiency.empty());
        }
        // An efficiency already in place changes nothing when it would go below -40 degC.
        if (c.eff && c.outcome == Outcome::Rejected) {
            EXPECT_EQ(CalAfterPad(s, c.eff).outcome, Outcome::Nothing);
        }
    }
}

namespace {

// After the pad the wet bulb is the one the State sheet shows for that air at the pressure.
TEST(PadCalc, AfterPadWetBulbFollowsThePressure) {
    // Three pressures, from standard down to 70 kPa. The after-pad wet bulb must match, bit for
    // bit, both the state recomputed from its dry bulb and humidity ratio and WetBulbOf at that
    // pressure.
    for (float patm : {101.325f, 84.556f, 70.0f}) {
        AirState s = StartState();
        ASSERT_EQ(SetPatm(s, patm), Outcome::Accepted);
        ASSERT_EQ(SetTdb(s, 35.0f), Outcome::Accepted);
        ASSERT_EQ(SetRH(s, 20.0f), Outcome::Accepted);
        const AfterPadValues v = ComputeAfterPad(s, 25.0f);
        // Copying the outdoor state carries its pressure into the comparison state.
        AirState after = s;
        ASSERT_EQ(SetTdb(after, 25.0f), Outcome::Accepted);
        ASSERT_EQ(SetAH(after, v.AH), Outcome::Accepted);
        EXPECT_EQ(v.Twb, after.Twb) << patm;
        EXPECT_EQ(v.Twb, WetBulbOf(25.0f, v.Pw, patm)) << patm;
    }
}

}  // namespace
