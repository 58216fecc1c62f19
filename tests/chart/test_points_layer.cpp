#include <gtest/gtest.h>

#include <memory>

#include "chart/chart_model.h"
#include "chart/points_layer.h"
#include "chart/recording_canvas.h"

namespace {

PointsDocument Example() {
    PointsDocument d;
    EXPECT_EQ(AddPoint(d, "Outdoor", {Property::Tdb, 28, Property::RH, 50}), "");
    EXPECT_EQ(AddPoint(d, "Return", {Property::Tdb, 22, Property::RH, 50}), "");
    DocProcess mix;
    mix.kind = ProcessKind::Mixing;
    mix.from = "Outdoor";
    mix.second = "Return";
    mix.to = "Mixed";
    mix.secondFlow = {false, 3.0f};
    EXPECT_EQ(AddProcess(d, mix), "");
    return d;
}

class PointsLayerTest : public ::testing::Test {
  protected:
    void Draw() {
        canvas.Reset();
        chart.Update(Overlay::State, StartState(), ChartOptions{});
        chart.Draw(StartState(), ChartOptions{}, OverlayTexts{}, canvas);
    }
    ChartModel chart;
    RecordingCanvas canvas;
    PointsDocument doc = Example();
};

}  // namespace

TEST_F(PointsLayerTest, MarkersNamesAndLinesOverTheCurves) {
    auto layer = std::make_shared<PointsLayer>();
    chart.AddLayer(LayerPlace::Overlay, layer);
    Draw();
    const std::vector<std::string> plain = canvas.Lines();
    layer->Show(&doc);
    Draw();
    const std::vector<std::string> lines = canvas.Lines();
    ASSERT_GT(lines.size(), plain.size());
    // Everything of the chart first, unchanged; the layer after it.
    const auto start = std::find(lines.begin(), lines.end(), "SetPen 230,120,0 2");
    ASSERT_NE(start, lines.end());
    const std::size_t before = static_cast<std::size_t>(start - lines.begin());
    ASSERT_LE(before, plain.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), start),
              std::vector<std::string>(plain.begin(), plain.begin() + before));
    const std::vector<std::string> mine(start, lines.end());

    const ChartMapping m = chart.Mapping();
    auto at = [&](std::string_view name) {
        const AirState& s = doc.points[FindPoint(doc, name)].state;
        return m.ToPixel(s.Tdb, s.AH);
    };
    const PixelPoint out = at("Outdoor"), ret = at("Return"), mixed = at("Mixed");
    auto has = [&](const std::string& l) {
        return std::find(mine.begin(), mine.end(), l) != mine.end();
    };
    auto xy = [](PixelPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    EXPECT_EQ(mine.front(), "SetPen 230,120,0 2");
    EXPECT_TRUE(has("MoveTo " + xy(out)));
    EXPECT_TRUE(has("MoveTo " + xy(ret)));
    EXPECT_EQ(std::count(mine.begin(), mine.end(), "LineTo " + xy(mixed)), 2);
    EXPECT_TRUE(has("SetPen 128,0,128 2"));
    for (const char* name : {"Outdoor", "Return", "Mixed"}) {
        const PixelPoint p = at(name);
        EXPECT_TRUE(has("Ellipse " + std::to_string(p.x - 4) + " " + std::to_string(p.y - 4) + " " +
                        std::to_string(p.x + 5) + " " + std::to_string(p.y + 5)));
        EXPECT_TRUE(has("TextOut " + std::to_string(p.x + 7) + " " + std::to_string(p.y - 16) +
                        " " + name));
    }
    // The mixed point lies between the streams on the chart.
    EXPECT_GT(mixed.x, ret.x);
    EXPECT_LT(mixed.x, out.x);

    layer->Show(nullptr);
    Draw();
    EXPECT_EQ(canvas.Lines(), plain);
}

TEST_F(PointsLayerTest, HoverFindsTheNearestMarker) {
    Draw();
    const ChartMapping m = chart.Mapping();
    const AirState& s = doc.points[1].state;
    const PixelPoint p = m.ToPixel(s.Tdb, s.AH);
    EXPECT_EQ(PointUnderPixel(doc, m, p.x, p.y), 1);
    EXPECT_EQ(PointUnderPixel(doc, m, p.x + 3, p.y - 3), 1);
    EXPECT_EQ(PointUnderPixel(doc, m, p.x + 30, p.y), -1);
    EXPECT_EQ(PointUnderPixel(PointsDocument{}, m, p.x, p.y), -1);
}
