#include "chart/ip_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "chart/chart_mapping.h"
#include "chart/curve_builders.h"
#include "chart/psy_chart.h"
#include "core/number_format.h"
#include "core/psy_property.h"
#include "core/unit_system.h"

namespace {

constexpr int kRight = kChartRight;
constexpr int kBottom = kChartBottom;
constexpr int kMaxIndex = kChartHighestTdb - kChartLowestTdb;
constexpr UnitSystem kIP = UnitSystem::IP;

// Lines of each family: dry bulb every kTStep F with a label every kTLabelStep F; the others at
// a round step that gives at most this many lines over the view.
constexpr int kTStep = 5;
constexpr int kTLabelStep = 10;
constexpr int kAHLines = 12;
constexpr int kPwLines = 10;
constexpr int kHLines = 25;
constexpr int kSVLines = 12;

double Shown(Quantity q, double si) {
    return ToShown(q, kIP, si);
}
double SI(Quantity q, double shown) {
    return FromShown(q, kIP, shown);
}

float Temperature(int j) {
    return static_cast<float>(j + kChartLowestTdb);
}

float Narrow(double v) {
    constexpr double kMax = 3.0e38;
    return std::isnan(v) ? static_cast<float>(v) : static_cast<float>(std::clamp(v, -kMax, kMax));
}

// The humidity ratio of the saturation curve as the frame draws it (straight between whole
// degrees) at a fractional Tdb index, so a line ends on the drawn curve.
double SaturationAt(const ChartTable& t, double index) {
    if (!std::isfinite(index)) return 0.0;
    const int j = static_cast<int>(std::clamp(std::floor(index), 0.0, double(kMaxIndex - 1)));
    return t.sat(j) + (index - j) * (double(t.sat(j + 1)) - t.sat(j));
}

// A round value with as many decimals as its step has.
std::string RoundText(double value, double step) {
    static constexpr std::string_view kPatterns[] = {
        "###0", "###0.#", "###0.##", "###0.###", "###0.####", "###0.#####", "###0.######"};
    constexpr int kMostDecimals = 6;
    const int decimals =
        step >= 1.0 ? 0 : std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, kMostDecimals);
    return FormatFloat(kPatterns[decimals], value);
}

// A line at humidity ratio w from the saturation curve (or the left edge) to the right edge;
// returns its row.
int HorizontalLine(Canvas& c, const ChartTable& t, const ChartView& v, double w) {
    const int y = ChartY(v, w);
    const double d = double(FracIndex(t.SatRow(), Narrow(w), kMaxIndex)) - v.ViewLeft;
    const int x = d > 0 ? PixelOf(d * v.XScale) : 0;
    c.MoveTo(x, y);
    c.LineTo(kRight, y);
    return y;
}

void DrawT(Canvas& c, const ChartTable& t, const ChartView& v) {
    c.SetPen(colors::Green, 1);
    c.SetFont(colors::Black, 8);
    const double lowest = Shown(Quantity::Temperature, kChartLowestTdb);
    const double highest = Shown(Quantity::Temperature, kChartHighestTdb);
    const double lo = std::max(lowest, Shown(Quantity::Temperature, v.ViewLeft + kChartLowestTdb));
    const double hi =
        std::min(highest, Shown(Quantity::Temperature, v.ViewRight + kChartLowestTdb));
    for (int f = static_cast<int>(std::ceil(lo / kTStep)) * kTStep; f <= hi; f += kTStep) {
        const double index = SI(Quantity::Temperature, f) - kChartLowestTdb;
        const int x = ChartX(v, index);
        c.MoveTo(x, kBottom);
        c.LineTo(x, ChartY(v, SaturationAt(t, index)));
        if (f % kTLabelStep == 0) {
            const std::string text = FormatPrintf("%d", {double(f)});
            c.TextOut(x - 3 * static_cast<int>(text.size()) - 1, 483, text);
        }
    }
    c.SetFont(colors::Black, 10);
    c.TextOut(0, 481, "T");
    c.SetFont(colors::Black, 8);
}

