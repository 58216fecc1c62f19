/*
 * Draws the comfort zone as a polygon in the season's colours and caches its outline for one chart
 * pressure. Show stores the conditions and drops the cache unless they equal the stored ones, and
 * Hide clears both. Outline recomputes the zone only when the cache is stale or the mapping's Patm
 * differs from the cached one. Draw and Legend both reach it, so the cache fields are mutable
 * though these methods are const.
 */
#include "chart/comfort_layer.h"

void DrawComfortZone(Canvas& c, const ChartMapping& m, const std::vector<ComfortZonePoint>& zone,
                     ComfortSeason season) {
    // A polygon needs three points, so an empty outline left by a failed computation draws
    // nothing.
    if (zone.size() < 3) return;
    const bool summer = season == ComfortSeason::Summer;
    std::vector<PixelPoint> polygon;
    polygon.reserve(zone.size());
    for (const ComfortZonePoint& p : zone) {
        const PixelPoint at = m.ToPixel(p.tdb, p.w);
        // neighbours on one pixel add nothing to the shape
        if (polygon.empty() || !(polygon.back() == at)) polygon.push_back(at);
    }
    c.SetPen(summer ? comfort_colours::SummerEdge : comfort_colours::WinterEdge, 2);
    c.SetFill(summer ? comfort_colours::SummerFill : comfort_colours::WinterFill);
    c.Polygon(polygon);
}

void ComfortLayer::Show(const ComfortSetup& setup) {
    // Showing the same conditions again keeps the cached outline.
    if (setup_ && *setup_ == setup) return;
    setup_ = setup;
    cached_ = false;
}

void ComfortLayer::Hide() {
    setup_.reset();
    cached_ = false;
    outline_.clear();
}

const std::vector<ComfortZonePoint>& ComfortLayer::Outline(const ChartMapping& m) const {
    if (!setup_) return outline_;
    if (!cached_ || cachedPatm_ != m.Patm()) {
        Result<std::vector<ComfortZonePoint>> zone =
            ComfortZone(setup_->Conditions(), static_cast<double>(m.Patm()));
        // A failed computation still marks the cache valid, so it is not tried again until the
        // conditions or the pressure change; the empty outline also suppresses the legend row.
        outline_ = zone.ok() ? std::move(zone).value() : std::vector<ComfortZonePoint>{};
        cached_ = true;
        cachedPatm_ = m.Patm();
    }
    return outline_;
}

void ComfortLayer::Draw(Canvas& canvas, const ChartMapping& mapping) const {
    if (setup_) DrawComfortZone(canvas, mapping, Outline(mapping), setup_->season);
}

void ComfortLayer::Legend(std::vector<LegendEntry>& rows, const ChartMapping& mapping) const {
    if (!setup_ || Outline(mapping).empty()) return;
    const bool summer = setup_->season == ComfortSeason::Summer;
    rows.push_back({summer ? comfort_colours::SummerEdge : comfort_colours::WinterEdge, "Comfort",
                    LegendEntry::Swatch::Line});
}
