#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/comfort_pmv.h"
#include "core/comfort_zone.h"
#include "core/number_format.h"
#include "core/psy_property.h"

namespace {

ComfortConditions Conditions(double met, double clo, double v) {
    ComfortConditions c;
    c.met = met;
    c.clo = clo;
    c.airSpeed = v;
    return c;
}

}  // namespace

// The example table of ISO 7730 (Annex D): air and mean radiant temperature, air speed, RH,
// met and clo with the PMV and PPD as printed. Two rows print a last PMV digit one above what
// the standard's own program gives (0.4338 as 0.44, -0.1662 as -0.16): there the PMV is held
// to the printed value within that digit. One row prints 0.50 / 10, which no air of its
// printed conditions gives (0.36 / 7.7 by the program, by other implementations alike): the
// program's value is held there.
TEST(ComfortPmv, StandardExampleTable) {
    struct Row {
        double ta, tr, v, rh, met, clo;
        const char* pmv;
        const char* ppd;
        double pmvTolerance;  // 0: the printed digits exactly
    } rows[] = {
        {22.0, 22.0, 0.1, 60, 1.2, 0.5, "-0.75", "17", 0},
        {27.0, 27.0, 0.1, 60, 1.2, 0.5, "0.77", "17", 0},
        {27.0, 27.0, 0.3, 60, 1.2, 0.5, "0.44", "9", 0.01},
        {23.5, 25.5, 0.1, 60, 1.2, 0.5, "-0.01", "5", 0},
        {23.5, 25.5, 0.3, 60, 1.2, 0.5, "-0.55", "11", 0},
        {19.0, 19.0, 0.1, 40, 1.2, 1.0, "-0.60", "13", 0},
        {23.5, 23.5, 0.1, 40, 1.2, 1.0, "0.36", "8", 0},  // printed 0.50 / 10
        {23.5, 23.5, 0.3, 40, 1.2, 1.0, "0.12", "5", 0},
        {23.0, 21.0, 0.1, 40, 1.2, 1.0, "0.05", "5", 0},
        {23.0, 21.0, 0.3, 40, 1.2, 1.0, "-0.16", "6", 0.01},
        {22.0, 22.0, 0.1, 60, 1.6, 0.5, "0.05", "5", 0},
        {27.0, 27.0, 0.1, 60, 1.6, 0.5, "1.17", "34", 0},
        {27.0, 27.0, 0.3, 60, 1.6, 0.5, "0.95", "24", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.ta) + " " + std::to_string(r.tr) + " " + std::to_string(r.v) +
                     " " + r.pmv);
        const Result<ComfortVote> vote = PredictedVote(
            r.ta, r.tr, StandardVapourPressure(r.ta, r.rh), Conditions(r.met, r.clo, r.v));
        ASSERT_TRUE(vote.ok()) << vote.error();
        if (r.pmvTolerance == 0)
            EXPECT_EQ(FormatFloat("0.00", vote.value().pmv), r.pmv);
        else
            EXPECT_NEAR(vote.value().pmv, std::stod(r.pmv), r.pmvTolerance);
        EXPECT_EQ(FormatFloat("0", vote.value().ppd), r.ppd);
    }
}

TEST(ComfortPmv, VoteFollowsWarmthAndPpdIsFiveAtNeutral) {
    const ComfortConditions c;
    double last = -10.0;
    for (double t = 10.0; t <= 30.0; t += 0.5) {
        const Result<ComfortVote> v = PredictedVote(t, 1.0, c);
        ASSERT_TRUE(v.ok()) << t;
        EXPECT_GT(v.value().pmv, last) << t;
        EXPECT_GE(v.value().ppd, 5.0 - 1e-9);
        last = v.value().pmv;
    }
    EXPECT_NEAR(DissatisfiedOf(0.0), 5.0, 1e-12);
    EXPECT_NEAR(DissatisfiedOf(0.5), DissatisfiedOf(-0.5), 1e-12);
    EXPECT_EQ(FormatFloat("0.#", DissatisfiedOf(0.5)), "10.2");
}

