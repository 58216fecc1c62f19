#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_layer.h"
#include "chart/chart_mapping.h"
#include "core/points_document.h"

// The named points and processes of a document, drawn over the curves: each process as a line
// from its entering point to its leaving point (a mixing from both streams to the mixed point)
// with an arrowhead at the leaving end, each point as a marker with its name beside it.
// Colours apart from the curve families, the state's blue marks and the readings' colours;
// named in the chart's legend.
namespace points_colours {
inline constexpr Rgb Point{128, 0, 128};    // purple
inline constexpr Rgb Process{230, 120, 0};  // orange
}  // namespace points_colours

void DrawPointsLayer(Canvas& canvas, const ChartMapping& mapping, const PointsDocument& d);

// Where each point's name goes: beside its marker, inside the picture, clear of the names
// placed before it (and of markers where it can); none for a point out of view or when no
// place is free, so crowded names are thinned rather than drawn over each other.
std::vector<std::optional<PixelPoint>> PlaceLabels(const PointsDocument& d,
                                                   const ChartMapping& mapping);
// The room a name takes in the chart's 8-point face, on the safe side.
inline constexpr int kLabelHeight = 13;
int LabelWidth(const std::string& text);

// Rows of the chart legend: "Points" and "Processes" while the document has them.
void PointsLegend(std::vector<LegendEntry>& rows, const PointsDocument& d);

// The point whose marker is under pixel (x, y) (the nearest within a few pixels), or -1.
int PointUnderPixel(const PointsDocument& d, const ChartMapping& mapping, int x, int y);

// A layer that draws a document owned elsewhere; nothing while it shows none.
class PointsLayer final : public ChartLayer {
  public:
    void Show(const PointsDocument* d) { doc_ = d; }
    const PointsDocument* Shown() const { return doc_; }
    void Draw(Canvas& canvas, const ChartMapping& mapping) const override {
        if (doc_) DrawPointsLayer(canvas, mapping, *doc_);
    }
    void Legend(std::vector<LegendEntry>& rows, const ChartMapping&) const override {
        if (doc_) PointsLegend(rows, *doc_);
    }

  private:
    const PointsDocument* doc_ = nullptr;
};
