#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "chart/chart_model.h"
#include "chart/comfort_layer.h"
#include "chart/recording_canvas.h"

namespace {

class ComfortLayerTest : public ::testing::Test {
  protected:
    void Draw() {
        canvas.Reset();
        chart.Update(Overlay::State, state, ChartOptions{});
        chart.Draw(state, ChartOptions{}, OverlayTexts{}, canvas);
    }
    // The calls of the first polygon drawn filled, with the fill and pen set before it.
    const CanvasCall* FilledPolygon(Rgb* fill, Rgb* pen) const {
        std::optional<Rgb> lastFill, lastPen;
        for (const CanvasCall& c : canvas.calls()) {
            if (c.kind == CanvasCall::Kind::SetFill)
                lastFill = c.noFill ? std::nullopt : std::optional<Rgb>(c.colour);
            if (c.kind == CanvasCall::Kind::SetPen) lastPen = c.colour;
            if (c.kind == CanvasCall::Kind::Polygon && lastFill && lastPen) {
                *fill = *lastFill;
                *pen = *lastPen;
                return &c;
            }
        }
        return nullptr;
    }

    AirState state = [] {
        AirState s = StartState();
        SetTdb(s, 24.0f);
        return s;
    }();
    ChartModel chart{state.Patm};
    RecordingCanvas canvas;
};

}  // namespace

// The zone is one closed polygon, shaded in the season's fill and outlined in its edge colour,
// beneath the chart's frame and curves, each corner the mapping's pixel of the region's
// outline; it shows in the legend; hidden it draws nothing.
TEST_F(ComfortLayerTest, ShadedPolygonBeneathTheCurves) {
    auto layer = std::make_shared<ComfortLayer>();
    chart.AddLayer(LayerPlace::Underlay, layer);
    Draw();
    const std::vector<std::string> plain = canvas.Lines();
    Rgb fill{}, pen{};
    EXPECT_EQ(FilledPolygon(&fill, &pen), nullptr);

    for (ComfortSeason season : {ComfortSeason::Summer, ComfortSeason::Winter}) {
        ComfortSetup setup;
        setup.shown = true;
        setup.season = season;
        layer->Show(setup);
        Draw();
        const CanvasCall* polygon = FilledPolygon(&fill, &pen);
        ASSERT_NE(polygon, nullptr);
        const bool summer = season == ComfortSeason::Summer;
        EXPECT_EQ(fill, summer ? comfort_colours::SummerFill : comfort_colours::WinterFill);
        EXPECT_EQ(pen, summer ? comfort_colours::SummerEdge : comfort_colours::WinterEdge);

        // every corner from the outline through the mapping of this drawing
        const ChartMapping m = chart.Mapping();
        const auto zone = ComfortZone(setup.Conditions(), state.Patm);
        ASSERT_TRUE(zone.ok());
        std::vector<PixelPoint> expected;
        for (const ComfortZonePoint& p : zone.value()) {
            const PixelPoint at = m.ToPixel(p.tdb, p.w);
            if (expected.empty() || !(expected.back() == at)) expected.push_back(at);
        }
        EXPECT_EQ(polygon->points, expected);
        ASSERT_GT(polygon->points.size(), 20u);
        // closed on dry air: it starts and ends on the chart's bottom edge, encloses an area
        EXPECT_EQ(polygon->points.front().y, kChartBottom);
        EXPECT_EQ(polygon->points.back().y, kChartBottom);
        EXPECT_GT(polygon->points.front().x, polygon->points.back().x);
        long twiceArea = 0;
        const auto& pts = polygon->points;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const PixelPoint a = pts[i], b = pts[(i + 1) % pts.size()];
            twiceArea += static_cast<long>(a.x) * b.y - static_cast<long>(b.x) * a.y;
        }
        EXPECT_GT(std::labs(twiceArea), 2 * 2000);

        // beneath the frame: drawn before the chart's own first line to the bottom edge
        const std::vector<std::string> lines = canvas.Lines();
        const auto polygonAt = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("Polygon", 0) == 0;
        });
        const auto frame =
            std::search(lines.begin(), lines.end(), plain.begin() + 1, plain.begin() + 4);
        EXPECT_LT(polygonAt - lines.begin(), frame - lines.begin());

        std::vector<LegendEntry> rows;
        layer->Legend(rows, m);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, "Comfort");
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "TextOut 36 " + std::to_string(kLegendTop + 4) + " Comfort"),
                  lines.end());
    }

    layer->Hide();
    Draw();
    EXPECT_EQ(canvas.Lines(), plain);
}

// A zone no air of the model's range gives draws nothing and has no legend row.
TEST_F(ComfortLayerTest, NothingForConditionsWithoutAZone) {
    auto layer = std::make_shared<ComfortLayer>();
    chart.AddLayer(LayerPlace::Underlay, layer);
    Draw();
    const std::vector<std::string> plain = canvas.Lines();
    ComfortSetup setup;
    setup.met = 4.0;
    setup.cloSummer = 2.0;
    layer->Show(setup);
    Draw();
    EXPECT_EQ(canvas.Lines(), plain);
    std::vector<LegendEntry> rows;
    layer->Legend(rows, chart.Mapping());
    EXPECT_TRUE(rows.empty());
}
