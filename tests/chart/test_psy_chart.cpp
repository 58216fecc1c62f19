/*
 * Tests the chart's drawing call by call through the RecordingCanvas log of the ChartFixture: the
 * whole sequence for the start state, the view fixed for a given Tdb, zoom and centring, the
 * families and overlays drawn, how a bad overlay text stops a drawing, and bounded coordinates at
 * extreme pressures and states. The helpers at the top build the log lines the canvas records, so
 * expected sequences read as pen, font, move, line, text and marker steps. CallsWithPen replays
 * the SetPen calls to know which pen each later call was drawn with. Pixel positions are checked
 * against ChartX and ChartY of the fixture's view v and table t.
 */
#include <cmath>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "core/number_format.h"
#include "core/psy_property.h"

namespace {

using Kind = CanvasCall::Kind;
using Chart = ChartFixture;

// Built through CanvasCall::ToString, so the expected text follows the canvas's own format.
std::string Pen(Rgb c, int w) {
    CanvasCall k;
    k.kind = Kind::SetPen;
    k.colour = c;
    k.width = w;
    return k.ToString();
}
std::string Font(Rgb c, int size) {
    CanvasCall k;
    k.kind = Kind::SetFont;
    k.colour = c;
    k.size = size;
    return k.ToString();
}
std::string Move(int x, int y) {
    return "MoveTo " + std::to_string(x) + " " + std::to_string(y);
}
std::string Line(int x, int y) {
    return "LineTo " + std::to_string(x) + " " + std::to_string(y);
}
std::string Text(int x, int y, const std::string& s) {
    return "TextOut " + std::to_string(x) + " " + std::to_string(y) + " " + s;
}
std::string Marker(int x, int y) {
    // State markers reach 3 pixels each way from their centre.
    return "Ellipse " + std::to_string(x - 3) + " " + std::to_string(y - 3) + " " +
           std::to_string(x + 3) + " " + std::to_string(y + 3);
}

// Calls of one kind drawn with a given pen colour.
std::vector<CanvasCall> CallsWithPen(const RecordingCanvas& c, Rgb pen, Kind kind) {
    std::vector<CanvasCall> out;
    // Black stands for the pen in force before the first SetPen.
    Rgb current = colors::Black;
    for (const CanvasCall& k : c.calls()) {
        if (k.kind == Kind::SetPen) current = k.colour;
        if (k.kind == kind && current == pen) out.push_back(k);
    }
    return out;
}

TEST_F(Chart, StartStateDrawingAsAWhole) {
    const DrawOutcome out = Draw(Overlay::State);
    EXPECT_FALSE(out.disableZoomOut);
    EXPECT_FALSE(out.badText);
    // ViewLeft and ViewRight count degrees from -40, so 50..70 is 10..30 degC; 550 pixels over 20
    // degrees gives XScale 27.5, and YScale puts the saturation AH of the right edge at y 0.
    ASSERT_EQ(v.ViewLeft, 50);
    ASSERT_EQ(v.ViewRight, 70);
    EXPECT_FLOAT_EQ(v.XScale, 27.5f);
    EXPECT_FLOAT_EQ(v.YScale, 480.0f / t.sat(70));
    // 20 degC is 60 on that scale: (60 - 50) * 27.5 = 275.
    EXPECT_EQ(ChartX(v, s.Tdb + 40.0), 275);
    EXPECT_EQ(ChartY(v, s.AH), 351);

    const auto y = [&](double w) { return ChartY(v, w); };
    std::vector<std::string> e = {"Clear", Font(colors::Black, 12),
                                  Text(120, 10, "Patm : 101.325  kPa"), Font(colors::Black, 8)};
    // unit box
    e.insert(e.end(), {Pen(colors::Black, 1), "RoundRect 5 15 100 150 5 5", Font(colors::Black, 8),
                       Text(40, 10, "Units")});
    const struct {
        const char *name, *unit;
        Rgb colour;
    } units[] = {{" T", ": degree C", colors::Black},   {" RH", ":  %", colors::Red},
                 {" AH", ": kg/kg DA", colors::Green},  {" H", ": kJ/kg DA", colors::Teal},
                 {" SV", ": m3/kg DA", colors::Silver}, {"Hfg", ": kJ/kg", colors::Black},
                 {"DOS", ":  %", colors::Black},        {" Pw", ": kPa", colors::Gray}};
    // Eight unit rows, 15 pixels apart from y 25, each set in its family's colour.
    for (int i = 0; i < 8; ++i) {
        e.push_back(Font(units[i].colour, 8));
        e.push_back(Text(15, 25 + 15 * i, units[i].name));
        e.push_back(Text(40, 25 + 15 * i, units[i].unit));
    }
    // frame: saturation curve, right and bottom edges
    e.insert(e.end(), {Pen(colors::Black, 1), Font(colors::Black, 8), Move(0, y(t.sat(50)))});
    // The saturation curve is drawn one degree at a time, x truncated from (j - 50) * 27.5.
    for (int j = 50; j <= 70; ++j) e.push_back(Line(int((j - 50) * 27.5), y(t.sat(j))));
    // Then down the right edge and back along the bottom to x 0.
    e.insert(e.end(), {Line(550, 480), Line(0, 480)});
    // overlay 0
    const int k = ChartTable::kStateLine;
    const int qx = int((s.Tdp + 40.0 - 50) * 27.5);
    // (9.15 + 40 - 50) * 27.5 is about -23.4, truncated to -23.
    ASSERT_EQ(qx, -23);  // the dew point 9.15 degC lies left of the view
    // The wet bulb marker sits at the start of the state's enthalpy line, row kStateLine of the
    // table.
    const int wx = ChartX(v, t.HStartX(k)), wy = y(t.HStartW(k));
    ASSERT_EQ(wx, 104);
    // The dry-bulb line rises from the bottom edge to the saturation AH at the state's Tdb.
    const float ws = PsyProperty(AH_Pw, s.Patm, s.Pws);
    e.insert(e.end(),
             {Pen(colors::Blue, 2), Marker(275, 351), Text(250, 356, "Tdb"), Move(275, 480),
              Line(275, y(ws)), Move(qx, 351), Marker(qx, 351), Line(550, 351),
              Text(qx - 25, 336, "Tdp"), Marker(wx, wy), Text(wx, wy - 15, "Twb"), Move(wx, wy),
              Line(ChartX(v, t.HEndX(k)), y(t.HEndW(k))),
              Move(ChartX(v, t.SVStartX(k)), y(t.SVStartW(k))),
              Line(ChartX(v, t.SVEndX(k)), y(t.SVEndW(k)))});
    // families: RH curves then temperature lines
    e.insert(e.end(), {Pen(colors::Red, 1), Font(colors::Red, 8)});
    // Ten RH curves for 10..100 percent, each labelled at x 525, 3 pixels below its right end.
    for (int i = 1; i <= 10; ++i) {
        e.push_back(Move(0, y(t.RHCurve(i, 50))));
        for (int j = 50; j <= 70; ++j) e.push_back(Line(int((j - 50) * 27.5), y(t.RHCurve(i, j))));
        e.push_back(Text(525, y(t.RHCurve(i, 70)) + 3, std::to_string(10 * i)));
    }
    e.push_back(Text(500, 3, "RH"));
    e.insert(e.end(), {Pen(colors::Green, 1), Font(colors::Black, 8)});
    // A vertical line from the bottom up to saturation at each degree, labelled in degC as j - 40,
    // 7 pixels left of the line.
    for (int j = 50; j <= 70; ++j) {
        const int x = int((j - 50) * 27.5);
        e.insert(e.end(),
                 {Move(x, 480), Line(x, y(t.sat(j))), Text(x - 7, 483, std::to_string(j - 40))});
    }
    e.insert(e.end(), {Font(colors::Black, 10), Text(0, 481, "T"), Font(colors::Black, 8)});

    EXPECT_EQ(canvas.Lines(), e);
    // the marks of the state sit where the state is
    EXPECT_NEAR(wy, y(PsyProperty(AH_Pw, s.Patm, PsyProperty(Pws_T, s.Twb))), 1);
    // Saturation at ViewRight maps to the top of the picture.
    EXPECT_EQ(y(t.sat(70)), 0);
}

// The state's Tdb, the zoom half width, the centring flag, the centre set beforehand, and the
// expected view in degC with whether zoom out is disabled.
struct ViewCase {
    float tdb;
    int halfWidth;
    bool centralize;
    int centreBefore;
    int left, right;  // view in degC
    bool disableZoomOut;
};

class ViewOfDrawing : public ChartFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewOfDrawing, FixesTheView) {
    const ViewCase& c = GetParam();
    ASSERT_EQ(SetTdb(s, c.tdb), Outcome::Accepted);
    chart.SetView(c.halfWidth, c.centreBefore);
    o.centralize = c.centralize;
    const DrawOutcome out = Draw(Overlay::State);
    // Cases give the view in degC; the view fields count 40 higher.
    EXPECT_EQ(v.ViewLeft - 40, c.left);
    EXPECT_EQ(v.ViewRight - 40, c.right);
    EXPECT_EQ(out.disableZoomOut, c.disableZoomOut);
    EXPECT_FLOAT_EQ(v.XScale, 550.0f / (c.right - c.left));
    EXPECT_FLOAT_EQ(v.YScale, 480.0f / t.sat(v.ViewRight));
    EXPECT_EQ(ChartY(v, t.sat(v.ViewRight)), 0);
}

