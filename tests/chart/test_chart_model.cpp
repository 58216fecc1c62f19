/*
 * Tests of the chart model on the fixture's start state: the mapping between dry bulb, humidity
 * ratio and pixels, both ways; the table rebuild and the clamping of the view; and the layers
 * drawn beneath and above the curves. Each drawing is an Update and then a Draw onto a recording
 * canvas, whose calls read back as text lines. The marker layer draws a red square and its name at
 * one fixed state point and keeps the view it was given, so both its place in the recording and
 * the mapping it saw can be checked.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "core/psy_property.h"

namespace {

using Model = ChartFixture;

// The start view spans 10 to 30 degC across the frame. Its top is the saturation humidity ratio of
// table column 70, which is 30 degC because column j stands for j - 40 degC.
TEST_F(Model, MappingBothWaysAtStart) {
    Draw();
    const ChartMapping m = chart.Mapping();
    EXPECT_EQ(m.ToPixel(s.Tdb, s.AH), (PixelPoint{275, 351}));
    EXPECT_EQ(m.X(10.0), 0);
    EXPECT_EQ(m.X(30.0), kChartRight);
    EXPECT_EQ(m.Y(0.0), kChartBottom);
    EXPECT_EQ(m.Y(t.sat(70)), 0);
    EXPECT_EQ(m.LeftTdb(), 10.0);
    EXPECT_EQ(m.RightTdb(), 30.0);
    EXPECT_FLOAT_EQ(static_cast<float>(m.TopAH()), t.sat(70));
    EXPECT_EQ(m.Patm(), s.Patm);
    // back from a pixel: within one pixel of the state that gave it
    for (int x : {0, 1, 137, 275, 549, 550})
        for (int y : {0, 100, 351, 479, 480}) {
            // Going from pixel to state and back may drift by one pixel from rounding, on the edge
            // pixels as well as the inner ones.
            const PixelPoint p = m.ToPixel(m.TdbAt(x), m.AHAt(y));
            EXPECT_NEAR(p.x, x, 1) << x << "," << y;
            EXPECT_NEAR(p.y, y, 1) << x << "," << y;
        }
    // the pointer reads the state through the same mapping
    const AirState under = chart.PointAt(s, 137, 200);
    // PointAt reads the dry bulb at column 137 through the same TdbAt that the mapping uses.
    EXPECT_FLOAT_EQ(under.Tdb, static_cast<float>(m.TdbAt(137)));
}

// No drawing has set the scales yet. Even pixels a million out must still map to finite values,
// and the view keeps its start half-width.
TEST(ModelMapping, FiniteBeforeTheFirstDrawing) {
    const ChartModel chart;
    const ChartMapping m = chart.Mapping();
    for (int p : {-1000000, 0, 275, 1000000}) {
        EXPECT_TRUE(std::isfinite(m.TdbAt(p)));
        EXPECT_TRUE(std::isfinite(m.AHAt(p)));
    }
    EXPECT_EQ(chart.View().ZoomHalfWidth, kStartHalfWidth);
}

// Column 60 is 20 degC, and at 80 kPa saturated air has a larger humidity ratio. SetView clamps
// the half-width into the model's range: 100 gives kMaxHalfWidth and -3 gives kMinHalfWidth.
TEST_F(Model, SetPressureRebuildsTheTables) {
    const float sat20 = t.sat(60);
    chart.SetPressure(80.0f);
    EXPECT_GT(t.sat(60), sat20);  // thinner air holds more water per kg
    EXPECT_EQ(chart.Patm(), 80.0f);
    chart.SetView(100, 0);
    EXPECT_EQ(v.ZoomHalfWidth, kMaxHalfWidth);
    chart.SetView(-3, 0);
    EXPECT_EQ(v.ZoomHalfWidth, kMinHalfWidth);
}

// A layer that writes a named marker, with the mapping it was given.
class MarkLayer : public ChartLayer {
  public:
    explicit MarkLayer(std::string name) : name_(std::move(name)) {}
    // Makes three calls at the pixel of 25 degC and 0.01: fill colour, a 4-pixel square, then the
    // name. The order test expects exactly these calls.
    void Draw(Canvas& c, const ChartMapping& m) const override {
        seen = m.View();
        const PixelPoint p = m.ToPixel(25.0, 0.01);
        c.SetFill(colors::Red);
        c.FillRect(p.x, p.y, p.x + 4, p.y + 4);
        c.TextOut(p.x, p.y, name_);
    }
    mutable ChartView seen{};

  private:
    std::string name_;
};

// Returns the index of the call with this text in the recording, or -1 when there is none.
int IndexOfText(const RecordingCanvas& c, const std::string& text) {
    return c.FindText(text);
}

TEST_F(Model, LayersDrawnAtTheirPlacesInOrder) {
    auto under1 = std::make_shared<MarkLayer>("under 1");
    auto under2 = std::make_shared<MarkLayer>("under 2");
    auto over = std::make_shared<MarkLayer>("over");
    // The overlay is added first, yet it must still follow the curves. The underlays draw in the
    // order they were added, right after Clear.
    chart.AddLayer(LayerPlace::Overlay, over);
    chart.AddLayer(LayerPlace::Underlay, under1);
    chart.AddLayer(LayerPlace::Underlay, under2);
    Draw();

    const std::vector<std::string> lines = canvas.Lines();
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Clear");
    const PixelPoint p = chart.Mapping().ToPixel(25.0, 0.01);
    const std::string fill = "FillRect " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                             std::to_string(p.x + 4) + " " + std::to_string(p.y + 4);
    // both underlays first, then the white fill again, then the chart's title
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 8),
              (std::vector<std::string>{
                  "SetFill 255,0,0", fill,
                  "TextOut " + std::to_string(p.x) + " " + std::to_string(p.y) + " under 1",
                  "SetFill 255,0,0", fill,
                  "TextOut " + std::to_string(p.x) + " " + std::to_string(p.y) + " under 2",
                  "SetFill 255,255,255"}));
    // The two underlay names come first among the texts, so the title is the third text.
    EXPECT_EQ(canvas.Texts()[2], "Patm : 101.325  kPa");
    // the overlay layer after the last curve ("T" of the temperature lines)
    EXPECT_GT(IndexOfText(canvas, "over"), IndexOfText(canvas, "T"));
    EXPECT_EQ(lines.back(), "SetFill 255,255,255");
    // each layer saw the view of this drawing
    EXPECT_EQ(over->seen.ViewLeft, v.ViewLeft);
    EXPECT_EQ(under1->seen.XScale, v.XScale);

    // Layers are removed by raw pointer. With under 1 gone, under 2's text is call 3: Clear,
    // SetFill, FillRect, TextOut.
    chart.RemoveLayer(under1.get());
    chart.RemoveLayer(over.get());
    Draw();
    EXPECT_EQ(IndexOfText(canvas, "under 1"), -1);
    EXPECT_EQ(IndexOfText(canvas, "over"), -1);
    EXPECT_EQ(IndexOfText(canvas, "under 2"), 3);
}

TEST_F(Model, NoLayersLeaveTheDrawingAsItWas) {
    Draw();
    const std::vector<std::string> plain = canvas.Lines();
    auto layer = std::make_shared<MarkLayer>("x");
    chart.AddLayer(LayerPlace::Overlay, layer);
    chart.RemoveLayer(layer.get());
    // Adding and then removing a layer, and adding a null one, must leave the calls exactly as in
    // the plain drawing.
    chart.AddLayer(LayerPlace::Underlay, nullptr);  // ignored
    Draw();
    EXPECT_EQ(canvas.Lines(), plain);
}

TEST_F(Model, StoppedDrawingSkipsTheOverlayLayers) {
    chart.AddLayer(LayerPlace::Underlay, std::make_shared<MarkLayer>("under"));
    chart.AddLayer(LayerPlace::Overlay, std::make_shared<MarkLayer>("over"));
    texts = {"abc", "0.01", "20", "0.01"};
    // "abc" in the first text is not a number. The drawing stops with badText after the underlays
    // and before the overlays, yet the overlay kind is still recorded.
    const DrawOutcome out = Draw(Overlay::Process);
    ASSERT_TRUE(out.badText);
    EXPECT_GE(IndexOfText(canvas, "under"), 0);
    EXPECT_EQ(IndexOfText(canvas, "over"), -1);
    EXPECT_EQ(chart.LastOverlay(), Overlay::Process);
}

// Drawing changes nothing: after one Update, two drawings of every overlay, with every family
// and a layer, give the same calls.
TEST_F(Model, DrawingTwiceGivesTheSameCalls) {
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    chart.AddLayer(LayerPlace::Overlay, std::make_shared<MarkLayer>("over"));
    texts = {"25", "0.0100", "18", "0.0120"};
    for (Overlay overlay : {Overlay::State, Overlay::Process, Overlay::Pad, Overlay::Vpd}) {
        // There is one Update per overlay, then two drawings onto fresh canvases; any change a
        // drawing made to the model would show up as a difference.
        chart.Update(overlay, s, o);
        RecordingCanvas first, second;
        const DrawOutcome a = chart.Draw(s, o, texts, first);
        const DrawOutcome b = chart.Draw(s, o, texts, second);
        EXPECT_FALSE(a.badText || b.badText);
        EXPECT_GE(IndexOfText(first, "over"), 0) << static_cast<int>(overlay);
        EXPECT_EQ(first.Lines(), second.Lines()) << static_cast<int>(overlay);
    }
}

TEST(RecordingCanvasCalls, ShapesAndFillsAsText) {
    RecordingCanvas c;
    // No fill reads as "none", colours as r,g,b, and polygon points as flat coordinates.
    c.SetFill(std::nullopt);
    c.Polygon({{0, 0}, {10, 0}, {5, 5}});
    c.SetFill(colors::Teal);
    c.FillRect(1, 2, 3, 4);
    EXPECT_EQ(c.Lines(), (std::vector<std::string>{"SetFill none", "Polygon 0 0 10 0 5 5",
                                                   "SetFill 0,128,128", "FillRect 1 2 3 4"}));
}

}  // namespace