// Outside the model's range a vote is refused with the range in words, never a NaN.
TEST(ComfortPmv, RefusesOutsideTheModel) {
    const double nan = std::nan("");
    struct Case {
        double ta, tr, pa, met, clo, v;
        const char* says;
    } cases[] = {
        {9.9, 20, 1, 1.1, 0.5, 0.1, "air from 10 to 30 degree C"},
        {30.1, 30, 1, 1.1, 0.5, 0.1, "air from 10 to 30 degree C"},
        {nan, 20, 1, 1.1, 0.5, 0.1, "air from 10 to 30"},
        {20, 41, 1, 1.1, 0.5, 0.1, "mean radiant temperature must be from 10 to 40"},
        {20, 20, 2.8, 1.1, 0.5, 0.1, "water vapour up to 2.7 kPa"},
        {20, 20, -0.1, 1.1, 0.5, 0.1, "water vapour"},
        {20, 20, 1, 0.7, 0.5, 0.1, "metabolic rate must be from 0.8 to 4 met"},
        {20, 20, 1, 4.1, 0.5, 0.1, "metabolic rate"},
        {20, 20, 1, 1.1, 2.1, 0.1, "clothing insulation must be from 0 to 2 clo"},
        {20, 20, 1, 1.1, -0.1, 0.1, "clothing insulation"},
        {20, 20, 1, 1.1, 0.5, 1.1, "air speed must be from 0 to 1 m/s"},
        {20, 20, 1, 1.1, 0.5, nan, "air speed"},
        {20, 20, 1, nan, 0.5, 0.1, "metabolic rate"},
    };
    for (const Case& c : cases) {
        const Result<ComfortVote> v =
            PredictedVote(c.ta, c.tr, c.pa, Conditions(c.met, c.clo, c.v));
        ASSERT_FALSE(v.ok()) << c.says;
        EXPECT_NE(v.error().find(c.says), std::string::npos) << v.error();
    }
    // Edges of the range hold, still air and no clothing among them.
    for (const auto& c : {Conditions(0.8, 0.0, 0.0), Conditions(4.0, 2.0, 1.0)}) {
        for (double ta : {10.0, 30.0}) {
            const Result<ComfortVote> v = PredictedVote(ta, 40.0, 2.7, c);
            ASSERT_TRUE(v.ok()) << v.error();
            EXPECT_TRUE(std::isfinite(v.value().pmv));
        }
    }
}

namespace {

// The dry bulb of one side of the outline (warm: the first half) at vapour pressure pw, by
// linear interpolation between its points.
double EdgeAt(const std::vector<ComfortZonePoint>& outline, bool warmSide, double pw) {
    const std::size_t half = outline.size() / 2;
    for (std::size_t i = 0; i + 1 < half; ++i) {
        const ComfortZonePoint& a = warmSide ? outline[i] : outline[outline.size() - 1 - i];
        const ComfortZonePoint& b = warmSide ? outline[i + 1] : outline[outline.size() - 2 - i];
        if (pw >= a.pw && pw <= b.pw) return a.tdb + (b.tdb - a.tdb) * (pw - a.pw) / (b.pw - a.pw);
    }
    return std::nan("");
}

}  // namespace

