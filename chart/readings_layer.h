#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_mapping.h"
#include "chart/chart_table.h"
#include "chart/chart_view.h"
#include "chart/legend.h"
#include "core/readings.h"
#include "core/readings_stats.h"

// Readings on the chart: dots when few lie in the view, else the density of hours per chart
// cell as a shaded raster with a small legend; and the outline of a target zone. Pure
// functions of their inputs onto a canvas, drawn beneath the pivot and the overlays.

inline constexpr int kDensityCell = 5;          // pixels per side of a density cell
inline constexpr std::size_t kDotLimit = 2000;  // up to this many readings in view: dots
// Colours of their own, apart from the curves', the state's and the points layer's; named in
// the chart's legend. Dots are filled, kDotRadius around the reading, to be seen at a glance.
inline constexpr Rgb kReadingDotColour{20, 40, 160};  // dark blue
inline constexpr Rgb kZoneColour{220, 0, 180};        // magenta
inline constexpr int kDotRadius = 3;

// Readings per cell of the chart area (550 x 480 pixels) of the view, row by row from the top.
struct DensityGrid {
    int columns = 0, rows = 0;
    std::vector<std::uint32_t> counts;
    std::size_t inView = 0;  // readings inside the view: Tdb within its edges, AH up to its top
};
// On the Mollier diagram "in view" is inside the chart area.
DensityGrid BinReadings(const Readings& r, const ChartView& v);
DensityGrid BinReadings(const Readings& r, const ChartMapping& m);

void DrawReadings(Canvas& c, const Readings& r, const ChartView& v);
// The same with the cells counted already (by BinReadings for this view).
void DrawReadings(Canvas& c, const Readings& r, const ChartView& v, const DensityGrid& g);
// The same on the chart the mapping draws, psychrometric or Mollier.
void DrawReadings(Canvas& c, const Readings& r, const ChartMapping& m, const DensityGrid& g);

// Keeps the cells of the last view, so a redraw that keeps the view does not count again.
// Call Reset when the readings change.
class DensityCache {
  public:
    const DensityGrid& For(const Readings& r, const ChartView& v);
    const DensityGrid& For(const Readings& r, const ChartMapping& m);
    void Reset() { valid_ = false; }

  private:
    bool valid_ = false;
    const float* data_ = nullptr;
    std::size_t size_ = 0;
    float patm_ = 0.0f;
    int left_ = 0, right_ = 0;
    float xScale_ = 0.0f, yScale_ = 0.0f;
    ChartKind kind_ = ChartKind::Psychrometric;
    DensityGrid grid_;
};

// The zone as it crosses the view: its upper and lower humidity ratio at each dry bulb, closed
// into outlines; nothing without limits.
void DrawZoneOutline(Canvas& c, const ZoneLimits& z, float patm, const ChartView& v);
void DrawZoneOutline(Canvas& c, const ZoneLimits& z, float patm, const ChartMapping& m);

// Rows of the chart legend for what the two above draw in this view: "Readings" while they are
// drawn as dots (the density raster has its own legend), "Zone" while the zone has limits.
void ReadingsLegend(std::vector<LegendEntry>& rows, const DensityGrid& g, const ZoneLimits* z);

// The reading drawn nearest pixel (x, y) of the mapping's view, within radius pixels; nothing
// where none is.
std::optional<std::size_t> ReadingNear(const Readings& r, const ChartMapping& m, int x, int y,
                                       int radius);

// The narrowest view (half-width a multiple of the zoom step of 5 K, see ChartModel::SetView)
// that holds the dry bulbs of all the readings; nothing without readings.
struct ViewFit {
    int halfWidth, centre;
};
std::optional<ViewFit> ViewFitting(const Readings& r);