// Half width 55 spans exactly the 110 degrees from -40 to 70, while 60 asks for more, so the view
// stays whole and zoom out is disabled.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewOfDrawing,
    ::testing::Values(ViewCase{20, 10, true, 0, 10, 30, false},      // start
                      ViewCase{68, 10, true, 0, 50, 70, false},      // clamped right
                      ViewCase{68, 55, true, 0, -40, 70, false},     // exactly the whole range
                      ViewCase{68, 60, true, 0, -40, 70, true},      // cannot grow
                      ViewCase{-38, 60, true, 0, -40, 70, true},     // cannot grow, other side
                      ViewCase{-38, 10, true, 0, -40, -20, false},   // clamped left
                      ViewCase{-5.7f, 10, true, 0, -15, 5, false},   // centre -5, not -6
                      ViewCase{25, 10, false, 20, 10, 30, false},    // inside: the view stays
                      ViewCase{30.5f, 10, false, 20, 20, 40, false}  // outside: recentred on 30
                      ));

TEST_F(Chart, FamiliesOffLeaveTitleUnitBoxFrameAndOverlay) {
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = false;
    Draw(Overlay::State);
    const std::vector<std::string> texts = canvas.Texts();
    // The title, "Units" and 16 unit texts make 18, then the overlay's three labels.
    EXPECT_EQ(texts.size(), 21u);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 18, texts.end()),
              (std::vector<std::string>{"Tdb", "Tdp", "Twb"}));
    // nothing is drawn after the overlay's last line
    const std::vector<std::string> lines = canvas.Lines();
    ASSERT_GE(lines.size(), 2u);
    // The RH family's pen and font are still set after the overlay with RH off; only its curves
    // are skipped.
    EXPECT_EQ(lines[lines.size() - 2], Pen(colors::Red, 1));
    EXPECT_EQ(lines.back(), Font(colors::Red, 8));

    o.unitLabel = false;
    Draw(Overlay::State);
    // Without the unit box only the title and the three overlay labels remain.
    EXPECT_EQ(canvas.Texts().size(), 4u);
    for (const CanvasCall& c : canvas.calls()) EXPECT_NE(c.kind, Kind::RoundRect);
}

