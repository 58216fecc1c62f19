#include "chart/chart_mapping.h"

#include <algorithm>
#include <cmath>

namespace {
// No scale before the first drawing: one pixel per unit keeps every inverse finite.
double SafeScale(float scale) {
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0;
}
}  // namespace

int PixelOf(double p) {
    if (std::isnan(p)) return -kFarPixel;
    return static_cast<int>(std::trunc(std::clamp(p, double(-kFarPixel), double(kFarPixel))));
}

int CentreOf(float tdb) {
    if (std::isnan(tdb)) return 0;
    return static_cast<int>(std::trunc(std::clamp(double(tdb), -1e6, 1e6)));
}

int ChartX(const ChartView& v, double index) {
    return PixelOf((index - v.ViewLeft) * v.XScale);
}

int ChartY(const ChartView& v, double w) {
    return PixelOf(kChartBottom - w * v.YScale);
}

double ChartMapping::TdbAt(double x) const {
    return x / SafeScale(v_.XScale) + v_.ViewLeft + kChartLowestTdb;
}

double ChartMapping::AHAt(double y) const {
    return (kChartBottom - y) / SafeScale(v_.YScale);
}
