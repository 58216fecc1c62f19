/*
 * Tests ProcessDistance, which subtracts one shown state column from another, and LoadColumn,
 * which rebuilds an AirState from a column of texts. Both work on the texts FormatStateColumn
 * produces, not on float states, so differences and reloads follow what the user sees. The helper
 * At builds a state from StartState by setting Tdb and then RH.
 */
#include <gtest/gtest.h>

#include "core/number_parse.h"
#include "core/process_distance.h"
#include "core/property_info.h"

namespace {

AirState At(float tdb, float rh) {
    AirState s = StartState();
    EXPECT_EQ(SetTdb(s, tdb), Outcome::Accepted);
    EXPECT_EQ(SetRH(s, rh), Outcome::Accepted);
    return s;
}

}  // namespace

TEST(ProcessDistance, DifferenceOfTheShownTexts) {
    const ColumnTexts a = FormatStateColumn(At(20, 50));
    const ColumnTexts b = FormatStateColumn(At(30, 50));
    const DistanceUpdate up = ProcessDistance(a, b);
    ASSERT_EQ(up.outcome, Outcome::Accepted);
    // Each row is the difference of the two parsed texts, formatted with that row's pattern: 30 -
    // 20 gives "10", and equal RH gives "0".
    EXPECT_EQ(Cell(up.distance, Property::Tdb), "10");
    EXPECT_EQ(Cell(up.distance, Property::RH), "0");
    const DistanceUpdate down = ProcessDistance(b, a);
    ASSERT_EQ(down.outcome, Outcome::Accepted);
    EXPECT_EQ(Cell(down.distance, Property::Tdb), "-10");
    // Swapping the columns negates every row exactly, since each row subtracts the same two parsed
    // floats in the other order.
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        EXPECT_EQ(*ParseFloat(down.distance[i]), -*ParseFloat(up.distance[i])) << InfoOf(p).caption;
    }
}

// Columns filled with "1" isolate the formatting. Pw's difference 0.1234 is cut to two decimals,
// Pws keeps four, and AH rounds 0.12345 to 0.1235.
TEST(ProcessDistance, PwWithTwoDecimalsPwsWithFour) {
    ColumnTexts a, b;
    a.fill("1");
    b.fill("1");
    Cell(b, Property::Pw) = "1.1234";
    Cell(b, Property::Pws) = "1.1234";
    Cell(b, Property::AH) = "1.12345";
    const DistanceUpdate u = ProcessDistance(a, b);
    ASSERT_EQ(u.outcome, Outcome::Accepted);
    EXPECT_EQ(Cell(u.distance, Property::Pw), "0.12");
    EXPECT_EQ(Cell(u.distance, Property::Pws), "0.1234");
    EXPECT_EQ(Cell(u.distance, Property::AH), "0.1235");
}

TEST(ProcessDistance, MissingStateTwoAndBadTexts) {
    const ColumnTexts a = FormatStateColumn(StartState());
    ColumnTexts b;
    DistanceUpdate u = ProcessDistance(a, b);
    // An all-empty second column is refused with its own message rather than with a parse error.
    EXPECT_EQ(u.outcome, Outcome::Rejected);
    EXPECT_EQ(u.message, "Please input state 2!!");

    b = a;
    Cell(b, Property::SV) = "0.8.4";
    ColumnTexts a2 = a;
    Cell(a2, Property::Pw) = "-";
    // SV comes before Pw in row order, so b's "0.8.4" is reported even though a2's Pw text is bad
    // too.
    u = ProcessDistance(a2, b);  // the first bad text, row by row
    EXPECT_EQ(u.outcome, Outcome::NotANumber);
    EXPECT_EQ(u.message, FloatConversionError("0.8.4"));
    Cell(b, Property::SV) = Cell(a, Property::SV);
    EXPECT_EQ(ProcessDistance(a2, b).message, FloatConversionError("-"));
    Cell(b, Property::H) = "";  // an emptied field is no number either
    EXPECT_EQ(ProcessDistance(a, b).message, FloatConversionError(""));

    // Both texts are finite, but their difference, 3e38 - (-3e38), overflows a float. That case is
    // reported as NotANumber as well.
    Cell(b, Property::H) = "3e38";
    Cell(a2, Property::H) = "-3e38";
    Cell(a2, Property::Pw) = "1";
    EXPECT_EQ(ProcessDistance(a2, b).outcome, Outcome::NotANumber);
}

// Formatting, loading at 90 kPa and formatting again must give back identical texts. The pressure
// passed in becomes the loaded state's Patm.
TEST(LoadColumn, RestoresTheTextsExactly) {
    const float states[][2] = {{20, 50}, {30, 50},       {-12.3f, 77.7f}, {45.67f, 3.21f},
                               {0, 100}, {69.99f, 0.5f}, {5.55f, 33.33f}};
    for (const auto& st : states) {
        AirState s = At(st[0], st[1]);
        const ColumnTexts shown = FormatStateColumn(s);
        const LoadedColumn l = LoadColumn(shown, 90.0f);
        ASSERT_EQ(l.outcome, Outcome::Accepted);
        EXPECT_EQ(l.state.Patm, 90.0f);
        EXPECT_EQ(FormatStateColumn(l.state), shown) << st[0] << " " << st[1];
    }
}

// An empty Tdb or RH means the column holds no state, and the outcome is Nothing. Only a column
// that passes that check reports a bad text such as "2.3.3" as NotANumber.
TEST(LoadColumn, EmptyOrBadColumns) {
    const ColumnTexts shown = FormatStateColumn(StartState());
    ColumnTexts c = shown;
    Cell(c, Property::RH) = "";
    EXPECT_EQ(LoadColumn(c, 101.325f).outcome, Outcome::Nothing);
    c = shown;
    Cell(c, Property::Tdb) = "";
    Cell(c, Property::RH) = "abc";  // Tdb is tested first
    EXPECT_EQ(LoadColumn(c, 101.325f).outcome, Outcome::Nothing);
    EXPECT_EQ(LoadColumn(ColumnTexts{}, 101.325f).outcome, Outcome::Nothing);
    c = shown;
    Cell(c, Property::Pws) = "2.3.3";
    const LoadedColumn l = LoadColumn(c, 101.325f);
    EXPECT_EQ(l.outcome, Outcome::NotANumber);
    EXPECT_EQ(l.message, FloatConversionError("2.3.3"));
}
