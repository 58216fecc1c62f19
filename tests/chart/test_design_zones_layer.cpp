/*
 * Tests of the design-zone drawing. Each zone is a name, a colour and limits on state properties.
 * ZoneOutline turns the limits into a state-plane outline, and ZonePixels maps that outline
 * through a chart mapping. DrawDesignZones first fills every zone in a light tint and then
 * outlines each one in its own colour. The legend lists only the zones inside the view. The layer
 * puts all of this beneath the chart's own texts once it is given the zones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "chart/chart_model.h"
#include "chart/design_zones_layer.h"
#include "chart/recording_canvas.h"

namespace {

// Marks an open bound: that side of the limit is left unset.
constexpr std::optional<float> kNone = std::nullopt;

// Sets one limit on property p, plus a dry-bulb range when tdb is given; every other limit stays
// empty.
DesignZone Zone(std::string name, std::uint32_t colour, ZoneProperty p, ZoneLimit l,
                std::optional<ZoneLimit> tdb = std::nullopt) {
    DesignZone z{std::move(name), colour, {}};
    z.limits[p] = l;
    if (tdb) z.limits[ZoneProperty::Tdb] = *tdb;
    return z;
}

class DesignZonesLayerTest : public ::testing::Test {
  protected:
    void Draw() {
        canvas.Reset();
        chart.Update(Overlay::State, StartState(), ChartOptions{});
        chart.Draw(StartState(), ChartOptions{}, OverlayTexts{}, canvas);
    }
    std::vector<const CanvasCall*> Polygons() const {
        std::vector<const CanvasCall*> out;
        for (const CanvasCall& c : canvas.calls())
            if (c.kind == CanvasCall::Kind::Polygon) out.push_back(&c);
        return out;
    }
    ChartModel chart;
    RecordingCanvas canvas;
    // The ripening room is RH 85 to 95 at 13 to 18 degC. The office is enthalpy up to 55 with no
    // lower bound, at 20 to 26 degC.
    std::vector<DesignZone> zones{
        Zone("Ripening room", 0xE07000, ZoneProperty::RH, {85.0f, 95.0f}, ZoneLimit{13.0f, 18.0f}),
        Zone("Office", 0x3366CC, ZoneProperty::H, {kNone, 55.0f}, ZoneLimit{20.0f, 26.0f}),
    };
};

}  // namespace

// Every fill first in the light tint, then every outline in the zone's colour, each polygon
// the core's outline through the mapping.
TEST_F(DesignZonesLayerTest, FillsThenOutlinesThroughTheMapping) {
    Draw();
    const ChartMapping m = chart.Mapping();
    // Drawing first fixes the mapping of the start view. Clearing afterwards leaves only the
    // zones' calls in the recording.
    canvas.Reset();
    DrawDesignZones(canvas, m, zones);
    const auto polygons = Polygons();
    // There are two zones, each drawn twice: polygons 0 and 1 are the fills, and 2 and 3 are the
    // outlines, in zone order.
    ASSERT_EQ(polygons.size(), 4u);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const auto pixels = ZonePixels(zones[i], m);
        ASSERT_EQ(pixels.size(), 1u);
        EXPECT_EQ(polygons[i]->points, pixels[0]);
        EXPECT_EQ(polygons[i + 2]->points, pixels[0]);
        // The first pixel is the first point of the state-plane outline over the dry-bulb range,
        // passed through the mapping.
        const ZonePolygon plane =
            ZoneOutline(zones[i].limits, m.Patm(), kTdbLow, kTdbHigh, kZoneOutlineStep)[0];
        EXPECT_EQ(pixels[0].front(), m.ToPixel(plane.front().tdb, plane.front().w));
        EXPECT_GT(pixels[0].size(), 20u);  // the curved edges are walked, not cut short
    }
    // the pen and fill before each polygon
    std::vector<std::string> settings;
    for (const CanvasCall& c : canvas.calls())
        if (c.kind == CanvasCall::Kind::SetPen || c.kind == CanvasCall::Kind::SetFill)
            settings.push_back(c.ToString());
    // Each fill sets its pen and fill to the tint, which is lighter in every channel than the zone
    // colour (0xE07000 is 224,112,0). The outlines then run unfilled with a width-2 pen in the
    // zone colour, and the sequence ends on a white fill.
    const std::vector<std::string> expected{"SetPen 250,231,213 1", "SetFill 250,231,213",
                                            "SetPen 221,230,247 1", "SetFill 221,230,247",
                                            "SetFill none",         "SetPen 224,112,0 2",
                                            "SetPen 51,102,204 2",  "SetFill 255,255,255"};
    EXPECT_EQ(settings, expected);

    // another view: other pixels, the same outline in the state plane
    chart.SetView(5, chart.View().ViewCentre);
    Draw();
    const ChartMapping zoomed = chart.Mapping();
    const auto near = ZonePixels(zones[0], zoomed);
    ASSERT_EQ(near.size(), 1u);
    // A half-width of 5 maps the same outline to different pixels.
    EXPECT_NE(near[0], ZonePixels(zones[0], m)[0]);
}

TEST_F(DesignZonesLayerTest, LegendNamesTheZonesInView) {
    Draw();
    const ChartMapping m = chart.Mapping();
    // 65 to 70 degC lies right of the start view, so the kiln gets no row. The greenhouse zone has
    // a VPD limit alone.
    zones.push_back(
        Zone("Kiln", 0x800000, ZoneProperty::RH, {kNone, 20.0f}, ZoneLimit{65.0f, 70.0f}));
    zones.push_back(Zone("A greenhouse by day, in summer, for tomatoes", 0x2E8B57,
                         ZoneProperty::VPD, {0.8f, 1.2f}));
    std::vector<LegendEntry> rows;
    DesignZonesLegend(rows, m, zones);
    std::vector<std::string> names;
    for (const LegendEntry& e : rows) names.push_back(e.name);
    // the kiln lies right of the view at the start; the long name is cut to the legend's box
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Ripening room");
    EXPECT_EQ(names[1], "Office");
    EXPECT_LT(names[2].size(), std::string("A greenhouse by day, in summer, for tomatoes").size());
    EXPECT_EQ(names[2].substr(names[2].size() - 3), "...");
    // 0x3366CC is 51,102,204.
    EXPECT_EQ(rows[1].colour, (Rgb{51, 102, 204}));
}

TEST_F(DesignZonesLayerTest, OnTheChartBeneathTheCurvesAndInItsLegend) {
    auto layer = std::make_shared<DesignZonesLayer>();
    chart.AddLayer(LayerPlace::Underlay, layer);
    Draw();
    // Before Show nothing of the zones is drawn: there is either no polygon at all or no Office
    // text.
    EXPECT_TRUE(Polygons().empty() ||
                std::none_of(canvas.calls().begin(), canvas.calls().end(),
                             [](const CanvasCall& c) { return c.text == "Office"; }));
    layer->Show(&zones);
    Draw();
    const auto& calls = canvas.calls();
    const auto first = std::find_if(calls.begin(), calls.end(), [](const CanvasCall& c) {
        return c.kind == CanvasCall::Kind::Polygon;
    });
    // The chart's first text marks where its own drawing begins, and the zones' first polygon must
    // come before it.
    const auto frame = std::find_if(calls.begin(), calls.end(), [](const CanvasCall& c) {
        return c.kind == CanvasCall::Kind::TextOut;
    });
    ASSERT_NE(first, calls.end());
    EXPECT_LT(first - calls.begin(), frame - calls.begin());  // before the chart's texts
    const auto named = [&](const std::string& name) {
        return std::any_of(calls.begin(), calls.end(), [&](const CanvasCall& c) {
            return c.kind == CanvasCall::Kind::TextOut && c.text == name;
        });
    };
    // Both zones in view have their names drawn as texts.
    EXPECT_TRUE(named("Ripening room"));
    EXPECT_TRUE(named("Office"));
}