TEST_F(Chart, SaturatedStateMarksOnePoint) {
    for (float tdb : {-20.0f, 5.0f, 25.0f, 30.0f}) {
        s = StartState();
        ASSERT_EQ(SetTdb(s, tdb), Outcome::Accepted);
        ASSERT_EQ(SetRH(s, 100.0f), Outcome::Accepted);
        Draw(Overlay::State);
        std::vector<CanvasCall> markers = CallsWithPen(canvas, colors::Blue, Kind::Ellipse);
        // At RH 100 the dry-bulb, dew-point and wet-bulb markers lie within a pixel of each other.
        ASSERT_EQ(markers.size(), 3u);
        for (const CanvasCall& m : markers) {
            EXPECT_NEAR(m.v[0], markers[0].v[0], 1) << tdb;
            EXPECT_NEAR(m.v[1], markers[0].v[1], 1) << tdb;
        }
        // the dry-bulb line ends at the state marker
        const std::vector<CanvasCall> ends = CallsWithPen(canvas, colors::Blue, Kind::LineTo);
        // The first blue LineTo ends the dry-bulb line; a marker's v[1] is its top, 3 above the
        // centre.
        EXPECT_NEAR(ends[0].v[1], markers[0].v[1] + 3, 1) << tdb;
    }
}