// Every point of the outline on a vote edge has |PMV| = 0.5, on saturated air the dew point;
// the edges pass the corners of the summer and winter zones that ASHRAE Standard 55 tabulates
// (1.1 met, 0.1 m/s; printed to 0.1 degree C, so within 0.2 K).
TEST(ComfortZone, OutlineOnTheVoteEdges) {
    ComfortConditions winter;
    winter.clo = 1.0;
    struct Corner {
        double tdb, rh;
        bool warm;
    };
    struct Case {
        ComfortConditions c;
        double patm;
        std::vector<Corner> corners;
    } cases[] = {
        {ComfortConditions{},
         101.325,
         {{23.6, 67, false}, {26.8, 56, true}, {27.9, 13, true}, {24.7, 16, false}}},
        {winter,
         101.325,
         {{19.6, 86, false}, {23.9, 66, true}, {25.7, 15, true}, {21.2, 20, false}}},
        // the vote knows vapour pressure, not pressure: the same edges at altitude
        {ComfortConditions{}, 80.0, {{26.8, 56, true}, {24.7, 16, false}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.c.clo) + " clo at " + std::to_string(k.patm));
        const auto zone = ComfortZone(k.c, k.patm);
        ASSERT_TRUE(zone.ok()) << zone.error();
        const auto& points = zone.value();
        ASSERT_GT(points.size(), 20u);
        int warm = 0, cool = 0;
        for (const ComfortZonePoint& p : points) {
            ASSERT_TRUE(std::isfinite(p.tdb) && std::isfinite(p.w));
            EXPECT_GE(p.w, 0.0);
            EXPECT_NEAR(ashrae::HumidityRatio(p.pw, k.patm), p.w, 1e-12);
            const Result<ComfortVote> v = PredictedVote(p.tdb, p.pw, k.c);
            ASSERT_TRUE(v.ok());
            using Edge = ComfortZonePoint::Edge;
            if (p.edge == Edge::Warm) {
                ++warm;
                EXPECT_NEAR(v.value().pmv, 0.5, 1e-6);
            }
            if (p.edge == Edge::Cool) {
                ++cool;
                EXPECT_NEAR(v.value().pmv, -0.5, 1e-6);
            }
            if (p.edge == Edge::Saturation) {
                EXPECT_NEAR(ashrae::SaturationPressure(p.tdb), p.pw, 1e-6);
                EXPECT_GT(v.value().pmv, -0.5);
            }
        }
        EXPECT_GT(warm, 10);
        EXPECT_GT(cool, 10);
        EXPECT_EQ(points.front().pw, 0.0);  // dry air: the warm edge first, the cool edge last
        EXPECT_EQ(points.back().pw, 0.0);
        for (const Corner& corner : k.corners) {
            const double pw = corner.rh * 0.01 * ashrae::SaturationPressure(corner.tdb);
            EXPECT_NEAR(EdgeAt(points, corner.warm, pw), corner.tdb, 0.2)
                << corner.tdb << " " << corner.rh;
        }
    }
}

TEST(ComfortZone, RefusedWhenNothingIsComfortable) {
    ComfortConditions hot;
    hot.met = 4.0;
    hot.clo = 2.0;
    EXPECT_FALSE(ComfortZone(hot, 101.325).ok());
    ComfortConditions cold;
    cold.met = 0.8;
    cold.clo = 0.0;
    cold.airSpeed = 1.0;
    cold.radiant = 10.0;
    EXPECT_FALSE(ComfortZone(cold, 101.325).ok());
    ComfortConditions bad;
    bad.clo = -1;
    EXPECT_NE(ComfortZone(bad, 101.325).error().find("clothing"), std::string::npos);
    EXPECT_FALSE(ComfortZone(ComfortConditions{}, std::nan("")).ok());
}

TEST(ComfortZone, VoteText) {
    const ComfortConditions c;
    EXPECT_EQ(ComfortVoteText(25.0, StandardVapourPressure(25.0, 50.0), c).substr(0, 4), "PMV ");
    EXPECT_NE(ComfortVoteText(25.0, 1.0, c).find(", PPD "), std::string::npos);
    EXPECT_EQ(ComfortVoteText(35.0, 1.0, c),
              "PMV: The comfort model holds for air from 10 to 30 degree C.");
}

// Over the corners and middle of the model's range every outline is refused or finite, its
// vote edges at +-0.5, never a NaN.
TEST(ComfortZone, EveryConditionOfTheRangeGivesAnOutlineOrARefusal) {
    int outlines = 0;
    for (double met : {0.8, 1.1, 2.0, 4.0})
        for (double clo : {0.0, 0.5, 2.0})
            for (double v : {0.0, 0.1, 1.0})
                for (std::optional<double> tr :
                     {std::optional<double>{}, std::optional(10.0), std::optional(40.0)}) {
                    ComfortConditions c = Conditions(met, clo, v);
                    c.radiant = tr;
                    const auto zone = ComfortZone(c, 101.325);
                    if (!zone.ok()) {
                        EXPECT_FALSE(zone.error().empty());
                        continue;
                    }
                    ++outlines;
                    for (const ComfortZonePoint& p : zone.value()) {
                        ASSERT_TRUE(std::isfinite(p.tdb) && std::isfinite(p.w));
                        const double pmv = PredictedVote(p.tdb, p.pw, c).value().pmv;
                        const double want = p.edge == ComfortZonePoint::Edge::Warm   ? 0.5
                                            : p.edge == ComfortZonePoint::Edge::Cool ? -0.5
                                                                                     : pmv;
                        EXPECT_NEAR(pmv, want, 1e-6);
                    }
                }
    EXPECT_GT(outlines, 20);
}
