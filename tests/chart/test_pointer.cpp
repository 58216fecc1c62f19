/*
 * Tests how the chart turns a pixel under the pointer, or a pivot step of some pixels, into a
 * complete air state, using the ChartFixture's chart, view v, state s and options o. The Pointer
 * fixture draws once in SetUp, so the view has a scale before any PointAt or Step. Its Step helper
 * redraws after each move, so the next step works against the view the window would then show. The
 * helpers require every member listed in kStateMembers to be finite, and a saturated state to
 * carry RH 100 with Pw, Tdp and Twb equal to their saturated values. The last tests cover the zoom
 * buttons and the readout's wet bulb at other pressures.
 */
#include <climits>
#include <cmath>
#include <cstring>

#include "chart/pointer.h"
#include "chart_fixture.h"
#include "core/property_info.h"
#include "core/psy_property.h"

namespace {

class Pointer : public ChartFixture {
  protected:
    // Draws before clearing centralize, so the first view is fixed with the fixture's setting and
    // later draws keep that view while the state stays inside it.
    void SetUp() override {
        ChartFixture::SetUp();
        Draw();
        o.centralize = false;
    }
    // a step as the window makes it: step, then the refresh draws again
    void Step(PivotStep step, int px) {
        // The new state replaces s before Draw, so the view used by the following step is fixed
        // around where this one landed.
        s = chart.Step(s, step, px);
        Draw();
    }
};

void ExpectFinite(const AirState& s) {
    // Walks a pointer-to-member table, so a member added to kStateMembers is checked here without
    // editing this helper.
    for (float AirState::*f : kStateMembers) EXPECT_TRUE(std::isfinite(s.*f));
}

// Exact equality, not a tolerance: a saturated state must carry Pw identical to Pws and Tdp and
// Twb identical to Tdb, so a separate recomputation that rounds differently fails.
void ExpectSaturatedAt(const AirState& s, float tdb) {
    EXPECT_EQ(s.Tdb, tdb);
    EXPECT_EQ(s.RH, 100.0f);
    EXPECT_EQ(s.Pw, s.Pws);
    EXPECT_EQ(s.Tdp, s.Tdb);
    EXPECT_EQ(s.Twb, s.Tdb);
}

TEST_F(Pointer, ReadoutAtStartMarker) {
    const AirState before = s;
    // Pixel (275, 351) is where the start state's marker is drawn, since ChartX of 20 degC is 275
    // and ChartY of its AH is 351; the readout must give back roughly that state.
    const AirState p = chart.PointAt(s, 275, 351);
    EXPECT_FLOAT_EQ(p.Tdb, 20.0f);
    EXPECT_NEAR(p.RH, 50.0f, 0.5f);
    EXPECT_EQ(p.H, PsyProperty(H_AH, p.Tdb, p.AH));
    EXPECT_EQ(PointerText(p).rfind("Current:Tdb:20.00,RH:", 0), 0u) << PointerText(p);
    // The byte comparison proves PointAt leaves the current state untouched.
    EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0);
}

TEST_F(Pointer, ClickInMarginsAndAboveSaturation) {
    // The start view is 10..30 degC over 550 pixels, so x 551 and 560 lie past the right edge and
    // clamp to 30 degC instead of extrapolating.
    EXPECT_EQ(chart.PointAt(s, 560, 351).Tdb, 30.0f);  // right margin: right edge temperature
    EXPECT_EQ(chart.PointAt(s, 551, 351).Tdb, 30.0f);

    // y 490 is below the bottom edge at 480; instead of zero humidity the point clamps to a floor
    // of RH 0.001 and Pw 0.0001, AH follows from that Pw, and the crosshair text rounds RH to
    // 0.00.
    const AirState dry = chart.PointAt(s, 275, 490);
    EXPECT_EQ(dry.RH, 0.001f);
    EXPECT_EQ(dry.Pw, 0.0001f);
    EXPECT_EQ(dry.AH, PsyProperty(AH_Pw, s.Patm, 0.0001f));
    EXPECT_EQ(CrosshairText(dry), "Crosshair: Tdb:20.00 ,RH:0.00");
    EXPECT_EQ(chart.PointAt(s, 275, 480).RH, 0.001f);

    // y 10 lies above the saturation curve at 20 degC, so the point is pulled onto the curve at
    // the same Tdb.
    ExpectSaturatedAt(chart.PointAt(s, 275, 10), 20.0f);
}

