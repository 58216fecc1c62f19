#pragma once

#include <vector>

#include "chart/canvas.h"
#include "chart/chart_mapping.h"
#include "chart/legend.h"

// A layer of marks that a feature adds to the chart (named points, process lines, sensor
// readings, a zone). Register it on the ChartModel with AddLayer; every drawing then calls
// Draw with the mapping of that drawing's view, at the layer's place:
//
//   Clear -> Underlay layers -> title, unit box, frame -> the overlay's marks
//         -> curve families -> Overlay layers
//
// - LayerPlace::Underlay: under everything else (readings as dots or a density raster, a
//   zone): the frame, the curves and the marks of the state are drawn over it.
// - LayerPlace::Overlay: on top of the curves and the state's marks (named points and
//   process lines with their labels).
//
// A layer draws with the Canvas operations only (pen, font, fill, lines, shapes, filled
// rectangles, polygons, texts) and may leave pen, font and fill as it likes: the model
// sets them again after it. Layers of one place are drawn in the order they were added.
// Draw must not throw and must not change the model it is registered on. Marks may lie
// anywhere; the picture clips them. A drawing that a sheet's text stops (DrawOutcome's
// badText) ends before the curves and draws no Overlay layers.
//
// Legend adds a row to the chart's small legend for each colour the layer has just drawn
// (nothing by default); the legend is drawn over everything after the Overlay layers.
class ChartLayer {
  public:
    virtual ~ChartLayer() = default;
    virtual void Draw(Canvas& canvas, const ChartMapping& mapping) const = 0;
    virtual void Legend(std::vector<LegendEntry>& /*rows*/, const ChartMapping& /*mapping*/) const {
    }
};

enum class LayerPlace { Underlay, Overlay };
