/*
 * Tests the leaf column and vapour pressure deficit worked out from a leaf temperature. It uses
 * the start state and a saturated air state, and checks range messages and bad texts. CalVPD alone
 * must give the same deficit as the full leaf update.
 */
#include <gtest/gtest.h>

#include "core/number_parse.h"
#include "core/vpd_calc.h"

TEST(VpdCalc, LeafColumnAtTheStartState) {
    const AirState s = StartState();
    struct Case {
        const char* leaf;
        const char* vpd;
    } cases[] = {{"20", "1.169"}, {"5", "-0.297"}, {"-40", "-1.157"}, {"70", "30.028"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leaf);
        // The leaf is taken as saturated at its own temperature. So RH and DOS read 100, the wet
        // bulb and dew point equal the typed Tdb, and Pw equals Pws.
        const LeafUpdate u = LeafTdbEntered(s, c.leaf);
        ASSERT_EQ(u.outcome, Outcome::Accepted);
        EXPECT_EQ(u.vpd, c.vpd);
        EXPECT_EQ(Cell(u.leaf, Property::Tdb), c.leaf);
        EXPECT_EQ(Cell(u.leaf, Property::RH), "100");
        EXPECT_EQ(Cell(u.leaf, Property::Twb), c.leaf);
        EXPECT_EQ(Cell(u.leaf, Property::Tdp), c.leaf);
        EXPECT_EQ(Cell(u.leaf, Property::DOS), "100");
        EXPECT_EQ(Cell(u.leaf, Property::Pw), Cell(u.leaf, Property::Pws));
        // Every text in the leaf column must parse back as a number.
        for (const auto& t : u.leaf) EXPECT_TRUE(ParseFloat(t).has_value()) << t;
        // The deficit alone agrees with the column.
        EXPECT_EQ(CalVPD(s, c.leaf).vpd, u.vpd);
    }
}

TEST(VpdCalc, LeafAtTheAirTemperature) {
    AirState s = StartState();
    EXPECT_EQ(CalVPD(s, "20").vpd, "1.169");  // Pws 2.3388 - Pw 1.1694
    // Once the air is saturated, a leaf at 20 has the air's own vapour pressure, so the deficit
    // shows "0".
    ASSERT_EQ(SetRH(s, 100), Outcome::Accepted);
    EXPECT_EQ(CalVPD(s, "20").vpd, "0");
    EXPECT_EQ(LeafTdbEntered(s, "20").vpd, "0");
    // Colder than the dew point: negative.
    EXPECT_EQ(CalVPD(s, "19").vpd.front(), '-');
}

TEST(VpdCalc, RangeAndBadTexts) {
    const AirState s = StartState();
    // The limits are exactly -40 and 70: 70.01 and -40.01 are already refused, each with its own
    // message.
    EXPECT_EQ(LeafTdbEntered(s, "70.01").message, "Tdb is too high. Please reinput!!");
    EXPECT_EQ(LeafTdbEntered(s, "-40.01").message, "Tdb is too low. Please reinput!!");
    EXPECT_EQ(LeafTdbEntered(s, "-40.01").outcome, Outcome::Rejected);
    // An empty text gives Nothing. A malformed number gives NotANumber, with the same message the
    // float parser's error text gives.
    EXPECT_EQ(LeafTdbEntered(s, "").outcome, Outcome::Nothing);
    const LeafUpdate bad = LeafTdbEntered(s, "1..2");
    EXPECT_EQ(bad.outcome, Outcome::NotANumber);
    EXPECT_EQ(bad.message, FloatConversionError("1..2"));

    // The deficit has no range test of its own, but shows nothing where the saturation
    // pressure of the leaf means nothing.
    struct Case {
        // For CalVPD alone, "75" is accepted above the leaf range and gives 37.423. Huge values
        // such as 1e30 and 3e38 give Nothing and an empty deficit rather than a number.
        const char* leaf;
        Outcome outcome;
        const char* vpd;
    } cases[] = {
        {"75", Outcome::Accepted, "37.423"}, {"", Outcome::Nothing, ""},
        {"-", Outcome::NotANumber, ""},      {"1e30", Outcome::Nothing, ""},
        {"-1e30", Outcome::Nothing, ""},     {"3e38", Outcome::Nothing, ""},
    };
    for (const Case& c : cases) {
        const LeafUpdate u = CalVPD(s, c.leaf);
        EXPECT_EQ(u.outcome, c.outcome) << c.leaf;
        EXPECT_EQ(u.vpd, c.vpd) << c.leaf;
    }
}
