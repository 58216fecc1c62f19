/*
 * Draws a table of readings on the chart canvas, either as one filled dot per reading or as a grid
 * of shaded cells with a legend, and draws the outline of a comfort zone. Both binning paths fill
 * a DensityGrid. Its inView count decides between dots and raster, and its counts set the shades.
 * DensityCache keeps the last grid so a redraw with the same readings and view skips the binning.
 * ReadingNear and ViewFitting answer hit tests and view fitting from the same readings without
 * drawing.
 */
#include "chart/readings_layer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "chart/psy_chart.h"
#include "core/number_format.h"

namespace {

constexpr int kAreaWidth = 550;
constexpr int kAreaHeight = 480;

// Light to dark blue, half opaque at the light end so the curves still show beneath.
constexpr std::array<std::uint32_t, 8> kShades{0x90C6DBEFu, 0xA09ECAE1u, 0xB06BAED6u, 0xC04292C6u,
                                               0xD02171B5u, 0xE008519Cu, 0xF008306Bu, 0xFF041F4Au};

// Shade of a cell by the square root of its share of the fullest cell, so sparse cells show.
std::uint32_t ShadeOf(std::uint32_t count, std::uint32_t most) {
    // An empty cell stays 0 and so is left undrawn. The early return also means most is never 0
    // when the division runs, because a grid whose largest count is 0 has only empty cells.
    if (count == 0) return 0;
    const double share = std::sqrt(static_cast<double>(count) / most);
    // The square root is mapped onto the eight shades. With most 100, a count of 1 gives share 0.1
    // and ceil(0.8) - 1 = 0, the lightest shade. A count of 100 gives ceil(8) - 1 = 7, the
    // darkest. The min keeps the index inside the table.
    const auto level = static_cast<std::size_t>(std::ceil(share * kShades.size())) - 1;
    return kShades[std::min(level, kShades.size() - 1)];
}

struct Edges {
    float left, right, top;  // dry bulbs of the edges, humidity ratio of the top
};

// Both dry bulb edges are the view's integer edges less the same 40. The top is the humidity ratio
// that the 480-pixel height reaches at YScale. It is 0 for a non-positive scale, so nothing above
// zero counts as in view.
Edges EdgesOf(const ChartView& v) {
    return {static_cast<float>(v.ViewLeft - 40), static_cast<float>(v.ViewRight - 40),
            v.YScale > 0.0f ? kAreaHeight / v.YScale : 0.0f};
}

void DrawDots(Canvas& c, const Readings& r, const ChartMapping& m) {
    const Edges e = EdgesOf(m.View());
    const bool psychrometric = m.Kind() == ChartKind::Psychrometric;
    c.SetPen(kReadingDotColour, 1);
    c.SetFill(kReadingDotColour);
    for (std::size_t i = 0; i < r.size(); ++i) {
        // On the psychrometric chart, readings are culled in chart units with the same edges
        // BinReadings uses. The Mollier chart has no such edges, so its readings are culled by
        // pixel after mapping.
        if (psychrometric && !(r.tdb[i] >= e.left && r.tdb[i] <= e.right && r.ah[i] <= e.top))
            continue;
        const auto [x, y] = m.ToPixel(r.tdb[i], r.ah[i]);
        if (!psychrometric && !ChartMapping::InChartArea(x, y)) continue;
        // The box runs from x - 3 to x + 4, one pixel wider on the far side, so the dot is centred
        // on the reading's pixel.
        c.Ellipse(x - kDotRadius, y - kDotRadius, x + kDotRadius + 1, y + kDotRadius + 1);
    }
    // Restores the white fill so that shapes drawn after the dots are not filled in the dot
    // colour.
    c.SetFill(colors::White);
}

void DrawLegend(Canvas& c, std::uint32_t most, double hoursPerReading) {
    const bool hours = hoursPerReading > 0.0;
    c.SetPen(colors::Black, 1);
    c.RoundRect(5, 156, 100, 200, 5, 5);
    c.SetFont(colors::Black, 8);
    c.TextOut(10, 159, hours ? "Hours per cell" : "Readings per cell");
    std::vector<std::uint32_t> swatches(kShades.begin(), kShades.end());
    // The table's shades are partly transparent, so the top byte is forced to full here to show
    // the legend swatches at their full depth.
    for (auto& s : swatches) s |= 0xFF000000u;
    c.Raster(12, 174, static_cast<int>(swatches.size()), 1, 10, swatches);
    // The label counts hours when each reading stands for some hours. For example, most 40 with
    // 0.5 hours per reading gives 20.
    const double top = hours ? most * hoursPerReading : most;
    c.TextOut(10, 185, "0");
    const std::string max = FormatFloat("###0.#", top);
    // The eight 10-pixel swatches start at x 12 and end at 92, so the maximum is right-aligned
    // there at about 5 pixels per character. "120" starts at 77.
    c.TextOut(92 - 5 * static_cast<int>(max.size()), 185, max);
}

// Where the readings fall in the grid of a view: one cell past the grid for those outside it.
struct CellMap {
    float left, right, top;  // edges of the view
    float xScale, yScale;    // cells per degree and per unit of humidity ratio
    // lastColumn and lastRow are the largest cell indices, used as clamp limits. bottom is the row
    // count as a float, the row of humidity ratio 0 before clamping.
    float lastColumn, lastRow, bottom;
    // outside is the index just past the grid, where out-of-view readings are counted.
    std::int32_t columns, outside;
};

// Straight arithmetic the compiler vectorises; eight lanes at a time where the processor has
// them. Clamped first, so the conversions stay defined for readings outside the view.
__attribute__((target_clones("avx2", "default"))) void CellsOf(const CellMap& c, const float* t,
                                                               const float* w, std::size_t m,
                                                               std::int32_t* cells) {
    for (std::size_t i = 0; i < m; ++i) {
        // The bitwise & on the three tests avoids branches, so every lane takes the same path.
        const bool in = (t[i] >= c.left) & (t[i] <= c.right) & (w[i] <= c.top);
        const float column = std::clamp((t[i] - c.left) * c.xScale, 0.0f, c.lastColumn);
        // A reading at humidity ratio 0 gives row 96, which is clamped to 95, the bottom row.
        const float row = std::clamp(c.bottom - w[i] * c.yScale, 0.0f, c.lastRow);
        const std::int32_t cell =
            static_cast<std::int32_t>(row) * c.columns + static_cast<std::int32_t>(column);
        cells[i] = in ? cell : c.outside;
    }
}

}  // namespace

