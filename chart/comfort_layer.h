#pragma once

#include <optional>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_layer.h"
#include "chart/chart_mapping.h"
#include "core/comfort_zone.h"

// The thermal comfort zone on the chart: the region where |PMV| <= 0.5 shaded beneath the
// curves and outlined, in the season's colours (apart from the curve families', the state's,
// the points' and the readings'), named "Comfort" in the chart's legend. Drawn only through the
// mapping, so it lies right on whichever chart the mapping describes.
namespace comfort_colours {
inline constexpr Rgb SummerFill{255, 240, 190};
inline constexpr Rgb SummerEdge{200, 140, 0};
inline constexpr Rgb WinterFill{214, 230, 250};
inline constexpr Rgb WinterEdge{60, 110, 190};
}  // namespace comfort_colours

// The outline as a filled polygon with its edge.
void DrawComfortZone(Canvas& c, const ChartMapping& m, const std::vector<ComfortZonePoint>& zone,
                     ComfortSeason season);

// A layer that draws the zone of the conditions it is shown with; nothing while hidden or
// when no air of the model's range is comfortable. The outline is computed again only when
// the conditions or the chart's pressure change.
class ComfortLayer final : public ChartLayer {
  public:
    void Show(const ComfortSetup& setup);
    void Hide();
    bool Shown() const { return setup_.has_value(); }

    void Draw(Canvas& canvas, const ChartMapping& mapping) const override;
    void Legend(std::vector<LegendEntry>& rows, const ChartMapping& mapping) const override;

    // The outline for the mapping's pressure (empty while hidden or refused).
    const std::vector<ComfortZonePoint>& Outline(const ChartMapping& mapping) const;

  private:
    std::optional<ComfortSetup> setup_;
    mutable bool cached_ = false;
    mutable float cachedPatm_ = 0.0f;
    mutable std::vector<ComfortZonePoint> outline_;
};