// Humidity ratio in grains per pound, labelled on the right as the SI family is.
void DrawAH(Canvas& c, const ChartTable& t, const ChartView& v, float patm) {
    c.SetPen(colors::Green, 1);
    c.SetFont(colors::Green, 8);
    const double top = Shown(Quantity::HumidityRatio, ChartMapping(v, patm).TopAH());
    const double step = RoundStep(top, kAHLines);
    for (int n = 1; step > 0.0 && n <= kAHLines && n * step < top; ++n) {
        const double grains = n * step;
        const int y = HorizontalLine(c, t, v, SI(Quantity::HumidityRatio, grains));
        c.TextOut(555, y, RoundText(grains, step));
    }
    c.TextOut(518, 17, "AH gr/lb");  // left of the SI title's place, to fit the picture
}

// Vapour pressure in psi: each line at the humidity ratio of its round pressure.
void DrawPw(Canvas& c, const ChartTable& t, const ChartView& v, float patm) {
    c.SetPen(colors::Gray, 1);
    c.SetFont(colors::Gray, 8);
    const float topW = Narrow(ChartMapping(v, patm).TopAH());
    const double top = Shown(Quantity::VapourPressure, PsyProperty(Pw_AH, patm, topW));
    const double step = RoundStep(top, kPwLines);
    for (int n = 1; step > 0.0 && n <= kPwLines && n * step < top; ++n) {
        const double psi = n * step;
        const float pw = Narrow(SI(Quantity::VapourPressure, psi));
        const int y = HorizontalLine(c, t, v, PsyProperty(AH_Pw, patm, pw));
        c.TextOut(550, y - 15, RoundText(psi, step));
    }
    c.TextOut(555, 2, "Pw");
}

// Enthalpy or specific-volume lines at round IP values: from their end on the bottom or right
// edge, through their point on the saturation curve, up to the label guide the SI families use.
// f(w, j) is the family's SI property at humidity ratio w and whole Tdb index j; the curve
// between whole degrees is taken as straight, as the SI families and the frame take it.
template <typename F>
void DrawRoundSloped(Canvas& c, const ChartTable& t, const ChartView& v, Quantity q, int maxLines,
                     int labelDx, int labelDy, F f) {
    const int r = std::clamp(v.ViewRight, 1, kMaxIndex);
    const int left = std::clamp(v.ViewLeft, 0, r - 1);
    std::array<float, kMaxIndex + 1> dry{};  // along the bottom edge
    std::array<float, kMaxIndex + 1> sat{};  // along the saturation curve
    std::array<float, 101> edge{};           // up the right edge, in 1 % of its height
    const float* satW = t.SatRow();
    const float* dryW = t.RHRow(0);
    for (int j = 0; j <= r; ++j) {
        dry[j] = f(dryW[j], j);
        sat[j] = f(satW[j], j);
    }
    for (int k = 0; k <= 100; ++k) edge[k] = f(Narrow(k * double(satW[r]) * 0.01), r);

    // the lines crossing the view: above its bottom left corner, below its top right one
    const double lo = Shown(q, dry[left]);
    const double hi = Shown(q, sat[r]);
    const double step = RoundStep(hi - lo, maxLines);
    if (!(step > 0.0)) return;
    const double l = 430.0 - double(t.sat(left)) * v.YScale;
    const double k = -0.002 * l;
    bool guide = false;
    const double first = std::floor(lo / step) + 1.0;
    for (int n = 0; n <= maxLines; ++n) {
        const double shown = (first + n) * step;
        if (!(shown < hi)) break;
        const float value = Narrow(SI(q, shown));
        const double startX = FracIndex(sat.data(), value, r);
        const double startW = SaturationAt(t, startX);
        const bool toBottom = dry[r] >= value;
        const double endX = toBottom ? FracIndex(dry.data(), value, r) : r;
        const double endW = toBottom ? 0.0 : FracIndex(edge.data(), value, 100) * satW[r] * 0.01;
        guide = true;
        const double px = (endX - v.ViewLeft) * v.XScale;
        const double py = kBottom - endW * v.YScale;
        const double sx = (startX - v.ViewLeft) * v.XScale;
        const double sy = kBottom - startW * v.YScale;
        // a line that is vertical or parallel to the guide has no crossing with it
        if (sx == px) continue;
        const double m = (sy - py) / (sx - px);
        const double cst = (py * sx - sy * px) / (sx - px);
        if (m == k) continue;
        const double xi = (l - cst) / (m - k);
        const double yi = (m * l - cst * k) / (m - k);
        if (!std::isfinite(xi) || !std::isfinite(yi)) continue;
        c.MoveTo(PixelOf(px), PixelOf(py));
        c.LineTo(PixelOf(xi), PixelOf(yi));
        c.TextOut(PixelOf(xi) + labelDx, PixelOf(yi) + labelDy, RoundText(shown, step));
    }
    if (guide) {
        c.MoveTo(500, 0);
        c.LineTo(0, PixelOf(l));
    }
}

