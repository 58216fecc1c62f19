/*
 * Checks the psychrometric tables that ListTable builds from a TableRequest. Each table is a grid:
 * row 0 and column 0 hold the headers, and every other cell holds text, either a number or "N/A".
 * The tests read cells through at(column, row) and parse numbers with ParseFloat. They also
 * compare the cell functions TableTwb, TableWBD, TableVPD, TableRH and TableTwbMin with an
 * AirState set to the same air, and check rejected requests, LimitWarning and TableSpan at the
 * edges of their accepted ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/air_state.h"
#include "core/number_parse.h"
#include "core/psy_property.h"
#include "core/psy_tables.h"

namespace {
// Fills the request in member order: kind, lower and upper column limit, lower and upper row
// limit, then the column and row steps. Any later member, such as patm, keeps its default.
TableRequest Request(TableKind kind, std::int64_t c1, std::int64_t c2, std::int64_t r1,
                     std::int64_t r2, int cs, int rs) {
    return TableRequest{kind, c1, c2, r1, r2, cs, rs};
}

// Every data cell's text, column by column.
std::vector<std::string> DataCells(const PsyTable& t) {
    std::vector<std::string> out;
    // Index 0 in either direction is a header, so both loops start at 1 and collect only data
    // cells.
    for (int i = 1; i < t.columns; ++i) {
        for (int j = 1; j < t.rows; ++j) out.push_back(t.at(i, j));
    }
    return out;
}

// The RH table's rows are wet bulbs, so its start grid runs 20 to 40 by 1 on both axes. The other
// kinds put RH 50 to 100 by 5 on the rows, which gives 21 + 1 = 22 columns and 11 + 1 = 12 rows
// with the headers.
TableRequest StartRequest(TableKind kind) {
    return kind == TableKind::RH ? Request(kind, 20, 40, 20, 40, 1, 1)
                                 : Request(kind, 20, 40, 50, 100, 1, 5);
}

TEST(PsyTables, TwbStartGridHeaders) {
    const TableListing l = ListTable(StartRequest(TableKind::Twb));
    ASSERT_EQ(l.outcome, Outcome::Accepted);
    const PsyTable& t = l.table;
    ASSERT_EQ(t.columns, 22);
    ASSERT_EQ(t.rows, 12);
    EXPECT_EQ(t.at(0, 0), "");
    // Column i shows dry bulb 19 + i, so i = 1 is 20 and i = 21 is 40. Row j shows RH 45 + 5j, so
    // j = 1 is 50 and j = 11 is 100.
    for (int i = 1; i < t.columns; ++i) EXPECT_EQ(t.at(i, 0), std::to_string(19 + i));
    for (int j = 1; j < t.rows; ++j) EXPECT_EQ(t.at(0, j), std::to_string(45 + 5 * j));
    // Saturated air: the wet bulb equals the dry bulb; 20 degC at 50 % is near 13.7.
    EXPECT_EQ(t.at(1, 11), "20");
    // Cell (1, 1) is 20 degC at RH 50 %.
    EXPECT_NEAR(*ParseFloat(t.at(1, 1)), 13.7f, 0.3f);
    // Every cell of this grid lies within the range of air, so none may show "N/A".
    for (const std::string& cell : DataCells(t)) EXPECT_NE(cell, "N/A");
}

// One column span: the limits, the step, the expected column count including the header, and the
// expected last header.
struct SpanCase {
    std::int64_t low, high;
    int step;
    int size;
    const char* last;  // header of the last column
};

class TableSpanCases : public ::testing::TestWithParam<SpanCase> {};

// Columns run low, low + step and so on while not above high. For example, 20 to 40 by 3 gives 20,
// 23, ..., 38, which is seven values plus the header, so 8; -40 to -31 by 10 yields only -40.
TEST_P(TableSpanCases, ColumnsEndAtLastValueNotAboveUpper) {
    const SpanCase& c = GetParam();
    // A single RH of 50 gives one data row under the header row.
    const TableListing l = ListTable(Request(TableKind::WBD, c.low, c.high, 50, 50, c.step, 1));
    ASSERT_EQ(l.outcome, Outcome::Accepted);
    EXPECT_EQ(l.table.columns, c.size);
    EXPECT_EQ(l.table.rows, 2);
    EXPECT_EQ(l.table.at(1, 0), std::to_string(c.low));
    EXPECT_EQ(l.table.at(c.size - 1, 0), c.last);
}

// 20 to 80 by 10 ends exactly on the upper limit, and -10 to 10 by 1 crosses zero with 21 values
// plus the header.
INSTANTIATE_TEST_SUITE_P(Spans, TableSpanCases,
                         ::testing::Values(SpanCase{20, 20, 1, 2, "20"},
                                           SpanCase{20, 40, 3, 8, "38"},
                                           SpanCase{-10, 10, 1, 22, "10"},
                                           SpanCase{-40, -31, 10, 2, "-40"},
                                           SpanCase{20, 80, 10, 8, "80"}));

TEST(PsyTables, RhTableSaturationAndNotAvailable) {
    const TableListing l = ListTable(StartRequest(TableKind::RH));
    ASSERT_EQ(l.outcome, Outcome::Accepted);
    const PsyTable& t = l.table;
    for (int i = 1; i < t.columns; ++i) {
        for (int j = 1; j < t.rows; ++j) {
            // Columns are dry bulbs and rows are wet bulbs, both starting at 20 with step 1.
            const int T = 19 + i, R = 19 + j;
            // A wet bulb equal to the dry bulb is saturation; a wet bulb above the dry bulb has no
            // air state.
            if (R == T) {
                EXPECT_EQ(t.at(i, j), "100") << T;
            } else if (R > T) {
                EXPECT_EQ(t.at(i, j), "N/A") << T << " " << R;
            } else {
                const std::optional<float> rh = ParseFloat(t.at(i, j));
                ASSERT_TRUE(rh) << t.at(i, j);
                EXPECT_GT(*rh, 0.0f);
                EXPECT_LT(*rh, 100.0f);
            }
        }
    }
    // Below the lowest wet bulb of a column there is no state of air.
    const TableListing dry = ListTable(Request(TableKind::RH, 30, 30, 0, 5, 1, 1));
    // TableTwbMin(30) lies between 10 and 11, so the only row, wet bulb 0, is below the floor of
    // the 30 degC column.
    EXPECT_EQ(dry.table.at(1, 1), "N/A");
    EXPECT_LT(TableTwbMin(30.0f), 11.0f);
    EXPECT_GT(TableTwbMin(30.0f), 10.0f);
}

TEST(PsyTables, RhTableBelowFreezingHasValues) {
    // Dry bulbs -10 to 5 and wet bulbs -15 to 5, both by 5, reach below freezing. Empty and "N/A"
    // cells are skipped, and every other cell must parse to a value within -40 to 100.
    const TableListing l = ListTable(Request(TableKind::RH, -10, 5, -15, 5, 5, 5));
    ASSERT_EQ(l.outcome, Outcome::Accepted);
    for (const std::string& cell : DataCells(l.table)) {
        if (cell.empty() || cell == "N/A") continue;
        const std::optional<float> v = ParseFloat(cell);
        ASSERT_TRUE(v) << cell;
        EXPECT_GE(*v, -40.0f);
        EXPECT_LE(*v, 100.0f);
    }
}

TEST(PsyTables, VpdRowOfSaturationIsZero) {
    const TableListing l = ListTable(StartRequest(TableKind::VPD));
    ASSERT_EQ(l.outcome, Outcome::Accepted);
    const PsyTable& t = l.table;
    // Row 11 is RH 100, where the vapour pressure deficit is zero in each column; row 1, at RH 50,
    // must be positive.
    ASSERT_EQ(t.at(0, 11), "100");
    for (int i = 1; i < t.columns; ++i) EXPECT_EQ(t.at(i, 11), "0");
    for (int i = 1; i < t.columns; ++i) EXPECT_GT(*ParseFloat(t.at(i, 1)), 0.0f);
}

// Dry air at 0 degC follows the dew point of the fit: the wet bulb rests on its floor (the wet bulb
// of RH 0.01 %) up to 4 %, and the deficit falls as the air gets moister.
TEST(PsyTables, DryAirAtFreezing) {
    struct Case {
        TableKind kind;
        std::int64_t rh;
        const char* text;
    };
    const Case cases[] = {
        {TableKind::Twb, 1, "-5.15"},  {TableKind::Twb, 4, "-5.15"}, {TableKind::Twb, 10, "-4.97"},
        {TableKind::WBD, 1, "5.15"},   {TableKind::VPD, 1, "0.376"}, {TableKind::VPD, 4, "0.359"},
        {TableKind::VPD, 10, "0.332"},
    };
    for (const Case& c : cases) {
        // Dry bulb 0 with one RH gives a single data cell at (1, 1). The expected texts are exact
        // strings, so any change in the digits a cell shows fails here.
        const TableListing l = ListTable(Request(c.kind, 0, 0, c.rh, c.rh, 1, 1));
        ASSERT_EQ(l.outcome, Outcome::Accepted);
        EXPECT_EQ(l.table.at(1, 1), c.text) << static_cast<int>(c.kind) << " RH " << c.rh;
    }
}

TEST(PsyTables, WbdIsDryBulbMinusWetBulb) {
    const PsyTable wbd = ListTable(StartRequest(TableKind::WBD)).table;
    const PsyTable twb = ListTable(StartRequest(TableKind::Twb)).table;
    EXPECT_EQ(wbd.at(1, 11), "0");
    // Column 5 is dry bulb 24 and row 1 is RH 50. The 0.011 tolerance allows for both cells being
    // rounded texts; row 11 is saturation, so its depression is "0".
    EXPECT_NEAR(*ParseFloat(wbd.at(5, 1)), 24.0f - *ParseFloat(twb.at(5, 1)), 0.011f);
}

// Each cell's text is matched by a width sample with at least as many digits, signs, points
// and letters, so a column as wide as its widest sample holds every text it shows.
TEST(PsyTables, WidthSamplesCoverEveryCell) {
    // Counts the characters that take width: digits, minus signs, points, and upper-case letters
    // together with '/', so "N/A" counts as three letters.
    struct Count {
        int digits = 0, signs = 0, points = 0, letters = 0;
        explicit Count(const std::string& s) {
            for (char c : s) {
                digits += c >= '0' && c <= '9';
                signs += c == '-';
                points += c == '.';
                letters += (c >= 'A' && c <= 'Z') || c == '/';
            }
        }
        // One count covers another only when it is at least as large in all four kinds of
        // character.
        bool Covers(const Count& o) const {
            return digits >= o.digits && signs >= o.signs && points >= o.points &&
                   letters >= o.letters;
        }
    };
    // Covers full ranges for each kind, odd steps that leave RH values with two whole digits
    // inside the grid, and limits far below any air state.
    const TableRequest cases[] = {
        Request(TableKind::Twb, -40, 70, 0, 100, 1, 1),
        Request(TableKind::WBD, -40, 70, 0, 100, 1, 1),
        Request(TableKind::VPD, -40, 70, 0, 100, 1, 1),
        Request(TableKind::RH, -40, 70, -40, 70, 1, 1),
        // RH values inside, but not along the edges, with two whole digits
        Request(TableKind::RH, -136, 188, -241, -25, 9, 9),
        Request(TableKind::RH, 101, 281, -75, 15, 5, 2),
        Request(TableKind::Twb, -1000, -900, -1000, 2000, 1, 10),
    };
    for (const TableRequest& r : cases) {
        const PsyTable t = ListTable(r).table;
        std::vector<Count> samples;
        for (const std::string& s : t.WidthSamples()) samples.emplace_back(s);
        for (int i = 1; i < t.columns; ++i) {
            // Row 0 is included, so the column headers must be covered too; column 0, which holds
            // the row headers, is not checked.
            for (int j = 0; j < t.rows; ++j) {
                const std::string text = t.at(i, j);
                const Count c(text);
                EXPECT_TRUE(std::any_of(samples.begin(), samples.end(),
                                        [&](const Count& s) { return s.Covers(c); }))
                    << text << " at " << t.at(i, 0) << ", " << t.at(0, j);
            }
        }
    }
}

TEST(PsyTables, RejectedRequestsGiveNoTable) {
    // The extreme limits make a span wider than a 64-bit difference can hold, yet these requests
    // must still be refused as too large.
    const std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        TableRequest r;
        const char* message;
    };
    // For the RH table the rows are wet bulbs, so reversed row limits are reported as Twb. Tdb 0
    // to 999 by 1 is 1000 values plus the header, 1001 columns; rows 0 to 9990 by 10 also come to
    // 1001.
    const Case cases[] = {
        {Request(TableKind::Twb, 40, 20, 50, 100, 1, 5),
         "Lower Limit of Tdb is greater than Upper Limit. Please reinput!!"},
        {Request(TableKind::Twb, 20, 40, 100, 50, 1, 5),
         "Lower Limit of RH is greater than Upper Limit. Please reinput!!"},
        {Request(TableKind::RH, 20, 40, 40, 20, 1, 1),
         "Lower Limit of Twb is greater than Upper Limit. Please reinput!!"},
        {Request(TableKind::Twb, 0, 999, 0, 0, 1, 1), "Table is too large. Please reinput!!"},
        {Request(TableKind::Twb, 0, 0, 0, 9990, 1, 10), "Table is too large. Please reinput!!"},
        {Request(TableKind::VPD, kMin, kMax, 0, 0, 1, 1), "Table is too large. Please reinput!!"},
        {Request(TableKind::VPD, 0, 0, kMin, kMax, 10, 10), "Table is too large. Please reinput!!"},
    };
    for (const Case& c : cases) {
        const TableListing l = ListTable(c.r);
        EXPECT_EQ(l.outcome, Outcome::Rejected);
        EXPECT_EQ(l.message, c.message);
        // A refused listing carries no cells at all.
        EXPECT_EQ(l.table.columns, 0);
        EXPECT_EQ(l.table.rows, 0);
    }
    // The largest accepted grid.
    EXPECT_EQ(TableSpan(0, 998, 1, kTableMaxColumns), 1000);
    // TableSpan counts the header line. 0 to 998 by 1 is 999 + 1 = 1000 and is accepted; 0 to 9990
    // by 10 would be 1001 and returns nullopt.
    EXPECT_EQ(TableSpan(0, 9980, 10, kTableMaxColumns), 1000);
    EXPECT_EQ(TableSpan(0, 9990, 10, kTableMaxColumns), std::nullopt);
}

TEST(PsyTables, LimitsFarOutsideTheAirRangeGiveNoNumbers) {
    const std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (const TableKind kind : {TableKind::Twb, TableKind::WBD, TableKind::RH, TableKind::VPD}) {
        // Builds a 2 by 2 grid with dry bulbs at the top of the int64 range and rows far below any
        // air. A cell may show "N/A" but never text that is not a number.
        const TableListing l = ListTable(Request(kind, kMax - 1, kMax, -1000, -999, 1, 1));
        ASSERT_EQ(l.outcome, Outcome::Accepted);
        for (int i = 1; i < 3; ++i) {
            for (int j = 1; j < 3; ++j) {
                const std::string& cell = l.table.at(i, j);
                EXPECT_TRUE(cell == "N/A" || ParseFloat(cell).has_value()) << cell;
            }
        }
    }
}

TEST(PsyTables, LimitWarnings) {
    struct Case {
        LimitQuantity q;
        float value;
        const char* message;
    };
    // An empty message means no warning. Each pair pins an edge: Tdb 70.9 and -40.9 pass while 80
    // and -41 warn, and RH 100.5 and -0.5 pass while 101 and -1 warn.
    const Case cases[] = {
        {LimitQuantity::Tdb, 80.0f, "Tdb is too high. Please reinput!!"},
        {LimitQuantity::Tdb, 70.9f, ""},
        {LimitQuantity::Tdb, -40.9f, ""},
        {LimitQuantity::Tdb, -41.0f, "Tdb is too low. Please reinput!!"},
        {LimitQuantity::RH, 100.5f, ""},
        {LimitQuantity::RH, 101.0f, "RH is too high. Please reinput!!"},
        {LimitQuantity::RH, -0.5f, ""},
        {LimitQuantity::RH, -1.0f, "RH is too low. Please reinput!!"},
        {LimitQuantity::Twb, 3e38f, "Twb is too high. Please reinput!!"},
        {LimitQuantity::Twb, -3e38f, "Twb is too low. Please reinput!!"},
    };
    for (const Case& c : cases) EXPECT_EQ(LimitWarning(c.q, c.value), c.message) << c.value;
}
}  // namespace

namespace {

// The tables show the wet bulb at their pressure, as the State sheet does for the same air.
TEST(PsyTables, WetBulbCellsFollowThePressure) {
    // The comparisons use exact equality, so the table functions must produce the same floats as
    // the State path at each pressure.
    for (float patm : {101.325f, 84.556f, 50.0f}) {
        for (float T : {-20.0f, 5.0f, 24.0f, 35.0f}) {
            for (float R : {20.0f, 70.0f}) {
                SCOPED_TRACE(testing::Message() << patm << " kPa " << T << " degC " << R);
                // The state is set in the order pressure, dry bulb, RH, so its wet bulb and dew
                // point follow from all three.
                AirState s = StartState();
                ASSERT_EQ(SetPatm(s, patm), Outcome::Accepted);
                ASSERT_EQ(SetTdb(s, T), Outcome::Accepted);
                ASSERT_EQ(SetRH(s, R), Outcome::Accepted);
                EXPECT_EQ(TableTwb(T, R, patm), s.Twb);
                EXPECT_EQ(TableWBD(T, R, patm), T - s.Twb);
                EXPECT_EQ(TableTwbMin(T, patm), LimitsOf(s, Property::Twb)->low);
                // The deficit is the saturation pressure at the wet bulb minus the saturation
                // pressure at the dew point.
                EXPECT_EQ(TableVPD(T, R, patm),
                          PsyProperty(Pws_T, s.Twb) - PsyProperty(Pws_T, s.Tdp));
                // the RH table inverts the wet bulb at the same pressure
                AirState typed = s;
                ASSERT_EQ(SetTwb(typed, s.Twb), Outcome::Accepted);
                // TableRH takes the column's wet-bulb floor at this pressure as its third
                // argument.
                EXPECT_EQ(TableRH(T, s.Twb, TableTwbMin(T, patm), patm), typed.RH);
                if (patm != 101.325f) {
                    // At these lower pressures the wet bulb must be below the value from the call
                    // without a pressure.
                    EXPECT_LT(TableTwb(T, R, patm), TableTwb(T, R));
                }
            }
        }
    }
    // The eighth member is the pressure in kPa. At 24 degC and RH 70, 84.556 kPa gives 19.77 while
    // 101.325 kPa gives 19.99.
    TableRequest r{TableKind::Twb, 24, 24, 70, 70, 1, 1, 84.556f};
    EXPECT_EQ(ListTable(r).table.at(1, 1), "19.77");
    r.patm = 101.325f;
    EXPECT_EQ(ListTable(r).table.at(1, 1), "19.99");
}

}  // namespace