DensityGrid BinReadings(const Readings& r, const ChartMapping& m) {
    if (m.Kind() == ChartKind::Psychrometric) return BinReadings(r, m.View());
    DensityGrid g;
    // With 5-pixel cells this gives (550 + 4) / 5 = 110 columns and 96 rows, rounding up so that a
    // partial edge cell still exists.
    g.columns = (kAreaWidth + kDensityCell - 1) / kDensityCell;
    g.rows = (kAreaHeight + kDensityCell - 1) / kDensityCell;
    g.counts.assign(static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows), 0);
    // The cell of each reading from its pixel; those outside the chart area are not counted.
    const double ws = m.WScale(), hs = m.HeightScale(), bottom = m.BottomHeight();
    for (std::size_t i = 0; i < r.size(); ++i) {
        const double x = r.ah[i] * ws;
        const double y = kAreaHeight - (MollierHeight(r.tdb[i], r.ah[i]) - bottom) * hs;
        if (!(x >= 0.0 && x < kAreaWidth && y >= 0.0 && y < kAreaHeight)) continue;
        // A reading at pixel (12, 479) falls in row 95, column 2, which is cell 95 * 110 + 2.
        const auto cell = static_cast<std::size_t>(static_cast<int>(y / kDensityCell) * g.columns +
                                                   static_cast<int>(x / kDensityCell));
        ++g.counts[cell];
        ++g.inView;
    }
    return g;
}