void DrawH(Canvas& c, const ChartTable& t, const ChartView& v) {
    c.SetPen(colors::Teal, 1);
    c.SetFont(colors::Teal, 8);
    DrawRoundSloped(c, t, v, Quantity::Enthalpy, kHLines, 0, 0,
                    [](float w, int j) { return PsyProperty(H_AH, Temperature(j), w); });
}

void DrawSV(Canvas& c, const ChartTable& t, const ChartView& v, float patm) {
    c.SetPen(colors::Silver, 1);
    c.SetFont(colors::Silver, 8);
    DrawRoundSloped(c, t, v, Quantity::SpecificVolume, kSVLines, -15, -20,
                    [patm](float w, int j) { return PsyProperty(SV_AH, patm, Temperature(j), w); });
}

}  // namespace

double RoundStep(double span, int maxLines) {
    if (!(span > 0.0) || !std::isfinite(span) || maxLines < 1) return 0.0;
    double decade = std::pow(10.0, std::floor(std::log10(span / maxLines)));
    for (int round = 0; round < 3 && decade > 0.0 && std::isfinite(decade); ++round) {
        for (double m : {1.0, 2.0, 5.0})
            if (span / (m * decade) <= maxLines) return m * decade;
        decade *= 10.0;
    }
    return 0.0;
}

void DrawIPTitle(Canvas& c, float patm) {
    c.SetFont(colors::Black, 12);
    c.TextOut(120, 10,
              "Patm : " + FormatShown(Quantity::Pressure, kIP, patm) + "  " +
                  std::string(ShortUnitText(Quantity::Pressure, kIP)));
    c.SetFont(colors::Black, 8);
}

void DrawIPUnitBox(Canvas& c) {
    struct Row {
        const char* name;
        Quantity quantity;
        Rgb colour;
    };
    static constexpr Row kRows[] = {
        {" T", Quantity::Temperature, colors::Black},
        {" RH", Quantity::Percent, colors::Red},
        {" AH", Quantity::HumidityRatio, colors::Green},
        {" H", Quantity::Enthalpy, colors::Teal},
        {" SV", Quantity::SpecificVolume, colors::Silver},
        {"Hfg", Quantity::EnthalpyDifference, colors::Black},
        {"DOS", Quantity::Percent, colors::Black},
        {" Pw", Quantity::VapourPressure, colors::Gray},
    };
    c.SetPen(colors::Black, 1);
    c.RoundRect(5, 15, 100, 150, 5, 5);
    c.SetFont(colors::Black, 8);
    c.TextOut(40, 10, "Units");
    int y = 25;
    for (const Row& r : kRows) {
        // the per cent sign one space further in, as in the SI box
        const std::string unit = (r.quantity == Quantity::Percent ? ":  " : ": ") +
                                 std::string(UnitText(r.quantity, kIP));
        c.SetFont(r.colour, 8);
        c.TextOut(15, y, r.name);
        c.TextOut(40, y, unit);
        y += 15;
    }
}

void DrawIPFamilies(Canvas& c, const ChartTable& t, const ChartView& v, const ChartOptions& o,
                    float patm) {
    if (o.T) DrawT(c, t, v);
    if (o.AH) DrawAH(c, t, v, patm);
    if (o.Pw) DrawPw(c, t, v, patm);
    if (o.H) DrawH(c, t, v);
    if (o.SV) DrawSV(c, t, v, patm);
}
