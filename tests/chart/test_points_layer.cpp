/*
 * Tests the points layer, which draws a document of named air states and processes over the chart
 * after everything the chart itself draws. Example builds two points and a mixing process into
 * Mixed; AddPoint and AddProcess return an empty string on success. The fixture redraws with the
 * start state into a RecordingCanvas, and the tests compare its call log: marker and line pixels
 * against ChartMapping, label boxes against the picture bounds and each other, colours against
 * each other and the legend. Show with a document turns the layer on and Show(nullptr) turns it
 * off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "chart/chart_model.h"
#include "chart/points_layer.h"
#include "chart/readings_layer.h"
#include "chart/recording_canvas.h"

namespace {

PointsDocument Example() {
    PointsDocument d;
    // An empty string means accepted; any other returned text fails the check and is printed.
    EXPECT_EQ(AddPoint(d, "Outdoor", {Property::Tdb, 28, Property::RH, 50}), "");
    EXPECT_EQ(AddPoint(d, "Return", {Property::Tdb, 22, Property::RH, 50}), "");
    DocProcess mix;
    mix.kind = ProcessKind::Mixing;
    mix.from = "Outdoor";
    mix.second = "Return";
    mix.to = "Mixed";
    // The second stream's flow; the first test only requires the mixed point to fall between the
    // two streams on the chart.
    mix.secondFlow = {false, 3.0f};
    EXPECT_EQ(AddProcess(d, mix), "");
    return d;
}

class PointsLayerTest : public ::testing::Test {
  protected:
    // Reset clears the log so Lines shows only this drawing; Update comes before Draw as
    // everywhere else in these tests.
    void Draw() {
        canvas.Reset();
        chart.Update(Overlay::State, StartState(), ChartOptions{});
        chart.Draw(StartState(), ChartOptions{}, OverlayTexts{}, canvas);
    }
    ChartModel chart;
    RecordingCanvas canvas;
    // Built for each test by Example; Show is given its address, so it lives as long as the
    // fixture.
    PointsDocument doc = Example();
};

}  // namespace

TEST_F(PointsLayerTest, MarkersNamesAndLinesOverTheCurves) {
    auto layer = std::make_shared<PointsLayer>();
    chart.AddLayer(LayerPlace::Overlay, layer);
    Draw();
    // Drawn with the layer added but nothing shown: the baseline every later drawing is compared
    // with.
    const std::vector<std::string> plain = canvas.Lines();
    layer->Show(&doc);
    Draw();
    const std::vector<std::string> lines = canvas.Lines();
    ASSERT_GT(lines.size(), plain.size());
    // Everything of the chart first, unchanged; the layer after it.
    const auto start = std::find(lines.begin(), lines.end(), "SetPen 230,120,0 2");
    ASSERT_NE(start, lines.end());
    // before must not exceed the baseline's size, or the prefix comparison would read past plain.
    const std::size_t before = static_cast<std::size_t>(start - lines.begin());
    ASSERT_LE(before, plain.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), start),
              std::vector<std::string>(plain.begin(), plain.begin() + before));
    const std::vector<std::string> mine(start, lines.end());

    const ChartMapping m = chart.Mapping();
    // Pixels come from the chart's own mapping of Tdb and AH, the conversion the layer's drawing
    // must agree with.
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
    // Two process lines end at Mixed, one from each stream.
    EXPECT_EQ(std::count(mine.begin(), mine.end(), "LineTo " + xy(mixed)), 2);
    EXPECT_TRUE(has("SetPen 128,0,128 2"));
    for (const char* name : {"Outdoor", "Return", "Mixed"}) {
        const PixelPoint p = at(name);
        // Point markers span 4 pixels left and above to 5 right and below the point's pixel.
        EXPECT_TRUE(has("Ellipse " + std::to_string(p.x - 4) + " " + std::to_string(p.y - 4) + " " +
                        std::to_string(p.x + 5) + " " + std::to_string(p.y + 5)));
        // the name beside its marker: right above it unless that place is taken
        const auto text = std::find_if(canvas.calls().begin(), canvas.calls().end(),
                                       [&](auto& c) { return c.text == name; });
        ASSERT_NE(text, canvas.calls().end()) << name;
        // The label centre may lie up to 8 plus the label width sideways and 20 pixels vertically
        // from the marker, which allows any side the layer may choose.
        EXPECT_LE(std::abs(text->v[0] + LabelWidth(name) / 2 - p.x), 8 + LabelWidth(name)) << name;
        EXPECT_LE(std::abs(text->v[1] + kLabelHeight / 2 - p.y), 20) << name;
    }
    // Outdoor has room, so its name sits at the default place, 7 right of and 16 above its marker.
    EXPECT_TRUE(has("TextOut " + std::to_string(out.x + 7) + " " + std::to_string(out.y - 16) +
                    " Outdoor"));
    // The mixed point lies between the streams on the chart.
    EXPECT_GT(mixed.x, ret.x);
    EXPECT_LT(mixed.x, out.x);

    layer->Show(nullptr);
    Draw();
    // Hiding the document restores the baseline exactly.
    EXPECT_EQ(canvas.Lines(), plain);
}

TEST_F(PointsLayerTest, HoverFindsTheNearestMarker) {
    Draw();
    const ChartMapping m = chart.Mapping();
    const AirState& s = doc.points[1].state;
    const PixelPoint p = m.ToPixel(s.Tdb, s.AH);
    // PointUnderPixel gives the index of a point near the pixel and -1 otherwise: 3 pixels off on
    // each axis still hits, 30 does not, and an empty document never hits.
    EXPECT_EQ(PointUnderPixel(doc, m, p.x, p.y), 1);
    EXPECT_EQ(PointUnderPixel(doc, m, p.x + 3, p.y - 3), 1);
    EXPECT_EQ(PointUnderPixel(doc, m, p.x + 30, p.y), -1);
    EXPECT_EQ(PointUnderPixel(PointsDocument{}, m, p.x, p.y), -1);
}

namespace {

// Box of one drawn name, from its TextOut position and the label size the layer uses.
struct LabelBox {
    std::string text;
    int left, top, right, bottom;
};

std::vector<LabelBox> LabelBoxes(const RecordingCanvas& canvas, const PointsDocument& d) {
    std::vector<LabelBox> boxes;
    // Only TextOut calls whose text names a point count, so chart and legend texts are skipped.
    for (const CanvasCall& c : canvas.calls())
        if (c.kind == CanvasCall::Kind::TextOut && FindPoint(d, c.text) >= 0)
            boxes.push_back(
                {c.text, c.v[0], c.v[1], c.v[0] + LabelWidth(c.text), c.v[1] + kLabelHeight});
    return boxes;
}

PointsDocument PointsAt(const std::vector<std::pair<std::string, PointInput>>& points) {
    PointsDocument d;
    // Each point must be accepted; a rejection fails with the point's name.
    for (const auto& [name, in] : points) EXPECT_EQ(AddPoint(d, name, in), "") << name;
    return d;
}

PointInput TdbRH(float t, float rh) {
    return {Property::Tdb, t, Property::RH, rh};
}

}  // namespace

// Names stay inside the picture and clear of each other: beside the marker where there is
// room, on another side near an edge, thinned where points crowd.
TEST_F(PointsLayerTest, NamesStayInsideThePictureAndApart) {
    auto layer = std::make_shared<PointsLayer>();
    chart.AddLayer(LayerPlace::Overlay, layer);
    // In the out of view case only Near is labelled, since Far at 50 degC lies outside the 10..30
    // degC start view.
    const struct {
        const char* what;
        PointsDocument doc;
        std::size_t labelled;  // names drawn
    } cases[] = {
        {"at the right edge", PointsAt({{"Dry air outdoors", TdbRH(29.9f, 20)}}), 1},
        {"at the top right corner", PointsAt({{"Nearly saturated", TdbRH(29.9f, 99)}}), 1},
        {"at the left edge", PointsAt({{"Cold", TdbRH(10.05f, 60)}}), 1},
        {"neighbours",
         PointsAt({{"Supply", TdbRH(20, 50)},
                   {"Return", TdbRH(20.2f, 50)},
                   {"Room", TdbRH(20, 52)},
                   {"Mixed", TdbRH(20.2f, 52)}}),
         4},
        {"eight at one place",
         PointsAt({{"A1", TdbRH(20, 50)},
                   {"A2", TdbRH(20, 50)},
                   {"A3", TdbRH(20, 50)},
                   {"A4", TdbRH(20, 50)},
                   {"A5", TdbRH(20, 50)},
                   {"A6", TdbRH(20, 50)},
                   {"A7", TdbRH(20, 50)},
                   {"A8", TdbRH(20, 50)}}),
         4},  // one at each corner of the marker, the rest thinned
        {"out of view", PointsAt({{"Far", TdbRH(50, 10)}, {"Near", TdbRH(20, 50)}}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layer->Show(&c.doc);
        Draw();
        const std::vector<LabelBox> boxes = LabelBoxes(canvas, c.doc);
        EXPECT_EQ(boxes.size(), c.labelled);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const LabelBox& b = boxes[i];
            EXPECT_GE(b.left, 0) << b.text;
            EXPECT_GE(b.top, 0) << b.text;
            EXPECT_LE(b.right, kPictureWidth) << b.text;
            EXPECT_LE(b.bottom, kPictureHeight) << b.text;
            for (std::size_t k = 0; k < i; ++k) {
                const LabelBox& o = boxes[k];
                // Half-open overlap test: boxes that only touch along an edge do not count as
                // overlapping.
                EXPECT_FALSE(b.left < o.right && o.left < b.right && b.top < o.bottom &&
                             o.top < b.bottom)
                    << b.text << " over " << o.text;
            }
        }
    }
    layer->Show(nullptr);
}

// Every colour on the chart is its own: the curves', the state's and each layer's; the layers'
// are named in a legend drawn over everything while they show something.
TEST_F(PointsLayerTest, LayerColoursAreDistinctAndNamedInTheLegend) {
    const struct {
        const char* name;
        Rgb colour;
    } colours[] = {
        {"T and frame", colors::Black},
        {"RH", colors::Red},
        {"AH", colors::Green},
        {"H", colors::Teal},
        {"SV", colors::Silver},
        {"Pw", colors::Gray},
        {"state", colors::Blue},
        {"points", points_colours::Point},
        {"processes", points_colours::Process},
        {"readings", kReadingDotColour},
        {"zone", kZoneColour},
    };
    for (std::size_t i = 0; i < std::size(colours); ++i)
        for (std::size_t k = 0; k < i; ++k) {
            const Rgb a = colours[i].colour, b = colours[k].colour;
            // Sum of the absolute channel differences; every pair of the eleven colours must
            // differ by at least 100.
            const int apart = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            EXPECT_GE(apart, 100) << colours[i].name << " and " << colours[k].name;
        }

    auto layer = std::make_shared<PointsLayer>();
    chart.AddLayer(LayerPlace::Overlay, layer);
    Draw();
    // FindText returns -1 when the text is absent.
    EXPECT_EQ(canvas.FindText("Points"), -1);  // nothing shown: no legend
    const PointsDocument points = PointsAt({{"Only", TdbRH(20, 50)}});
    const struct {
        const PointsDocument* doc;
        std::vector<std::string> rows;
    } cases[] = {{&doc, {"Points", "Processes"}}, {&points, {"Points"}}};
    for (const auto& c : cases) {
        layer->Show(c.doc);
        Draw();
        // The legend box is the RoundRect whose top is kLegendTop; every TextOut from there on
        // must be a legend row.
        const auto legend = std::find_if(canvas.calls().begin(), canvas.calls().end(), [](auto& k) {
            return k.kind == CanvasCall::Kind::RoundRect && k.v[1] == kLegendTop;
        });
        ASSERT_NE(legend, canvas.calls().end());
        std::vector<std::string> texts;
        for (auto it = legend; it != canvas.calls().end(); ++it)
            if (it->kind == CanvasCall::Kind::TextOut) texts.push_back(it->text);
        EXPECT_EQ(texts, c.rows);  // the legend is the last thing drawn
    }
    // Hides the layer again after the cases.
    layer->Show(nullptr);
}