DensityGrid BinReadings(const Readings& r, const ChartView& v) {
    DensityGrid g;
    g.columns = (kAreaWidth + kDensityCell - 1) / kDensityCell;
    g.rows = (kAreaHeight + kDensityCell - 1) / kDensityCell;
    // Sized here only so that counts.size() can give the outside index below. The vector is
    // replaced at the end.
    g.counts.resize(static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows));
    const Edges e = EdgesOf(v);
    const CellMap map{e.left,
                      e.right,
                      e.top,
                      v.XScale / kDensityCell,
                      v.YScale / kDensityCell,
                      static_cast<float>(g.columns - 1),
                      static_cast<float>(g.rows - 1),
                      static_cast<float>(kAreaHeight) / kDensityCell,
                      g.columns,
                      static_cast<std::int32_t>(g.counts.size())};
    const std::size_t n = r.size();
    const float* tdb = r.tdb.data();
    const float* ah = r.ah.data();
    // Block by block: first the cell of every reading in straight arithmetic, then the counting.
    std::vector<std::uint32_t> counts(g.counts.size() + 1, 0);
    // Cells are computed in blocks of 1024 into a fixed stack array, so no per-call buffer as long
    // as the readings is needed.
    constexpr std::size_t kBlock = 1024;
    std::array<std::int32_t, kBlock> cells;
    for (std::size_t from = 0; from < n; from += kBlock) {
        const std::size_t m = std::min(kBlock, n - from);
        CellsOf(map, tdb + from, ah + from, m, cells.data());
        for (std::size_t i = 0; i < m; ++i) ++counts[static_cast<std::size_t>(cells[i])];
    }
    const std::size_t inView = n - counts.back();
    counts.pop_back();
    g.counts = std::move(counts);
    g.inView = inView;
    return g;
}

const DensityGrid& DensityCache::For(const Readings& r, const ChartView& v) {
    return For(r, ChartMapping(v, r.patm));
}

const DensityGrid& DensityCache::For(const Readings& r, const ChartMapping& m) {
    const ChartView& v = m.View();
    // The key is the readings' buffer address and size, the pressure, the chart kind and the
    // view's edges and scales. Readings rewritten in the same buffer at the same size match the
    // old key, which is why Reset exists.
    if (!valid_ || kind_ != m.Kind() || data_ != r.ah.data() || size_ != r.size() ||
        patm_ != r.patm || left_ != v.ViewLeft || right_ != v.ViewRight || xScale_ != v.XScale ||
        yScale_ != v.YScale) {
        grid_ = BinReadings(r, m);
        kind_ = m.Kind();
        valid_ = true;
        data_ = r.ah.data();
        size_ = r.size();
        patm_ = r.patm;
        left_ = v.ViewLeft;
        right_ = v.ViewRight;
        xScale_ = v.XScale;
        yScale_ = v.YScale;
    }
    return grid_;
}

void DrawReadings(Canvas& c, const Readings& r, const ChartView& v) {
    // Bins afresh on each call. Callers that redraw often pass a grid from DensityCache to the
    // overload below.
    if (r.empty() || !(v.XScale > 0.0f) || !(v.YScale > 0.0f)) return;
    DrawReadings(c, r, v, BinReadings(r, v));
}

void DrawReadings(Canvas& c, const Readings& r, const ChartView& v, const DensityGrid& grid) {
    DrawReadings(c, r, ChartMapping(v, r.patm), grid);
}

void DrawReadings(Canvas& c, const Readings& r, const ChartMapping& m, const DensityGrid& grid) {
    const ChartView& v = m.View();
    if (r.empty() || !(v.XScale > 0.0f) || !(v.YScale > 0.0f)) return;
    const DensityGrid& g = grid;
    // When inView is above 0, some cell holds a count, so max_element below finds at least 1.
    if (g.inView == 0 || g.counts.empty()) return;
    // Uses the same kDotLimit threshold as ReadingsLegend, so the "Readings" legend row appears
    // exactly when dots are drawn.
    if (g.inView <= kDotLimit) {
        DrawDots(c, r, m);
        return;
    }
    const std::uint32_t most = *std::max_element(g.counts.begin(), g.counts.end());
    std::vector<std::uint32_t> shades(g.counts.size());
    std::transform(g.counts.begin(), g.counts.end(), shades.begin(),
                   [&](std::uint32_t n) { return ShadeOf(n, most); });
    c.Raster(0, 0, g.columns, g.rows, kDensityCell, shades);
    DrawLegend(c, most, r.hoursPerReading);
}

void DrawZoneOutline(Canvas& c, const ZoneLimits& z, float patm, const ChartView& v) {
    DrawZoneOutline(c, z, patm, ChartMapping(v, patm));
}

