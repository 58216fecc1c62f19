#pragma once

#include <vector>

#include "chart/canvas.h"
#include "chart/chart_layer.h"
#include "chart/chart_mapping.h"
#include "core/design_zone.h"

// The design zones of a document beneath the curves: each zone's outline in its colour over a
// light fill of it, named in the chart's legend. Drawn through the mapping's ToPixel only, so
// the zones follow whichever chart the mapping is of.

// Steps of the outline's walk along the dry bulb, kelvin.
inline constexpr float kZoneOutlineStep = 0.25f;
inline constexpr int kZoneOutlineWidth = 2;

Rgb ZoneRgb(std::uint32_t rgb);
// The light fill: the colour one part in six over white.
Rgb ZoneFillRgb(std::uint32_t rgb);

// The zones' outlines as pixels of the mapping, each zone's polygons in turn.
std::vector<std::vector<PixelPoint>> ZonePixels(const DesignZone& z, const ChartMapping& m);

// Every fill first, then every outline, so no zone's fill hides another's edge.
void DrawDesignZones(Canvas& c, const ChartMapping& m, const std::vector<DesignZone>& zones);
// A row for each zone that shows in the chart area of the mapping.
void DesignZonesLegend(std::vector<LegendEntry>& rows, const ChartMapping& m,
                       const std::vector<DesignZone>& zones);

// A layer that draws zones owned elsewhere; nothing while it shows none.
class DesignZonesLayer final : public ChartLayer {
  public:
    void Show(const std::vector<DesignZone>* zones) { zones_ = zones; }
    const std::vector<DesignZone>* Shown() const { return zones_; }
    void Draw(Canvas& canvas, const ChartMapping& mapping) const override {
        if (zones_) DrawDesignZones(canvas, mapping, *zones_);
    }
    void Legend(std::vector<LegendEntry>& rows, const ChartMapping& mapping) const override {
        if (zones_) DesignZonesLegend(rows, mapping, *zones_);
    }

  private:
    const std::vector<DesignZone>* zones_ = nullptr;
};