TEST_F(Chart, AllFamiliesOfTheWholeRange) {
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    SetHalfWidth(60);
    Draw(Overlay::State);
    // Half width 60 shows the whole range, ViewLeft 0 to ViewRight 110.
    ASSERT_EQ(v.ViewLeft, 0);
    ASSERT_EQ(v.ViewRight, 110);
    EXPECT_GE(canvas.FindText("AH x0.001"), 0);
    EXPECT_GE(canvas.FindText("Pw"), 0);
    EXPECT_GE(canvas.FindText("-40"), 0);
    EXPECT_GE(canvas.FindText("70"), 0);
    // every enthalpy and volume line runs from the bottom or right edge to the guide,
    // with a label of at most 6 characters at its upper end
    for (Rgb pen : {colors::Teal, colors::Silver}) {
        const std::vector<CanvasCall> moves = CallsWithPen(canvas, pen, Kind::MoveTo);
        int lines = 0;
        for (const CanvasCall& m : moves) {
            // The MoveTo at (500, 0) places the label guide and starts no line.
            if (m.v[0] == 500 && m.v[1] == 0) continue;  // the label guide
            ++lines;
            EXPECT_TRUE(m.v[1] == 480 || m.v[0] == 550) << m.ToString();
        }
        EXPECT_GT(lines, 50);
    }
    int hLabels = 0;
    Rgb font = colors::Black;
    const int first = canvas.FindText("AH x0.001");  // after the unit box
    for (const CanvasCall& c :
         std::vector<CanvasCall>(canvas.calls().begin() + first, canvas.calls().end())) {
        if (c.kind == Kind::SetFont) font = c.colour;
        if (c.kind == Kind::TextOut && (font == colors::Teal || font == colors::Silver)) {
            EXPECT_LE(c.text.size(), 6u) << c.text;
            hLabels += font == colors::Teal;
        }
    }
    // One enthalpy label per degree of the 110-degree view.
    EXPECT_EQ(hLabels, 110);
    // the label of the 20 degC enthalpy line is the enthalpy of saturated air there
    const float w20 = PsyProperty(AH_Pw, s.Patm, PsyProperty(Pws_T, 20));
    // FormatGeneral cut to 6 characters, the label limit checked above.
    EXPECT_GE(canvas.FindText(FormatGeneral(PsyProperty(H_AH, 20, w20)).substr(0, 6)), 0);
}

