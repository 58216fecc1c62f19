/*
 * Tests the chart's readings layer: binning readings into a density grid, drawing them as dots or
 * as a shaded raster, the legend rows, the zone outline, finding the reading under the pointer and
 * fitting a view to the readings. Spread makes seeded random readings, and CountInView counts what
 * BinReadings should find in view without using it. Most tests call Draw first and Reset the
 * recording canvas before the drawing under test, so only that drawing's calls are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "chart/readings_layer.h"
#include "chart_fixture.h"
#include "core/psy_property.h"

namespace {

// Readings spread over the whole chart and beyond the start view (10..30 degC).
Readings Spread(std::size_t n, unsigned seed) {
    // A fixed seed gives every run the same readings, so the counts the tests expect stay the
    // same.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> tdb(-40.0f, 70.0f), rh(0.0f, 100.0f);
    Readings r;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = tdb(rng);
        // The second argument is a vapour pressure: the saturation pressure at t scaled by a
        // random RH, so no reading lies above saturation.
        r.Add(t, PsyProperty(Pws_T, t) * rh(rng) / 100.0f);
    }
    r.hoursPerReading = 0.5;
    return r;
}

// Inside the view, told in air terms: Tdb between the edges, AH up to the top's saturation.
std::size_t CountInView(const Readings& r, const ChartView& v, const ChartTable& t) {
    std::size_t n = 0;
    // The view's edges are in chart x units, and subtracting 40 turns them into degC; ChartX(v,
    // 29.5 + 40) below uses the same offset.
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r.tdb[i] >= v.ViewLeft - 40 && r.tdb[i] <= v.ViewRight - 40 &&
            r.ah[i] <= t.sat(v.ViewRight))
            ++n;
    return n;
}

class ReadingsLayer : public ChartFixture {};

TEST_F(ReadingsLayer, DensityRasterSumsToTheReadingsInView) {
    const Readings r = Spread(20000, 7);
    // The same checks run at three half-widths, so binning is tested on a narrow, a middle and a
    // wide view.
    for (const int zoom : {10, 25, 60}) {
        SetHalfWidth(zoom);
        Draw();
        const DensityGrid g = BinReadings(r, v);
        const std::size_t expected = CountInView(r, v, t);
        // More readings in view than kDotLimit, so DrawReadings is expected to emit a raster
        // rather than dots.
        EXPECT_GT(expected, kDotLimit) << zoom;
        EXPECT_EQ(g.inView, expected) << zoom;
        // The cell counts must add up to the in-view total, so no reading in view is lost or
        // counted in two cells.
        EXPECT_EQ(std::accumulate(g.counts.begin(), g.counts.end(), std::size_t{0}), expected);

        canvas.Reset();
        DrawReadings(canvas, r, v);
        const auto raster = std::find_if(canvas.calls().begin(), canvas.calls().end(), [](auto& c) {
            return c.kind == CanvasCall::Kind::Raster;
        });
        ASSERT_NE(raster, canvas.calls().end());
        // The raster call's text is the same at all three zooms, so its grid does not change with
        // the half-width.
        EXPECT_EQ(raster->ToString(), "Raster 0 0 110 96 5");
        // A shaded cell for every cell that holds readings, and none elsewhere.
        for (std::size_t k = 0; k < g.counts.size(); ++k)
            EXPECT_EQ(g.counts[k] != 0, raster->cells[k] != 0) << k;
        // FindText gives -1 when the text is absent.
        EXPECT_NE(canvas.FindText("Hours per cell"), -1);
    }
}

TEST_F(ReadingsLayer, FewReadingsAreDots) {
    Draw();
    Readings r;
    r.Add(20.0f, s.Pw);  // the start state
    r.Add(5.0f, 0.5f);   // left of the view
    // 29.5 degC lies inside the view, so this reading and the first are drawn and the 5 degC one
    // is not, which leaves two ellipses.
    r.Add(29.5f, 2.0f);
    canvas.Reset();
    DrawReadings(canvas, r, v);
    std::vector<std::string> ellipses;
    for (const auto& c : canvas.calls())
        if (c.kind == CanvasCall::Kind::Ellipse) ellipses.push_back(c.ToString());
    // The second box is worked out from this reading's own pixel position, with 40 added to its
    // temperature as for view x.
    const int x = ChartX(v, 29.5 + 40);
    const int y = ChartY(v, r.ah[2]);
    // filled dots of 7 pixels across, seen at a glance
    EXPECT_EQ(ellipses, (std::vector<std::string>{
                            "Ellipse 272 348 279 355",
                            "Ellipse " + std::to_string(x - 3) + " " + std::to_string(y - 3) + " " +
                                std::to_string(x + 4) + " " + std::to_string(y + 4)}));
    // Only the first SetFill is checked.
    const auto fill = std::find_if(canvas.calls().begin(), canvas.calls().end(),
                                   [](auto& c) { return c.kind == CanvasCall::Kind::SetFill; });
    ASSERT_NE(fill, canvas.calls().end());
    EXPECT_EQ(fill->ToString(), "SetFill 20,40,160");
}

// The legend names what is drawn: dots (not the density raster, which has its own legend) and
// a zone with limits.
TEST_F(ReadingsLayer, LegendRowsFollowWhatIsDrawn) {
    Draw();
    Readings few;
    few.Add(20.0f, s.Pw);
    const Readings many = Spread(20000, 7);
    ZoneLimits zone;
    zone[ZoneProperty::RH] = {40.0f, 70.0f};
    const ZoneLimits none;
    const Readings empty;
    // A null zone pointer means no zone at all; an empty ZoneLimits means a zone with no limits
    // set, and it adds no Zone row either.
    const struct {
        const char* what;
        const Readings* readings;
        const ZoneLimits* zone;
        std::vector<std::string> rows;
    } cases[] = {
        {"dots", &few, nullptr, {"Readings"}},
        {"dots and zone", &few, &zone, {"Readings", "Zone"}},
        {"density and zone", &many, &zone, {"Zone"}},
        {"zone without limits", &few, &none, {"Readings"}},
        {"no readings in view", &empty, &none, {}},
    };
    for (const auto& c : cases) {
        std::vector<LegendEntry> rows;
        // ReadingsLegend is given the binned grid, so the empty readings reach it as a grid with
        // nothing in view and produce no rows.
        ReadingsLegend(rows, BinReadings(*c.readings, v), c.zone);
        std::vector<std::string> names;
        for (const LegendEntry& e : rows) names.push_back(e.name);
        EXPECT_EQ(names, c.rows) << c.what;
    }
}

TEST_F(ReadingsLayer, ZoneOutlineFollowsTheLimits) {
    Draw();
    ZoneLimits z;
    canvas.Reset();
    // A zone with no limits set records no canvas calls at all.
    DrawZoneOutline(canvas, z, s.Patm, v);
    EXPECT_TRUE(canvas.calls().empty());

    z[ZoneProperty::Tdb] = {18.0f, 26.0f};
    z[ZoneProperty::RH] = {40.0f, 70.0f};
    DrawZoneOutline(canvas, z, s.Patm, v);
    // The starting extremes lie beyond any pixel, so the first point sets both.
    int minX = 1 << 30, maxX = -(1 << 30), moves = 0;
    for (const auto& c : canvas.calls()) {
        if (c.kind == CanvasCall::Kind::MoveTo) ++moves;
        if (c.kind == CanvasCall::Kind::MoveTo || c.kind == CanvasCall::Kind::LineTo) {
            minX = std::min(minX, c.v[0]);
            maxX = std::max(maxX, c.v[0]);
        }
    }
    // A single MoveTo means the outline is drawn as one connected path.
    EXPECT_EQ(moves, 1);
    // The outline's x range is 18 to 26 degC, which is 58 to 66 in view x.
    EXPECT_EQ(minX, ChartX(v, 58.0));
    EXPECT_EQ(maxX, ChartX(v, 66.0));
    // Starts at the lower corner at 18 degC (40 %) and closes there.
    const float pws = PsyProperty(Pws_T, 18.0f);
    // The lower-left corner is air at 18 degC and 40 % RH: Pw is 40 % of the saturation pressure,
    // and AH follows from it at the zone's pressure.
    const int low = ChartY(v, PsyProperty(AH_Pw, s.Patm, pws * 0.4f));
    // The MoveTo is the second recorded call; the first one is not checked here.
    EXPECT_EQ(canvas.calls()[1].ToString(),
              "MoveTo " + std::to_string(minX) + " " + std::to_string(low));
    EXPECT_EQ(canvas.calls().back().ToString(),
              "LineTo " + std::to_string(minX) + " " + std::to_string(low));

    // A zone wholly outside the view draws nothing.
    z[ZoneProperty::Tdb] = {40.0f, 50.0f};
    canvas.Reset();
    DrawZoneOutline(canvas, z, s.Patm, v);
    EXPECT_EQ(canvas.calls().size(), 0u);
}

// A surface with lines only: the raster falls back to one line per pixel row of each cell.
class LinesOnly final : public Canvas {
  public:
    void Clear() override {}
    void SetPen(Rgb colour, int) override { pens.push_back(colour); }
    void SetFont(Rgb, int) override {}
    void SetFill(std::optional<Rgb>) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override { ++lines; }
    void Ellipse(int, int, int, int) override {}
    void RoundRect(int, int, int, int, int, int) override {}
    void Polygon(const std::vector<PixelPoint>&) override {}
    void FillRect(int, int, int, int) override {}
    void TextOut(int, int, const std::string&) override {}
    // Each pen colour that is set, in order, shows which cells were painted.
    std::vector<Rgb> pens;
    // LineTo calls counted, one per pixel row painted.
    int lines = 0;
};

TEST(CanvasRaster, DefaultPaintsOpaqueCellsWithLines) {
    LinesOnly c;
    // Four values for a 2-by-2 grid of 3-pixel cells: the first and last have a zero top byte and
    // paint nothing, and the other two paint three rows each, 6 lines, with pens red and then
    // blue.
    c.Raster(10, 10, 2, 2, 3, {0x00FFFFFFu, 0x80FF0000u, 0xFF0000FFu, 0u});
    EXPECT_EQ(c.lines, 6);
    EXPECT_EQ(c.pens, (std::vector<Rgb>{colors::Red, colors::Blue}));
    // One value is too few for a 2-by-2 grid, so the count stays at 6.
    c.Raster(0, 0, 2, 2, 3, {1u});  // too few cells: nothing
    EXPECT_EQ(c.lines, 6);
}

TEST_F(ReadingsLayer, ReadingNearThePointerAndTheViewFittingThem) {
    Readings r;
    // Three readings at 50 % RH: Pw is half the saturation pressure at each Tdb.
    for (const float tdb : {12.0f, 18.0f, 27.5f}) r.Add(tdb, PsyProperty(Pws_T, tdb) * 0.5f);
    Draw();
    const ChartMapping m = chart.Mapping();
    const PixelPoint p = m.ToPixel(r.tdb[1], r.ah[1]);
    // With a radius of 4 pixels, ReadingNear returns the index of the reading found.
    EXPECT_EQ(ReadingNear(r, m, p.x, p.y, 4), 1u);
    // An offset of (3, -2) is about 3.6 pixels away, inside the radius; (5, 0) in the next check
    // lies outside it.
    EXPECT_EQ(ReadingNear(r, m, p.x + 3, p.y - 2, 4), 1u);
    EXPECT_FALSE(ReadingNear(r, m, p.x + 5, p.y, 4));
    EXPECT_FALSE(ReadingNear(Readings{}, m, p.x, p.y, 4));

    // 12..27.5 degC: centred on 19, reaching 8.5 K, so a half-width of 10
    const std::optional<ViewFit> fit = ViewFitting(r);
    ASSERT_TRUE(fit);
    // (12 + 27.5) / 2 = 19.75 truncates to 19, and 27.5 - 19 = 8.5 is the reach.
    EXPECT_EQ(fit->centre, 19);
    EXPECT_EQ(fit->halfWidth, 10);
    r.Add(-39.0f, 0.01f);  // -39..27.5: centred on -5 (truncated), reaching 34 K
    // (-39 + 27.5) / 2 = -5.75 truncates toward zero to -5, and -5 - (-39) = 34 is the reach.
    EXPECT_EQ(ViewFitting(r)->centre, -5);
    EXPECT_EQ(ViewFitting(r)->halfWidth, 35);
    // With no readings there is nothing to fit, so no ViewFit is returned.
    EXPECT_FALSE(ViewFitting(Readings{}));
}

}  // namespace
