/*
 * Turns design zones into pixel polygons through the mapping and draws them in two passes: light
 * fills first, then outlines in each zone's colour. ZonePixels asks ZoneOutline for a zone's
 * polygons over the fixed Tdb range at the outline step and converts each one. Both drawing and
 * the legend use ZonePixels, and the legend computes it again for every zone. A zone gets a legend
 * row only when some polygon's bounding box meets the chart area, with a long name shortened to
 * fit.
 */
#include "chart/design_zones_layer.h"

#include <algorithm>

#include "chart/points_layer.h"

// The colour is read as 0xRRGGBB: bits 16..23 give red and the lowest byte gives blue.
Rgb ZoneRgb(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb)};
}

Rgb ZoneFillRgb(std::uint32_t rgb) {
    const Rgb c = ZoneRgb(rgb);
    const auto light = [](std::uint8_t v) {
        // This is a rounded average of one part v to five parts white; for example, 0 gives (1275
        // + 3) / 6 = 213, and 255 stays 255.
        return static_cast<std::uint8_t>((v + 5 * 255 + 3) / 6);
    };
    return {light(c.r), light(c.g), light(c.b)};
}

std::vector<std::vector<PixelPoint>> ZonePixels(const DesignZone& z, const ChartMapping& m) {
    std::vector<std::vector<PixelPoint>> out;
    for (const ZonePolygon& polygon :
         ZoneOutline(z.limits, m.Patm(), kTdbLow, kTdbHigh, kZoneOutlineStep)) {
        std::vector<PixelPoint> pixels;
        pixels.reserve(polygon.size());
        for (const PlanePoint& p : polygon) {
            const PixelPoint px = m.ToPixel(p.tdb, p.w);
            // Consecutive points that fall on the same pixel are kept once.
            if (pixels.empty() || !(pixels.back() == px)) pixels.push_back(px);
        }
        out.push_back(std::move(pixels));
    }
    return out;
}

void DrawDesignZones(Canvas& c, const ChartMapping& m, const std::vector<DesignZone>& zones) {
    std::vector<std::vector<std::vector<PixelPoint>>> pixels;
    pixels.reserve(zones.size());
    for (const DesignZone& z : zones) pixels.push_back(ZonePixels(z, m));
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const Rgb fill = ZoneFillRgb(zones[i].colour);
        // The pen takes the fill colour so the fill pass draws no visible edge.
        c.SetPen(fill, 1);
        c.SetFill(fill);
        for (const auto& polygon : pixels[i]) c.Polygon(polygon);
    }
    // With no fill set, the outline pass strokes edges without covering the fills drawn before it.
    c.SetFill(std::nullopt);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        c.SetPen(ZoneRgb(zones[i].colour), kZoneOutlineWidth);
        for (const auto& polygon : pixels[i]) c.Polygon(polygon);
    }
    // The fill is set back to white for whatever draws next.
    c.SetFill(colors::White);
}

namespace {

bool ShowsIn(const std::vector<std::vector<PixelPoint>>& polygons) {
    for (const auto& polygon : polygons) {
        if (polygon.empty()) continue;
        const auto [left, right] = std::minmax_element(polygon.begin(), polygon.end(),
                                                       [](auto a, auto b) { return a.x < b.x; });
        const auto [top, bottom] = std::minmax_element(polygon.begin(), polygon.end(),
                                                       [](auto a, auto b) { return a.y < b.y; });
        // The test compares bounding boxes, so a polygon whose box meets the chart area counts
        // even if none of its points lies inside.
        if (right->x >= 0 && left->x <= kChartRight && bottom->y >= 0 && top->y <= kChartBottom)
            return true;
    }
    return false;
}

// The legend's box widens for a name up to this; a longer one is cut short.
constexpr int kLegendNameWidth = 120;

std::string LegendName(std::string name) {
    if (LabelWidth(name) <= kLegendNameWidth) return name;
    // Each pass drops characters until the name plus the ellipsis fits or the name is empty; an
    // empty name yields just "...".
    while (!name.empty() && LabelWidth(name + "...") > kLegendNameWidth) {
        name.pop_back();
        // whole characters only: no lone continuation byte of UTF-8 is left behind
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0u) == 0x80u)
            name.pop_back();
        // A lead byte left behind after its continuation bytes are stripped is removed too, so the
        // cut never ends inside a multi-byte sequence.
        if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0u) name.pop_back();
    }
    return name + "...";
}

}  // namespace

void DesignZonesLegend(std::vector<LegendEntry>& rows, const ChartMapping& m,
                       const std::vector<DesignZone>& zones) {
    for (const DesignZone& z : zones)
        if (ShowsIn(ZonePixels(z, m)))
            rows.push_back({ZoneRgb(z.colour), LegendName(z.name), LegendEntry::Swatch::Line});
}