TEST_F(Chart, AHLinesBelowSaturationAtLeftEdgeStartAtZero) {
    ASSERT_EQ(SetTdb(s, 60.0f), Outcome::Accepted);
    o.T = false;
    o.AH = o.Pw = true;
    Draw(Overlay::State);
    // At 60 degC the view is 50..70 degC; AH levels below the saturation AH at 50 degC start at
    // the left edge, higher ones where they meet the curve further right.
    ASSERT_EQ(v.ViewLeft, 90);
    const std::vector<CanvasCall> moves = CallsWithPen(canvas, colors::Green, Kind::MoveTo);
    ASSERT_GE(moves.size(), 9u);
    for (int i = 1; i <= 9; ++i) {
        const CanvasCall& m = moves[i - 1];
        EXPECT_EQ(m.v[1], ChartY(v, t.AHLevel(i)));
        if (t.AHLevel(i) < t.sat(90)) {
            EXPECT_EQ(m.v[0], 0) << i;
        } else {
            EXPECT_GT(m.v[0], 0) << i;
        }
    }
    EXPECT_EQ(moves[0].v[0], 0);
    EXPECT_GT(moves[8].v[0], 0);
}

TEST_F(Chart, SlopedLinesEndingLeftOfViewAreNotDrawn) {
    o.T = o.RH = false;
    o.H = true;
    Draw(Overlay::State);
    int expected = 0;
    // An enthalpy line is drawn only if its end lies right of ViewLeft.
    for (int j = 0; j < v.ViewRight; ++j) expected += t.HEndX(j) > v.ViewLeft;
    int drawn = 0;
    for (const CanvasCall& m : CallsWithPen(canvas, colors::Teal, Kind::MoveTo))
        drawn += !(m.v[0] == 500 && m.v[1] == 0);
    EXPECT_EQ(drawn, expected);
    // So at the start view some enthalpy lines are skipped.
    EXPECT_LT(expected, v.ViewRight);
}

TEST_F(Chart, ProcessOverlayWithPointOutsideView) {
    // Two states as Tdb and AH pairs: 25 degC with 0.0100 and 60 degC with 0.1000.
    texts = {"25", "0.0100", "60", "0.1000"};
    Draw(Overlay::Process);
    EXPECT_EQ(chart.LastOverlay(), Overlay::Process);
    const std::vector<CanvasCall> markers = CallsWithPen(canvas, colors::Blue, Kind::Ellipse);
    ASSERT_EQ(markers.size(), 2u);
    // 25 degC is 65 on the view's scale; the marker's left is 3 less than its centre.
    EXPECT_EQ(markers[0].v[0] + 3, ChartX(v, 65.0));
    EXPECT_GT(markers[1].v[0], kPictureWidth);  // State 2 lies right of the picture
    EXPECT_GE(canvas.FindText("State 1"), 0);
    EXPECT_GE(canvas.FindText("State 2"), 0);
    // huge texts still give a pixel
    texts = {"1e30", "-1e30", "-3e38", "3e38"};
    Draw(Overlay::Process);
    for (const CanvasCall& m : CallsWithPen(canvas, colors::Blue, Kind::Ellipse))
        for (int i = 0; i < 4; ++i) EXPECT_LE(std::abs(m.v[i]), kFarPixel + 3);
}