TEST_F(Pointer, PixelsFarOutsideGiveFiniteStates) {
    // INT_MIN and INT_MAX check that the pixel arithmetic neither overflows nor yields NaN; every
    // result must also stay inside the 10..30 degC view.
    for (int x : {INT_MIN, -1000000, -1, 0, 275, 550, 551, 1000000, INT_MAX})
        for (int y : {INT_MIN, -1000000, -1, 0, 351, 479, 480, 1000000, INT_MAX}) {
            const AirState p = chart.PointAt(s, x, y);
            ExpectFinite(p);
            EXPECT_GE(p.Tdb, 10.0f);  // never left of the view
            EXPECT_LE(p.Tdb, 30.0f);
            EXPECT_LE(p.RH, 100.0f);
        }
}

TEST_F(Pointer, UpFromSaturationStaysSaturated) {
    ASSERT_EQ(SetRH(s, 100.0f), Outcome::Accepted);
    Draw();
    // A step up from RH 100 would leave the curve; the state must stay on it at the same Tdb.
    Step(PivotStep::Up, 2);
    ExpectSaturatedAt(s, 20.0f);
}

TEST_F(Pointer, UpAndDownKeepTdb) {
    Step(PivotStep::Up, 10);
    EXPECT_EQ(s.Tdb, 20.0f);
    EXPECT_GT(s.RH, 50.0f);
    // Ten pixels up from y 351 lands on y 341: a vertical step keeps Tdb and moves AH by exactly
    // the pixel count.
    EXPECT_EQ(ChartY(v, s.AH), 341);
    // Fifty 10-pixel steps cover 500 pixels, more than the 129 from y 351 to the bottom edge, so
    // the walk ends clamped at the dry floor.
    for (int i = 0; i < 50; ++i) Step(PivotStep::Down, 10);
    EXPECT_EQ(s.Tdb, 20.0f);
    EXPECT_EQ(s.RH, 0.001f);  // the bottom edge gives the nearly dry point
    EXPECT_EQ(s.Pw, 0.0001f);
}

TEST_F(Pointer, RightPastEdgeLandsOnRightEdge) {
    // At 29.9 degC a 10-pixel right step, about 0.36 degC at 27.5 px per degC, would pass 30 degC,
    // so it must land exactly on the edge.
    ASSERT_EQ(SetTdb(s, 29.9f), Outcome::Accepted);
    Draw();
    Step(PivotStep::Right, 10);
    EXPECT_EQ(s.Tdb, 30.0f);
    Step(PivotStep::RHUp, 10);
    EXPECT_GE(s.Tdb, 30.0f);
    // at the top of the range a step never passes 70 degC
    ASSERT_EQ(SetTdb(s, 69.99f), Outcome::Accepted);
    Draw();
    for (PivotStep p : {PivotStep::Right, PivotStep::RHUp, PivotStep::HDown}) {
        // chart.Step without the helper leaves s unchanged, so each direction starts again from
        // 69.99 degC.
        AirState n = chart.Step(s, p, 10);
        EXPECT_EQ(n.Tdb, 70.0f);
    }
}

TEST_F(Pointer, LeftStepsSlideDownSaturation) {
    // Forty 10-pixel steps left at constant AH reach the saturation curve; the steps past it
    // follow the curve downward instead of crossing it.
    for (int i = 0; i < 40; ++i) Step(PivotStep::Left, 10);
    EXPECT_EQ(s.RH, 100.0f);
    EXPECT_EQ(s.Tdp, s.Tdb);
}

TEST_F(Pointer, HUpUntilSaturationKeepsEnthalpy) {
    const float h = s.H;
    bool landed = false;
    // Capped at 200 steps, so a walk that never reaches saturation fails on landed instead of
    // looping forever.
    for (int i = 0; i < 200 && !landed; ++i) {
        const float twb = s.Twb;
        Step(PivotStep::HUp, 3);
        EXPECT_EQ(s.H, h);
        if (s.RH == 100.0f) {
            landed = true;
            // On landing, the Tdb must equal the wet bulb the state had before that step, the
            // point where the constant-enthalpy line meets saturation.
            ExpectSaturatedAt(s, twb);
        } else {
            EXPECT_LT(s.RH, 100.0f);
        }
    }
    EXPECT_TRUE(landed);
    // back down the same line
    for (int i = 0; i < 5; ++i) {
        Step(PivotStep::HDown, 3);
        EXPECT_EQ(s.H, h);
        EXPECT_LT(s.RH, 100.0f);
    }
}

