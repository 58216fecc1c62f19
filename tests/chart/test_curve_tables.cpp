#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_model.h"
#include "chart/curve_builders.h"
#include "core/air_state.h"
#include "core/psy_property.h"

namespace {

// The builders on a copy of the tables the model holds at start.
class CurveTables : public ::testing::Test {
  protected:
    AirState s = StartState();
    ChartTable t = ChartModel(s.Patm).Table();
};

TEST_F(CurveTables, RHRowsAtStandardPressure) {
    for (int j = 0; j <= 110; ++j) EXPECT_EQ(t.RHCurve(0, j), 0.0f) << j;
    for (int j = 1; j <= 110; ++j) EXPECT_GT(t.sat(j), t.sat(j - 1)) << j;
    const float sat20 =
        PsyProperty(AH_Pw, 101.325f, PsyProperty(Pw_RH, PsyProperty(Pws_T, 20), 100));
    EXPECT_EQ(t.raw()[10 * 111 + 60], sat20);
    EXPECT_EQ(t.sat(60), sat20);
    for (int j = 0; j <= 110; ++j) {
        EXPECT_EQ(t.TLineX(j), float(j));
        EXPECT_EQ(t.TLineTop(j), t.sat(j));
    }
}

TEST(FracIndex, InterpolatesAndExtrapolates) {
    const float row[] = {0.0f, 1.0f, 3.0f, 7.0f};
    EXPECT_FLOAT_EQ(FracIndex(row, 0.5f, 3), 0.5f);
    EXPECT_FLOAT_EQ(FracIndex(row, 2.0f, 3), 1.5f);
    EXPECT_FLOAT_EQ(FracIndex(row, 3.0f, 3), 2.0f);
    EXPECT_FLOAT_EQ(FracIndex(row, -1.0f, 3), -1.0f);  // below the first pair
    EXPECT_FLOAT_EQ(FracIndex(row, 11.0f, 3), 4.0f);   // above the last pair
    // a flat row has no slope: no division by zero, no NaN
    const float flat[] = {2.0f, 2.0f, 2.0f};
    EXPECT_TRUE(std::isfinite(FracIndex(flat, 5.0f, 2)));
    EXPECT_TRUE(std::isfinite(FracIndex(row, NAN, 3)));
}

TEST_F(CurveTables, AHAndPwLinesOfAViewEndingAt30C) {
    BuildAHLines(t, 70);
    BuildPwLines(t, 70, s.Patm);
    EXPECT_EQ(t.AHRef(), t.sat(70));
    for (int i = 1; i <= 9; ++i) {
        EXPECT_FLOAT_EQ(t.AHLevel(i), i * 0.1f * t.sat(70));
        EXPECT_FLOAT_EQ(t.PwLevel(i), i * 0.1f * t.sat(70));  // W proportional to Pw
    }
    EXPECT_GT(t.AHStart(9), 68.0f);
    EXPECT_LT(t.AHStart(9), 69.0f);
    EXPECT_FLOAT_EQ(t.PwRef(), PsyProperty(Pws_T, 30));
    // a level below saturation at -40 degC starts left of index 0
    BuildAHLines(t, 20);
    EXPECT_LT(t.AHLevel(1), t.sat(0));
    EXPECT_LT(t.AHStart(1), 0.0f);
}

// Each enthalpy and specific-volume line starts on saturation and leaves the chart
// through the bottom edge (humidity ratio 0) or the right edge.
TEST_F(CurveTables, SlopedLinesEndOnBottomOrRightEdge) {
    for (int r : {20, 70, 110}) {
        BuildHLines(t, r, s);
        BuildSVLines(t, r, s);
        bool bottom = false, right = false;
        for (int j = 0; j < r; ++j) {
            EXPECT_EQ(t.HStartX(j), float(j));
            EXPECT_EQ(t.HStartW(j), t.sat(j));
            if (t.HEndW(j) == 0.0f) {
                bottom = true;
                EXPECT_GT(t.HEndX(j), float(j)) << r << " " << j;
                EXPECT_LE(t.HEndX(j), float(r)) << r << " " << j;
            } else {
                right = true;
                EXPECT_EQ(t.HEndX(j), float(r)) << r << " " << j;
                EXPECT_GT(t.HEndW(j), 0.0f);
                EXPECT_LT(t.HEndW(j), t.sat(r));
            }
            EXPECT_TRUE(t.SVEndW(j) == 0.0f || t.SVEndX(j) == float(r)) << r << " " << j;
        }
        EXPECT_EQ(t.HEndW(0), 0.0f) << "lines from low temperatures end on the bottom";
        EXPECT_TRUE(bottom);
        if (r == 110) {
            EXPECT_TRUE(right);
        }
    }
}

TEST_F(CurveTables, StateLinesThroughStartState) {
    BuildHLines(t, 70, s);
    BuildSVLines(t, 70, s);
    const int k = ChartTable::kStateLine;
    EXPECT_FLOAT_EQ(t.HStartX(k), s.Twb + 40.0f);
    const float wsTwb = PsyProperty(AH_Pw, s.Patm, PsyProperty(Pws_T, s.Twb));
    EXPECT_NEAR(t.HStartW(k), wsTwb, 2e-4);
    // 38.5 kJ/kg is more than dry air holds at 30 degC: the line ends on the right edge
    EXPECT_EQ(t.HEndX(k), 70.0f);
    EXPECT_NEAR(t.HEndW(k), (s.H - 1.006 * 30) / (2501 + 1.805 * 30), 2e-5);
    // constant-volume lines are steeper: they meet saturation between wet and dry bulb
    EXPECT_GT(t.SVStartX(k), s.Twb + 40.0f);
    EXPECT_LT(t.SVStartX(k), s.Tdb + 40.0f);
}

TEST_F(CurveTables, SaturatedStateAtRightEdgeHasPointLikeStateLine) {
    ASSERT_EQ(SetTdb(s, 30.0f), Outcome::Accepted);
    ASSERT_EQ(SetRH(s, 100.0f), Outcome::Accepted);
    BuildHLines(t, 70, s);
    BuildSVLines(t, 70, s);
    const int k = ChartTable::kStateLine;
    EXPECT_NEAR(t.HStartX(k), 70.0f, 1e-4);
    EXPECT_NEAR(t.HEndX(k), 70.0f, 1e-4);
    EXPECT_NEAR(t.HStartW(k), t.sat(70), 1e-4);
    EXPECT_NEAR(t.HEndW(k), t.sat(70), 1e-4);
    EXPECT_NEAR(t.SVStartX(k), 70.0f, 1e-2);
    EXPECT_NEAR(t.SVEndW(k), t.sat(70), 1e-4);
}

TEST_F(CurveTables, NewPressureChangesEveryRow) {
    const ChartTable before = t;
    BuildRHCurves(t, 80.0f);
    for (int i = 1; i <= 10; ++i)
        for (int j = 0; j <= 110; ++j) EXPECT_NE(t.RHCurve(i, j), before.RHCurve(i, j)) << i << j;
}

}  // namespace