TEST_F(Chart, PadAndVpdOverlays) {
    texts = {"", "", "18", "0.0120"};
    Draw(Overlay::Pad);
    // The axis label T is the last text, so the overlay's labels come before it.
    EXPECT_EQ(canvas.Texts().back(), "T");
    for (const char* label : {"Outdoor", "AfterPad", "100%"}) EXPECT_GE(canvas.FindText(label), 0);
    EXPECT_EQ(CallsWithPen(canvas, colors::Blue, Kind::Ellipse).size(), 3u);
    Draw(Overlay::Vpd);
    EXPECT_EQ(chart.LastOverlay(), Overlay::Vpd);
    for (const char* label : {"Air", "Leaf"}) EXPECT_GE(canvas.FindText(label), 0);
    const std::vector<CanvasCall> lines = CallsWithPen(canvas, colors::Blue, Kind::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    // The second blue line runs to the right edge at AH 0.012, the fourth text.
    EXPECT_EQ(lines[1].v[0], 550);
    EXPECT_EQ(lines[1].v[1], ChartY(v, 0.012f));
}

struct BadTextCase {
    Overlay overlay;
    OverlayTexts texts;
    std::string bad;
    std::vector<std::string> drawnLabels;
};

class BadOverlayText : public ChartFixture, public ::testing::WithParamInterface<BadTextCase> {};

TEST_P(BadOverlayText, StopsTheDrawingThere) {
    const BadTextCase& c = GetParam();
    texts = c.texts;
    const DrawOutcome out = Draw(c.overlay);
    // The bad text is reported in badText, LastOverlay still records the overlay, labels drawn
    // before it remain, and no red pen shows the drawing stopped before the RH family.
    ASSERT_TRUE(out.badText);
    EXPECT_EQ(*out.badText, c.bad);
    EXPECT_EQ(chart.LastOverlay(), c.overlay);
    std::vector<std::string> all = canvas.Texts();
    EXPECT_EQ(std::vector<std::string>(all.begin() + 18, all.end()), c.drawnLabels);
    for (const CanvasCall& k : canvas.calls())
        EXPECT_FALSE(k.kind == Kind::SetPen && k.colour == colors::Red);
}

// A letter O in a number, a comma decimal, an empty field and 1e39, beyond float range, are all
// bad; a Process state's label is drawn only if its own texts parsed.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadOverlayText,
    ::testing::Values(
        BadTextCase{Overlay::Process, {"20", "0.0070", "25", "abc"}, "abc", {"State 1"}},
        BadTextCase{Overlay::Process, {"2O", "0.0070", "25", "0.0100"}, "2O", {}},
        BadTextCase{Overlay::Process, {"20", "0,007", "25", "0.0100"}, "0,007", {}},
        BadTextCase{Overlay::Pad, {"", "", "", "0.0100"}, "", {"Outdoor"}},
        BadTextCase{Overlay::Vpd, {"", "", "1e39", "0.01"}, "1e39", {"Air"}}));

// Pressures down to where the humidity ratio of saturated air has no value, and
// extreme states: the drawing keeps every coordinate finite and bounded.
TEST_F(Chart, ExtremePressuresAndStatesDrawSafely) {
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    // 31.2, 31.1981 and 31.0 lie around the saturation pressure of water at 70 degC, below which
    // saturated air has no humidity ratio; 1, 10000 and NaN are far or invalid pressures.
    for (float patm : {31.2f, 31.1981f, 31.0f, 20.0f, 1.0f, 10000.0f, NAN}) {
        for (float tdb : {-40.0f, 20.0f, 70.0f}) {
            for (float rh : {0.001f, 50.0f, 100.0f}) {
                s = StartState();
                s.Patm = patm;
                s.Tdb = tdb;
                s.RH = rh;
                // CompleteFromTdbRH fills in the rest of the state; BuildTables then rebuilds the
                // tables before any draw.
                CompleteFromTdbRH(s);
                BuildTables();
                for (int zoom : {5, 60}) {
                    SetHalfWidth(zoom);
                    for (Overlay overlay :
                         {Overlay::State, Overlay::Process, Overlay::Pad, Overlay::Vpd}) {
                        texts = {"1e30", "1e-30", "-1e30", "3.4e38"};
                        Draw(overlay);
                        EXPECT_FALSE(canvas.calls().empty());
                        for (const CanvasCall& c : canvas.calls())
                            for (int x : c.v)
                                ASSERT_LE(std::abs(x), kFarPixel + 25) << c.ToString();
                    }
                }
            }
        }
    }
}

TEST_F(Chart, TitleFollowsPressure) {
    s.Patm = 84.5f;
    Draw(Overlay::State);
    EXPECT_EQ(canvas.Texts()[0], "Patm : 84.5  kPa");
    s.Patm = 100.0f;
    Draw(Overlay::State);
    // The title drops trailing zeros, so 100.0 shows as 100.
    EXPECT_EQ(canvas.Texts()[0], "Patm : 100  kPa");
}

}  // namespace