TEST_F(Pointer, HDownToBottomEdgeKeepsEnthalpyAndStaysFinite) {
    // RH 2 starts near the bottom edge, so the HDown walk soon runs into the dry floor while H
    // must stay exact and AH and RH positive.
    ASSERT_EQ(SetRH(s, 2.0f), Outcome::Accepted);
    Draw();
    const float h = s.H;
    for (int i = 0; i < 100; ++i) {
        Step(PivotStep::HDown, 10);
        EXPECT_EQ(s.H, h);
        ExpectFinite(s);
        EXPECT_GT(s.AH, 0.0f);
        EXPECT_GT(s.RH, 0.0f);
    }
    // Recomputing H from the final Tdb and AH must agree within 0.01, so the kept H still matches
    // the state it sits in.
    EXPECT_NEAR(PsyProperty(H_AH, s.Tdb, s.AH), h, 0.01f);
}

// Enthalpy steps of nearly dry air, down to -40 degC: they move only in their own
// direction, keep H and never give a negative humidity ratio.
TEST_F(Pointer, HStepsOfNearlyDryAir) {
    struct Row {
        float tdb, rh;
        PivotStep step;
        int px;
    };
    const Row rows[] = {
        {20.0f, 0.01f, PivotStep::HDown, 10},          // reaches the nearly dry point
        {20.0f, 0.001f, PivotStep::HDown, 2},          // drier than that point
        {-40.0f, 0.001f, PivotStep::HDown, 1},         // drier still, at the lowest Tdb
        {-40.0f, 0.001f, PivotStep::HUp, 2},           // cannot go further left
        {-40.0f, 1.49011612e-06f, PivotStep::HUp, 2},  // H rounds below that of dry air
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.tdb << " degC, RH " << r.rh << ", step " << static_cast<int>(r.step));
        s = StartState();
        ASSERT_EQ(SetTdb(s, r.tdb), Outcome::Accepted);
        ASSERT_EQ(SetRH(s, r.rh), Outcome::Accepted);
        // centralize is on so each row's Draw recentres on its state, at -40 degC too, before the
        // step.
        o.centralize = true;
        Draw();
        const AirState n = chart.Step(s, r.step, r.px);
        ExpectFinite(n);
        EXPECT_EQ(n.H, s.H);
        EXPECT_GE(n.Tdb, -40.0f);
        EXPECT_GE(n.AH, 0.0f);
        EXPECT_GE(n.RH, 0.0f);
        // HDown raises Tdb and lowers AH along the line and HUp does the reverse; equality is
        // allowed where a step cannot move further.
        if (r.step == PivotStep::HDown) {
            EXPECT_GT(n.Tdb, s.Tdb);
            EXPECT_LE(n.AH, s.AH);
        } else {
            EXPECT_LE(n.Tdb, s.Tdb);
            EXPECT_GE(n.AH, s.AH);
        }
    }
}

TEST_F(Pointer, RHDownAtSaturationSlidesAlongIt) {
    ASSERT_EQ(SetRH(s, 100.0f), Outcome::Accepted);
    Draw();
    float last = s.Tdb;
    for (int i = 0; i < 5; ++i) {
        Step(PivotStep::RHDown, 4);
        // Each RHDown step at saturation lowers Tdb and keeps the state saturated.
        EXPECT_LT(s.Tdb, last);
        last = s.Tdb;
        ExpectSaturatedAt(s, s.Tdb);
    }
}

TEST_F(Pointer, LeftStepsStopAtMinus40) {
    for (PivotStep p : {PivotStep::Left, PivotStep::RHDown, PivotStep::HUp}) {
        s = StartState();
        ASSERT_EQ(SetTdb(s, -39.9f), Outcome::Accepted);
        o.centralize = true;
        Draw();
        // ViewLeft counts degrees from -40, so 0 is the left end of the whole range; three
        // 10-pixel steps in each leftward direction must stop at -40 degC.
        ASSERT_EQ(v.ViewLeft, 0);
        for (int i = 0; i < 3; ++i) Step(p, 10);
        EXPECT_EQ(s.Tdb, -40.0f) << static_cast<int>(p);
        ExpectFinite(s);
    }
}

