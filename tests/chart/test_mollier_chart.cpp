/*
 * Tests the Mollier kind of ChartModel: its mapping between pixels and (dry-bulb temperature,
 * humidity ratio) states, and what it draws. The Mollier fixture switches the chart to that kind
 * before each test. Viewed completes the fixture state from its temperature, sets the half-width,
 * draws, and only then reads chart.Mapping(), so every check works on the view that was just
 * drawn. The tests cover round trips and monotonicity of the mapping, the oblique axis geometry,
 * markers matching on both chart kinds, pointer picking and steps, the drawn line families, and
 * finite output at extreme pressures, view edges and before any drawing.
 */
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "chart/mollier_chart.h"
#include "chart/pointer.h"
#include "chart/points_layer.h"
#include "chart/readings_layer.h"
#include "chart_fixture.h"
#include "core/psy_property.h"

namespace {

class Mollier : public ChartFixture {
  protected:
    void SetUp() override {
        ChartFixture::SetUp();
        // The base SetUp runs first; the kind is set afterwards so that every test in this fixture
        // starts on the Mollier diagram.
        chart.SetKind(ChartKind::Mollier);
    }
    // The view of half-width zoom centred on centre, drawn.
    ChartMapping Viewed(int zoom, float centre) {
        s.Tdb = centre;
        // Setting Tdb alone would leave AH, H and the other properties stale; CompleteFromTdbRH
        // recomputes them from the new centre and the existing RH before the draw.
        CompleteFromTdbRH(s);
        SetHalfWidth(zoom);
        Draw();
        return chart.Mapping();
    }
};

struct ViewCase {
    int zoom;
    float centre;
};
// Half-widths run from the finest (5) to the widest (60), and the centres include -40 and 70, the
// ends of the temperature range.
constexpr ViewCase kViews[] = {{10, 20.0f}, {60, 20.0f}, {5, -40.0f}, {5, 70.0f}, {25, -10.0f}};

TEST_F(Mollier, MappingBothWaysWithinAPixel) {
    for (const ViewCase& c : kViews) {
        const ChartMapping m = Viewed(c.zoom, c.centre);
        ASSERT_EQ(m.Kind(), ChartKind::Mollier);
        // pixel -> state -> pixel
        for (int x = 0; x <= kChartRight; x += 25)
            for (int y = 0; y <= kChartBottom; y += 24) {
                // The pixel grid is sampled every 25 by 24 pixels; a tolerance of 1 absorbs
                // rounding to whole pixels.
                const PlaneState at = m.StateAt(x, y);
                const PixelPoint p = m.ToPixel(at.tdb, at.w);
                EXPECT_NEAR(p.x, x, 1) << c.zoom << " " << x << "," << y;
                EXPECT_NEAR(p.y, y, 1) << c.zoom << " " << x << "," << y;
            }
        // state -> pixel -> state: the state read back lies within a pixel of the first
        for (double t = m.LeftTdb(); t <= m.RightTdb(); t += 1.0)
            for (double f : {0.0, 0.3, 1.0}) {
                // Each w is a fraction of saturation at t: dry air, 30 % of saturation, and
                // saturated.
                const double w = f * PsyProperty(AH_Pw, s.Patm, PsyProperty(Pws_T, float(t)));
                const PixelPoint p = m.ToPixel(t, w);
                const PlaneState back = m.StateAt(p.x, p.y);
                const PixelPoint q = m.ToPixel(back.tdb, back.w);
                EXPECT_NEAR(q.x, p.x, 1) << t << " " << w;
                EXPECT_NEAR(q.y, p.y, 1) << t << " " << w;
                // 1/WScale is used as the humidity-ratio tolerance for reading the state back.
                EXPECT_NEAR(back.w, w, 1.0 / m.WScale()) << t;
            }
    }
}

TEST_F(Mollier, MappingIsMonotonic) {
    for (const ViewCase& c : kViews) {
        const ChartMapping m = Viewed(c.zoom, c.centre);
        const double wTop = m.TopAH();
        // across: more water; up: warmer, at any humidity ratio
        for (double w : {0.0, 0.5 * wTop, wTop}) {
            // lastY starts at kFarPixel so the first comparison always passes; screen y shrinks
            // upward, so falling y means warmer air sits higher.
            int lastY = kFarPixel;
            for (double t = m.LeftTdb(); t <= m.RightTdb(); t += 0.5) {
                const int y = m.ToPixel(t, w).y;
                EXPECT_LE(y, lastY) << t;
                lastY = y;
            }
        }
        // Starting values below any real humidity ratio or temperature let the first strict
        // comparison pass.
        double lastW = -1.0, lastT = -1e9;
        for (int x = 0; x <= kChartRight; ++x) {
            const double w = m.StateAt(x, 240).w;
            EXPECT_GT(w, lastW) << x;
            lastW = w;
        }
        for (int y = kChartBottom; y >= 0; --y) {
            const double t = m.StateAt(200, y).tdb;
            EXPECT_GT(t, lastT) << y;
            lastT = t;
        }
    }
}

// The oblique enthalpy axis: the 0 degC isotherm horizontal, warmer ones rising to the right,
// colder ones falling, enthalpy lines straight and falling; the view's corners where they
// belong.
TEST_F(Mollier, Construction) {
    const ChartMapping m = Viewed(60, 20.0f);
    const double wTop = m.TopAH();
    // The same y at w = 0 and at the top humidity ratio means the 0 degC isotherm is horizontal.
    EXPECT_EQ(m.ToPixel(0.0, 0.0).y, m.ToPixel(0.0, wTop).y);
    EXPECT_LT(m.ToPixel(40.0, wTop).y, m.ToPixel(40.0, 0.0).y);
    EXPECT_GT(m.ToPixel(-20.0, wTop).y, m.ToPixel(-20.0, 0.0).y);
    // The bottom-left corner is exactly the left temperature with dry air.
    EXPECT_EQ(m.ToPixel(m.LeftTdb(), 0.0), (PixelPoint{0, kChartBottom}));
    const PixelPoint corner = m.ToPixel(m.RightTdb(), wTop);
    EXPECT_NEAR(corner.x, kChartRight, 1);
    EXPECT_NEAR(corner.y, 0, 1);
    for (float h : {0.0f, 50.0f, 120.0f}) {
        std::vector<PixelPoint> line;
        for (double w : {0.0, 0.01, 0.02, 0.04}) {
            // This solves h = 1.006 t + w (2501 + 1.805 t) for t, e.g. h = 50, w = 0.01 gives t =
            // 24.99 / 1.02405 ≈ 24.40; the next line checks that H_AH agrees.
            const double t = (h - 2501.0 * w) / (1.006 + 1.805 * w);
            EXPECT_NEAR(PsyProperty(H_AH, float(t), float(w)), h, 0.01);
            line.push_back(m.ToPixel(t, w));
        }
        for (std::size_t i = 1; i + 1 < line.size(); ++i) {
            // The cross product of each inner point with the first-to-last chord, divided by the
            // chord length, is that point's distance from the straight line.
            const double cross = double(line[i].x - line[0].x) * (line.back().y - line[0].y) -
                                 double(line[i].y - line[0].y) * (line.back().x - line[0].x);
            const double length = std::hypot(line.back().x - line[0].x, line.back().y - line[0].y);
            EXPECT_LE(std::abs(cross) / length, 1.5) << h;  // within a pixel and a half of straight
        }
        // The w = 0.04 end lies lower on screen than the dry end, so enthalpy lines fall.
        EXPECT_GT(line.back().y, line.front().y) << h;
    }
}

// One layer drawn on both kinds marks the same states: each marker read back through its
// drawing's mapping is the state it stands for.
TEST_F(Mollier, LayersMarkTheSameStatesOnBothKinds) {
    PointsDocument d;
    const float states[][2] = {{18.0f, 0.006f}, {24.0f, 0.010f}, {12.0f, 0.004f}};
    for (const auto& st : states) {
        DocPoint p;
        p.name = "P";
        p.state = StartState();
        p.state.Tdb = st[0];
        p.state.AH = st[1];
        d.points.push_back(p);
    }
    Readings r;
    r.patm = s.Patm;
    for (const auto& st : states) {
        r.tdb.push_back(st[0]);
        r.ah.push_back(st[1]);
    }
    std::vector<PixelPoint> centres;
    for (ChartKind kind : {ChartKind::Psychrometric, ChartKind::Mollier}) {
        chart.SetKind(kind);
        Draw();
        const ChartMapping m = chart.Mapping();
        RecordingCanvas c;
        DrawPointsLayer(c, m, d);
        DrawReadings(c, r, m, BinReadings(r, m));
        std::vector<PixelPoint> marked;
        for (const CanvasCall& call : c.calls())
            if (call.kind == CanvasCall::Kind::Ellipse)
                marked.push_back(
                    {(call.v[0] + call.v[2] - 1) / 2, (call.v[1] + call.v[3] - 1) / 2});
        // The points layer is drawn before the readings, so marker i and i + 3 stand for the same
        // state, hence states[i % 3].
        ASSERT_EQ(marked.size(), 6u) << int(kind);  // three points, three readings
        for (std::size_t i = 0; i < marked.size(); ++i) {
            const auto& st = states[i % 3];
            EXPECT_EQ(marked[i], m.ToPixel(st[0], st[1])) << int(kind) << " " << i;
            // and read back, the state it stands for, to a pixel
            const PlaneState back = m.StateAt(marked[i].x, marked[i].y);
            const PixelPoint again = m.ToPixel(back.tdb, back.w);
            EXPECT_NEAR(again.x, marked[i].x, 1);
            EXPECT_NEAR(again.y, marked[i].y, 1);
        }
        centres.push_back(marked.front());
    }
    // The same state landing on different pixels shows that the two kinds really do map
    // differently.
    EXPECT_NE(centres[0], centres[1]);  // the kinds place a state apart
}

// The pointer reads the state under a pixel on the Mollier diagram, and the steps move along
// their lines there.
TEST_F(Mollier, PointerAndSteps) {
    const ChartMapping m = Viewed(10, 20.0f);
    const PixelPoint at = m.ToPixel(22.0, 0.008);
    // PointAt must agree with the mapping's StateAt at the same pixel.
    const AirState picked = chart.PointAt(s, at.x, at.y);
    const PlaneState expected = m.StateAt(at.x, at.y);
    EXPECT_NEAR(picked.Tdb, expected.tdb, 1e-3);
    EXPECT_NEAR(picked.AH, expected.w, 1e-5);
    EXPECT_NEAR(picked.Tdb, 22.0, 0.1);
    // x = -5 lies left of the picture, where the picked state is dry air.
    EXPECT_LT(chart.PointAt(s, -5, 200).RH, 0.01f);  // left of the picture: dry air

    // On this diagram Up keeps Tdb and moves about 10 pixels across, and Right keeps AH and moves
    // about 10 pixels upward.
    const AirState up = chart.Step(s, PivotStep::Up, 10);
    EXPECT_EQ(up.Tdb, s.Tdb);
    EXPECT_NEAR(m.ToPixel(up.Tdb, up.AH).x - m.ToPixel(s.Tdb, s.AH).x, 10, 1);
    const AirState right = chart.Step(s, PivotStep::Right, 10);
    EXPECT_NEAR(right.AH, s.AH, 1e-6);
    EXPECT_NEAR(m.ToPixel(s.Tdb, s.AH).y - m.ToPixel(right.Tdb, right.AH).y, 10, 1);
    // RHUp keeps RH and warms the air; HDown keeps enthalpy and also warms it.
    const AirState rh = chart.Step(s, PivotStep::RHUp, 10);
    EXPECT_NEAR(rh.RH, s.RH, 0.01);
    EXPECT_GT(rh.Tdb, s.Tdb);
    const AirState h = chart.Step(s, PivotStep::HDown, 10);
    EXPECT_NEAR(h.H, s.H, 0.01);
    EXPECT_GT(h.Tdb, s.Tdb);
    // far steps stop at the edges
    EXPECT_LE(chart.Step(s, PivotStep::Right, 100000).Tdb, 70.0f);
    EXPECT_LT(chart.Step(s, PivotStep::Down, 100000).RH, 0.01f);
}

TEST_F(Mollier, DrawsTheFamiliesFogAndAxes) {
    // Every line family is switched on so that all axes, labels and the fog are drawn.
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    Draw();
    std::size_t fog = 0;
    // Adding each bool counts the polygons; exactly one, the fog, is expected.
    for (const CanvasCall& c : canvas.calls()) fog += c.kind == CanvasCall::Kind::Polygon;
    EXPECT_EQ(fog, 1u);
    for (const char* text : {"x g/kg", "t degree C", "100%", "50%", "Fog", "20", "Tdb", "Twb"})
        EXPECT_GE(canvas.FindText(text), 0) << text;
}

// Views at the ends of the range, pressures down to where saturated air has no humidity ratio,
// every overlay: every coordinate finite and bounded, and the mapping finite at the picture's
// edges.
TEST_F(Mollier, ExtremePressuresAndViewEdgesDrawSafely) {
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    for (float patm : {31.2f, 31.0f, 1.0f, 10000.0f, NAN}) {
        for (float tdb : {-40.0f, 70.0f}) {
            // The state is reset each pass so the previous pressure cannot carry over, and the
            // tables are rebuilt for the new pressure before drawing.
            s = StartState();
            s.Patm = patm;
            s.Tdb = tdb;
            CompleteFromTdbRH(s);
            BuildTables();
            for (int zoom : {5, 60}) {
                SetHalfWidth(zoom);
                for (Overlay overlay :
                     {Overlay::State, Overlay::Process, Overlay::Pad, Overlay::Vpd}) {
                    // Huge, tiny and near-float-max texts are fed to each overlay to stress its
                    // input parsing.
                    texts = {"1e30", "1e-30", "-1e30", "3.4e38"};
                    Draw(overlay);
                    EXPECT_FALSE(canvas.calls().empty());
                    for (const CanvasCall& c : canvas.calls()) {
                        // Values in v are allowed 25 pixels beyond kFarPixel; polygon and line
                        // points must stay within kFarPixel itself.
                        for (int x : c.v) ASSERT_LE(std::abs(x), kFarPixel + 25) << c.ToString();
                        for (const PixelPoint& p : c.points) {
                            ASSERT_LE(std::abs(p.x), kFarPixel) << patm;
                            ASSERT_LE(std::abs(p.y), kFarPixel) << patm;
                        }
                    }
                }
                const ChartMapping m = chart.Mapping();
                for (int x : {-kFarPixel, 0, kChartRight, kFarPixel})
                    for (int y : {-kFarPixel, 0, kChartBottom, kFarPixel}) {
                        const PlaneState at = m.StateAt(x, y);
                        ASSERT_TRUE(std::isfinite(at.tdb) && std::isfinite(at.w)) << patm;
                        const AirState picked = chart.PointAt(s, x, y);
                        // StateAt must stay finite for every pressure, but the picked Tdb is only
                        // required to be finite when the pressure is.
                        if (std::isfinite(patm)) {
                            ASSERT_TRUE(std::isfinite(picked.Tdb)) << patm;
                        }
                    }
            }
        }
    }
}

// With no fixture and no Draw, the mapping must still give finite states, even a million pixels
// out.
TEST(MollierMapping, FiniteBeforeTheFirstDrawing) {
    ChartModel chart;
    chart.SetKind(ChartKind::Mollier);
    const ChartMapping m = chart.Mapping();
    for (int p : {-1000000, 0, 275, 1000000}) {
        const PlaneState at = m.StateAt(p, p);
        EXPECT_TRUE(std::isfinite(at.tdb) && std::isfinite(at.w));
    }
}

}  // namespace
