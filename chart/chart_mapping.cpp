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

ChartMapping::ChartMapping(const ChartView& view, float patm, ChartKind kind)
    : v_(view), patm_(patm), kind_(kind) {
    if (kind_ != ChartKind::Mollier) return;
    // The psychrometric chart's top: the saturation humidity ratio of the highest temperature
    // in view; the Mollier diagram puts it at the right edge.
    const double wTop = TopAH();
    wScale_ = wTop > 0.0 && std::isfinite(wTop) ? kChartRight / wTop : 1.0;
    const double right = std::isfinite(wTop) && wTop > 0.0 ? wTop : 0.0;
    // From dry air at the lowest temperature to the higher end of the highest isotherm.
    bottom_ = MollierHeight(LeftTdb(), 0.0);
    const double top = std::max(MollierHeight(RightTdb(), 0.0), MollierHeight(RightTdb(), right));
    const double span = top - bottom_;
    heightScale_ = span > 0.0 && std::isfinite(span) ? kChartBottom / span : 1.0;
}

PlaneState ChartMapping::StateAt(double x, double y) const {
    if (kind_ == ChartKind::Psychrometric) return {TdbAt(x), AHAt(y)};
    const double w = x / wScale_;
    const double height = bottom_ + (kChartBottom - y) / heightScale_;
    // left of the picture (W below 0) the isotherms are read as at dry air
    return {height / (1.006 + 1.805 * std::max(w, 0.0)), w};
}