void DrawZoneOutline(Canvas& c, const ZoneLimits& z, float patm, const ChartMapping& m) {
    const ChartView& v = m.View();
    if (!z.any() || !(v.XScale > 0.0f) || !(v.YScale > 0.0f)) return;
    const Edges e = EdgesOf(v);
    float from = e.left, to = e.right;
    const ZoneLimit& t = z[ZoneProperty::Tdb];
    if (t.low) from = std::max(from, *t.low);
    if (t.high) to = std::min(to, *t.high);
    // The zone's dry bulb limits narrow the view's range. A zone that lies wholly outside the view
    // leaves from above to, and nothing is drawn.
    if (!(from <= to)) return;
    // Two pixels a step (on the Mollier diagram about two up its height), and the zone's own
    // edges exactly.
    const double step = m.Kind() == ChartKind::Psychrometric
                            ? 2.0 / v.XScale
                            : 2.0 / std::max(m.HeightScale() * 1.006, 1e-6);
    // With XScale 10, step is 0.2 K. A range from 20 to 25 then gives 25 steps and 26 samples, and
    // the last sample is placed exactly at the range end.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    struct Sample {
        PixelPoint low, high;
    };
    std::vector<Sample> run;
    c.SetPen(kZoneColour, 2);
    // Draws one closed outline. It moves to the first lower point, goes up to the first upper
    // point, runs along the upper edge, then comes back along the lower edge in reverse to the
    // start.
    const auto flush = [&] {
        if (run.empty()) return;
        c.MoveTo(run.front().low.x, run.front().low.y);
        for (const Sample& s : run) c.LineTo(s.high.x, s.high.y);
        for (auto it = run.rbegin(); it != run.rend(); ++it) c.LineTo(it->low.x, it->low.y);
        run.clear();
    };
    for (int i = 0; i <= steps; ++i) {
        const float tdb = i == steps ? to : static_cast<float>(from + i * step);
        const auto band = ZoneAt(z, tdb, patm);
        if (!band) {
            // A dry bulb where the zone has no band ends the current outline, so a zone broken
            // into pieces is drawn as separate outlines.
            flush();
            continue;
        }
        const PixelPoint low = m.ToPixel(tdb, band->low), high = m.ToPixel(tdb, band->high);
        run.push_back({low, high});
    }
    flush();
}

void ReadingsLegend(std::vector<LegendEntry>& rows, const DensityGrid& g, const ZoneLimits* z) {
    if (g.inView > 0 && g.inView <= kDotLimit)
        rows.push_back({kReadingDotColour, "Readings", LegendEntry::Swatch::Dot});
    if (z && z->any()) rows.push_back({kZoneColour, "Zone", LegendEntry::Swatch::Line});
}

std::optional<std::size_t> ReadingNear(const Readings& r, const ChartMapping& m, int x, int y,
                                       int radius) {
    std::optional<std::size_t> best;
    // Squared distances are kept in 64 bits so that large pixel offsets cannot overflow.
    std::int64_t bestSquare = static_cast<std::int64_t>(radius) * radius;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::int64_t dx = m.X(r.tdb[i]) - x;
        // Readings outside the horizontal reach are skipped before their vertical pixel is
        // computed.
        if (dx > radius || dx < -radius) continue;
        const std::int64_t dy = m.Y(r.ah[i]) - y;
        const std::int64_t square = dx * dx + dy * dy;
        // The first reading within radius is taken even at exactly radius. After that, only a
        // strictly nearer reading replaces it, so on a tie the earlier index is kept.
        if (square <= bestSquare && (!best || square < bestSquare)) {
            best = i;
            bestSquare = square;
        }
    }
    return best;
}

std::optional<ViewFit> ViewFitting(const Readings& r) {
    if (r.empty()) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(r.tdb.begin(), r.tdb.end());
    const int centre = CentreOf(0.5f * (*lo + *hi));
    const double reach = std::max(*hi - centre, centre - *lo);
    constexpr int kStep = 5;
    // The reach is rounded up to a multiple of 5. If the centre came out as 21 for readings from
    // 12 to 31, the reach is 10 and the half-width is 10. The clamp can leave outer readings
    // outside.
    const int half = static_cast<int>(std::ceil(reach / kStep)) * kStep;
    return ViewFit{std::clamp(half, kMinHalfWidth, kMaxHalfWidth), centre};
}
