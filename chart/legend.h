#pragma once

#include <string>
#include <vector>

#include "chart/canvas.h"

// The small legend of the marks that feature layers add to the chart (points, processes,
// readings, a zone): one row each, a swatch in the layer's colour and its name. Drawn last,
// under the unit box and the readings' density legend, only while some layer shows marks.
struct LegendEntry {
    enum class Swatch { Line, Dot, Ring };
    Rgb colour;
    std::string name;
    Swatch swatch = Swatch::Line;
    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};

inline constexpr int kLegendTop = 205;  // below the density legend (156..200)
inline constexpr int kLegendRow = 15;

void DrawLayerLegend(Canvas& c, const std::vector<LegendEntry>& entries);