TEST_F(Pointer, ViewBeforeAnyDrawingGivesFiniteStates) {
    // A default ChartView and an empty ChartTable have no scale; the free functions PointAt and
    // StepPivot must still return finite states for every direction.
    const ChartView none;  // no scale yet
    const ChartTable empty;
    ExpectFinite(PointAt(s, none, 275, 351));
    for (PivotStep p : {PivotStep::Up, PivotStep::Down, PivotStep::Left, PivotStep::Right,
                        PivotStep::RHUp, PivotStep::RHDown, PivotStep::HUp, PivotStep::HDown})
        ExpectFinite(StepPivot(s, none, empty, p, 2));
}

TEST_F(Pointer, HugeStepsGiveFiniteStates) {
    for (PivotStep p : {PivotStep::Up, PivotStep::Down, PivotStep::Left, PivotStep::Right,
                        PivotStep::RHUp, PivotStep::RHDown, PivotStep::HUp, PivotStep::HDown})
        for (int px : {INT_MIN + 1, -1000000, 1000000, INT_MAX}) {
            // Steps of a million pixels and more, in both signs, must clamp into the -40..70 degC
            // range.
            const AirState n = chart.Step(s, p, px);
            ExpectFinite(n);
            EXPECT_GE(n.Tdb, -40.0f);
            EXPECT_LE(n.Tdb, 70.0f);
        }
}

TEST(Zoom, ButtonsFollowHalfWidth) {
    ChartModel chart;
    const ChartView& v = chart.View();
    // ZoomHalfWidth starts at 10 and halves to 5, where zoom in is disabled and a second ZoomIn
    // changes nothing; ZoomOut grows it up to 60.
    ASSERT_EQ(v.ZoomHalfWidth, 10);
    ZoomButtons b = chart.ZoomIn();
    EXPECT_EQ(v.ZoomHalfWidth, 5);
    EXPECT_FALSE(b.zoomIn);
    EXPECT_TRUE(b.zoomOut);
    b = chart.ZoomIn();
    EXPECT_EQ(v.ZoomHalfWidth, 5);
    b = chart.ZoomOut();
    EXPECT_EQ(v.ZoomHalfWidth, 10);
    EXPECT_TRUE(b.zoomIn);
    for (int i = 0; i < 20; ++i) chart.ZoomOut();
    EXPECT_EQ(v.ZoomHalfWidth, 60);
    AirState s = StartState();
    s.Tdb = -5.7f;
    // DefaultView restores half width 10 and centres on the state's Tdb, -5.7 giving -5, not -6,
    // with both buttons enabled.
    b = chart.DefaultView(s);
    EXPECT_EQ(v.ZoomHalfWidth, 10);
    EXPECT_EQ(v.ViewCentre, -5);
    EXPECT_TRUE(b.zoomIn && b.zoomOut);
}

}  // namespace

namespace {

// The readout under the pointer shows the wet bulb at the chart's pressure.
TEST(PointerPressure, ReadoutWetBulbFollowsThePressure) {
    // At a lower pressure the wet bulb of the same Tdb and Pw is lower, which the second check
    // requires.
    for (float patm : {101.325f, 84.556f, 50.0f}) {
        ChartModel chart;
        AirState s = StartState();
        ASSERT_EQ(SetPatm(s, patm), Outcome::Accepted);
        // SetPatm changes the state and SetPressure the chart; both are set, and Update then Draw
        // give the view its scale before PointAt.
        chart.SetPressure(patm);
        ChartOptions o;
        OverlayTexts texts;
        RecordingCanvas canvas;
        chart.Update(Overlay::State, s, o);
        chart.Draw(s, o, texts, canvas);
        const AirState p = chart.PointAt(s, 275, 351);
        EXPECT_EQ(p.Twb, WetBulbOf(p.Tdb, p.Pw, patm)) << patm;
        if (patm != 101.325f) {
            EXPECT_LT(p.Twb, WetBulbOf(p.Tdb, p.Pw, 101.325f));
        }
    }
}

}  // namespace
