/*
 * Paints the Mollier diagram onto a Canvas. DrawMollierChart builds a ChartMapping of the Mollier
 * kind and a Plot that bundles the canvas, the mapping and the unit system, then draws back to
 * front: fog shading, underlay layers, title and unit box, frame, overlay marks, the property
 * families selected in ChartOptions, overlay layers and the legend. ChartTable holds one entry per
 * whole degree, with index j = tdb + 40 running from 0 to 110, and the helpers interpolate between
 * entries. Label texts come from a per-thread cache. If an overlay state fails to parse, drawing
 * stops after the overlay marks.
 */
#include "chart/mollier_chart.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "chart/curve_builders.h"
#include "chart/ip_grid.h"
#include "chart/legend.h"
#include "core/number_format.h"
#include "core/psy_property.h"
#include "core/unit_system.h"

namespace {

constexpr int kRight = kChartRight;
constexpr int kBottom = kChartBottom;
constexpr double kLatent = 2501.0;  // kJ/kg, of the enthalpy the property equations use

using Pt = PixelPoint;

// Label texts formatted once per value and thread, as the lines keep them from one drawing to
// the next.
const std::string& LabelText(double value) {
    // The cache is keyed by the bit pattern of the double, so equal values share one entry while
    // 0.0 and -0.0 get separate ones.
    thread_local std::unordered_map<std::uint64_t, std::string> texts;
    const auto key = std::bit_cast<std::uint64_t>(value);
    if (auto it = texts.find(key); it != texts.end()) return it->second;
    // Clearing at 4096 entries bounds the cache, but it also ends texts handed out earlier, so
    // every caller here uses or copies the returned text before making the next call.
    if (texts.size() >= 4096) texts.clear();
    return texts.emplace(key, FormatGeneral(value)).first->second;
}

// Plot holds references to the canvas and the mapping, so it must not outlive them;
// DrawMollierChart keeps all three as locals in the same scope.
struct Plot {
    Canvas& c;
    const ChartMapping& m;
    UnitSystem u;  // of the lines and labels; the plane is SI in both

    Pt At(double tdb, double w) const { return m.ToPixel(tdb, w); }
    void Line(Pt a, Pt b) const {
        c.MoveTo(a.x, a.y);
        c.LineTo(b.x, b.y);
    }
    // Draws a 6 by 6 pixel circle centred on p, in the current pen and fill.
    void Marker(Pt p) const { c.Ellipse(p.x - 3, p.y - 3, p.x + 3, p.y + 3); }
    // The pixel of the top edge at the humidity ratio of p (a line of constant W goes up to it).
    Pt TopAbove(Pt p) const { return {p.x, 0}; }
    // The pixel of enthalpy h at humidity ratio w: on the straight enthalpy line.
    Pt AtEnthalpy(double h, double w) const {
        // Solves h = 1.006 t + w (2501 + 1.805 t) for t; h = 50 and w = 0.01 give (50 - 25.01) /
        // 1.02405, which is about 24.40 degC.
        return At((h - kLatent * w) / (1.006 + 1.805 * w), w);
    }
};

// Table index 0 is -40 degC and index 110 is 70 degC.
double Temperature(int j) {
    return j - 40.0;
}

// The humidity ratio of the drawn saturation line (straight between whole degrees) at tdb.
double SaturationAt(const ChartTable& t, double tdb) {
    // The clamp keeps j within the table, and capping k at 109 keeps k + 1 in range. For example,
    // tdb = 20.5 gives j = 60.5 and returns halfway between sat(60) and sat(61), while 70 degC
    // gives k = 109 with fraction 1, which is sat(110).
    const double j = std::clamp(tdb + 40.0, 0.0, 110.0);
    const int k = std::min(static_cast<int>(j), 109);
    return t.sat(k) + (j - k) * (double(t.sat(k + 1)) - t.sat(k));
}

// The shaded polygon follows the saturation line across the view, then turns down the right side
// and back along the bottom edge, which closes the region below the line.
void DrawFog(const Plot& p, const ChartTable& t, const ChartView& v) {
    std::vector<Pt> region;
    region.reserve(static_cast<std::size_t>(v.ViewRight - v.ViewLeft) + 4);
    for (int j = v.ViewLeft; j <= v.ViewRight; ++j)
        region.push_back(p.At(Temperature(j), t.sat(j)));
    // The list is empty only when ViewRight is less than ViewLeft.
    if (region.empty()) return;
    const Pt first = region.front(), last = region.back();
    // The max carries the shading out to the right frame even when the last saturation point lies
    // left of it.
    region.push_back({std::max(last.x, kRight), last.y});
    region.push_back({std::max(last.x, kRight), kBottom});
    region.push_back({first.x, kBottom});
    p.c.SetPen(kFogColour, 1);
    p.c.SetFill(kFogColour);
    p.c.Polygon(region);
    // Fill goes back to white so later markers and boxes are not filled with the fog colour.
    p.c.SetFill(colors::White);
}

void DrawTitle(Canvas& c, float patm, UnitSystem u) {
    c.SetFont(colors::Black, 12);
    // In SI the pressure is shown as given, with up to three decimals; in any other system it is
    // converted through FormatShown.
    const std::string value = u == UnitSystem::SI ? FormatFloat("###0.###", patm)
                                                  : FormatShown(Quantity::Pressure, u, patm);
    c.TextOut(385, 460,
              "Patm : " + value + "  " + std::string(ShortUnitText(Quantity::Pressure, u)));
    c.SetFont(colors::Black, 8);
    c.TextOut(470, 420, "Fog");
}

// The units, in the fog region at the lower right, clear of the curves.
void DrawUnitBox(Canvas& c, UnitSystem u) {
    struct Row {
        const char* name;
        const char* unit;  // in SI: x in g/kg, not the kg/kg of the fields
        Quantity quantity;
        Rgb colour;
    };
    static constexpr Row kRows[] = {
        {" t", ": degree C", Quantity::Temperature, colors::Black},
        {" RH", ":  %", Quantity::Percent, colors::Red},
        {" x", ": g/kg DA", Quantity::HumidityRatio, colors::Green},
        {" h", ": kJ/kg DA", Quantity::Enthalpy, colors::Teal},
        {" SV", ": m3/kg DA", Quantity::SpecificVolume, colors::Silver},
        {" Pw", ": kPa", Quantity::VapourPressure, colors::Gray},
    };
    // The six rows, 15 px apart from y = 310 to 385, fit inside the box, which runs from y = 300
    // to 405.
    constexpr int kLeft = 450, kTop = 300;
    c.SetPen(colors::Black, 1);
    c.RoundRect(kLeft, kTop, kLeft + 95, kTop + 105, 5, 5);
    c.SetFont(colors::Black, 8);
    c.TextOut(kLeft + 35, kTop - 5, "Units");
    int y = kTop + 10;
    for (const Row& r : kRows) {
        c.SetFont(r.colour, 8);
        c.TextOut(kLeft + 10, y, r.name);
        if (u == UnitSystem::SI)
            c.TextOut(kLeft + 35, y, r.unit);
        else
            c.TextOut(kLeft + 35, y,
                      (r.quantity == Quantity::Percent ? ":  " : ": ") +
                          std::string(UnitText(r.quantity, u)));
        y += 15;
    }
}

// The frame and the saturation line.
void DrawFrame(const Plot& p, const ChartTable& t, const ChartView& v) {
    Canvas& c = p.c;
    c.SetPen(colors::Black, 1);
    // Only the left, bottom and right edges are stroked; the saturation line follows in a heavier
    // pen as a polyline through the whole-degree table points.
    c.MoveTo(0, 0);
    c.LineTo(0, kBottom);
    c.LineTo(kRight, kBottom);
    c.LineTo(kRight, 0);
    c.SetPen(colors::Black, 2);
    const Pt start = p.At(Temperature(v.ViewLeft), t.sat(v.ViewLeft));
    c.MoveTo(start.x, start.y);
    for (int j = v.ViewLeft + 1; j <= v.ViewRight; ++j) {
        const Pt q = p.At(Temperature(j), t.sat(j));
        c.LineTo(q.x, q.y);
    }
}

// The humidity-ratio axis: ticks and labels in g/kg (grains per pound in IP) along the bottom;
// with AH the lines of constant humidity ratio up from the saturation line.
void DrawWAxis(const Plot& p, const ChartTable& t, const ChartView& v, bool lines) {
    Canvas& c = p.c;
    const bool si = p.u == UnitSystem::SI;
    // at the right edge
    const double top =
        si ? p.m.TopAH() * 1000.0 : ToShown(Quantity::HumidityRatio, p.u, p.m.TopAH());
    // The test also rejects NaN, because a comparison with NaN is false.
    if (!(top > 0.0) || !std::isfinite(top)) return;
    const double step = RoundStep(top, 10);
    c.SetPen(colors::Green, 1);
    c.SetFont(colors::Black, 8);
    // There are at most ten ticks, each at a whole multiple of step that does not pass the right
    // edge.
    for (int i = 1; i <= 10 && i * step <= top; ++i) {
        const double g = i * step;
        const double w = si ? g / 1000.0 : FromShown(Quantity::HumidityRatio, p.u, g);
        const Pt bottom{PixelOf(w * p.m.WScale()), kBottom};
        if (lines) {
            // FracIndex finds the fractional table index where saturation reaches w, and
            // subtracting 40 gives the dry-bulb temperature where the line of constant w leaves
            // the saturation line. That start is clamped to the view's left temperature.
            const double from = FracIndex(t.SatRow(), static_cast<float>(w), 110) - 40.0;
            p.Line(p.At(std::max(from, Temperature(v.ViewLeft)), w), p.TopAbove(bottom));
        }
        p.Line(bottom, {bottom.x, kBottom + 4});
        // Labels are left off near the left edge, where the temperature labels are, and near the
        // right edge, where the axis title sits at kRight - 40.
        if (bottom.x > 60 && bottom.x < kRight - 45)
            c.TextOut(bottom.x - 7, kBottom + 5, LabelText(g));
    }
    c.SetFont(colors::Black, 10);
    c.TextOut(kRight - 40, kBottom + 4,
              si ? "x g/kg" : "x " + std::string(ShortUnitText(Quantity::HumidityRatio, p.u)));
    c.SetFont(colors::Black, 8);
}

// Isotherms at round degrees F, every 5 (labels every 10) where they are far enough apart. Any
// isotherm is straight: from dry air to the saturation line.
void DrawTFahrenheit(const Plot& p, const ChartTable& t, const ChartView& v) {
    Canvas& c = p.c;
    // This is the pixel spacing of 1 F isotherms, scaled by 1.006 (the dry-air slope in kJ/kg per
    // degC) and by 5/9. With HeightScale 3 it is about 1.68 px, so every = 5 (8.4 px) and
    // labelEvery = 10 (16.8 px).
    const double perDegree = p.m.HeightScale() * 1.006 * 5.0 / 9.0;
    int every = 5;
    for (int e : {5, 10, 20, 50}) {
        every = e;
        if (e * perDegree >= 4.0) break;
    }
    int labelEvery = 10;
    for (int e : {10, 20, 50, 100}) {
        labelEvery = std::max(e, every);
        if (labelEvery % every == 0 && labelEvery * perDegree >= 12.0) break;
    }
    // The range is limited to table indices 0..110 and converted to the shown unit.
    const double lo = ToShown(Quantity::Temperature, p.u, Temperature(std::max(v.ViewLeft, 0)));
    const double hi = ToShown(Quantity::Temperature, p.u, Temperature(std::min(v.ViewRight, 110)));
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    c.SetPen(colors::Green, 1);
    c.SetFont(colors::Black, 8);
    // Drawing starts at the first multiple of every at or above lo; lo = -40 with every = 5 gives
    // ceil(-8) * 5 = -40.
    for (int f = static_cast<int>(std::ceil(lo / every)) * every; f <= hi; f += every) {
        const double tdb = FromShown(Quantity::Temperature, p.u, f);
        const Pt left = p.At(tdb, 0.0);
        // Round F values fall between table entries, so the saturation end of each isotherm is
        // interpolated.
        p.Line(left, p.At(tdb, SaturationAt(t, tdb)));
        if (f % labelEvery == 0) c.TextOut(2, left.y - 6, LabelText(f));
    }
    c.TextOut(2, kBottom + 5, "t " + std::string(UnitText(Quantity::Temperature, p.u)));
}

void DrawT(const Plot& p, const ChartTable& t, const ChartView& v) {
    if (p.u != UnitSystem::SI) return DrawTFahrenheit(p, t, v);
    Canvas& c = p.c;
    // Lines are spaced at least 4 px apart and labels at least 12 px, with labelEvery a multiple
    // of every. With HeightScale 2 the spacing is 2.012 px per degree, so every = 2 and labelEvery
    // = 10, because 5 is not a multiple of 2.
    const double perDegree = p.m.HeightScale() * 1.006;
    int every = 1;
    for (int e : {1, 2, 5, 10}) {
        every = e;
        if (e * perDegree >= 4.0) break;
    }
    int labelEvery = every;
    for (int e : {1, 2, 5, 10, 20}) {
        labelEvery = std::max(e, every);
        if (labelEvery % every == 0 && labelEvery * perDegree >= 12.0) break;
    }
    c.SetPen(colors::Green, 1);
    c.SetFont(colors::Black, 8);
    for (int j = v.ViewLeft; j <= v.ViewRight; ++j) {
        const int tdb = j - 40;
        // A zero remainder also holds for negative temperatures, so -40 and -35 pass when every is
        // 5.
        if (tdb % every != 0) continue;
        const Pt left = p.At(tdb, 0.0);
        p.Line(left, p.At(tdb, t.sat(j)));
        if (tdb % labelEvery == 0) c.TextOut(2, left.y - 6, LabelText(tdb));
    }
    c.TextOut(2, kBottom + 5, "t degree C");
}

void DrawRH(const Plot& p, const ChartTable& t, const ChartView& v) {
    Canvas& c = p.c;
    c.SetPen(colors::Red, 1);
    c.SetFont(colors::Red, 8);
    // Ten curves, from 10 % to 100 %, are drawn as polylines through the table's per-degree
    // values, each labelled at its rightmost point.
    for (int i = 1; i <= 10; ++i) {
        Pt last = p.At(Temperature(v.ViewLeft), t.RHCurve(i, v.ViewLeft));
        c.MoveTo(last.x, last.y);
        for (int j = v.ViewLeft + 1; j <= v.ViewRight; ++j) {
            last = p.At(Temperature(j), t.RHCurve(i, j));
            c.LineTo(last.x, last.y);
        }
        // below the enthalpy labels where the curve meets the top edge
        c.TextOut(std::min(last.x, kRight - 30) - 8, std::max(last.y, 13) + 3,
                  LabelText(10.0 * i) + "%");
    }
}

// Lines of round enthalpy (in the shown units, each with its own reference), from the left or
// top edge down to the saturation line.
void DrawH(const Plot& p, const ChartTable& t) {
    Canvas& c = p.c;
    // This is the height (h - 2501 x) at the top edge: the bottom height plus the chart's pixel
    // height converted to enthalpy units.
    const double topHeight = p.m.BottomHeight() + kBottom / p.m.HeightScale();
    const double wTop = p.m.TopAH();
    const double low = p.m.BottomHeight();
    // The highest enthalpy on the plane is at the top-right corner, where x = TopAH; the lowest is
    // dry air at the bottom-left.
    const double high = topHeight + kLatent * wTop;
    if (!(high > low) || !std::isfinite(high - low)) return;
    // the enthalpy of saturated air at each temperature of the view, rising with it
    float sat[111];
    // Saturated enthalpy rises with temperature, so FracIndex can search this array for where each
    // enthalpy line meets saturation.
    for (int j = 0; j <= 110; ++j) sat[j] = PsyProperty(H_AH, float(Temperature(j)), t.sat(j));
    const double shownLow = ToShown(Quantity::Enthalpy, p.u, low);
    const double shownHigh = ToShown(Quantity::Enthalpy, p.u, high);
    const double step = RoundStep(shownHigh - shownLow, 20);
    if (!(step > 0.0)) return;
    c.SetPen(colors::Teal, 1);
    c.SetFont(colors::Teal, 8);
    const double first = std::ceil(shownLow / step) * step;
    // At most 22 lines are drawn, starting from the first round value at or above the lowest
    // enthalpy.
    for (int i = 0; i <= 21 && first + i * step <= shownHigh; ++i) {
        const double shown = first + i * step;
        const double h = FromShown(Quantity::Enthalpy, p.u, shown);
        // A line starts on the top edge where h - 2501 x = topHeight, or on the left edge at x = 0
        // when h is lower; topHeight 60 and h 85 give x = 0.01.
        const double wStart = std::max(0.0, (h - topHeight) / kLatent);
        const double j = FracIndex(sat, static_cast<float>(h), 110);
        const int k = std::clamp(static_cast<int>(j), 0, 109);
        const double wEnd = t.sat(k) + (j - k) * (double(t.sat(k + 1)) - t.sat(k));
        // This skips lines that would meet saturation at or before their start point.
        if (!(wEnd > wStart)) continue;
        const Pt end = p.AtEnthalpy(h, wEnd);
        p.Line(p.AtEnthalpy(h, wStart), end);
        // the enthalpy scale along the saturation line, in the fog region where nothing else is
        if (end.y < kBottom - 12 && end.x < kRight - 20)
            c.TextOut(end.x + 4, end.y + 2, LabelText(shown));
    }
}

float Narrow(double v) {
    constexpr double kMax = 3.0e38;
    // Clamping keeps the float conversion finite, so infinities become plus or minus 3e38; NaN
    // passes through unchanged.
    return std::isnan(v) ? static_cast<float>(v) : static_cast<float>(std::clamp(v, -kMax, kMax));
}

// Vapour-pressure lines: vertical, from the saturation line up, labelled near the top; in IP at
// round psi.
void DrawPw(const Plot& p, const ChartTable& t, const ChartView& v, float patm) {
    Canvas& c = p.c;
    c.SetPen(colors::Gray, 1);
    c.SetFont(colors::Gray, 8);
    if (p.u != UnitSystem::SI) {
        // In non-SI units the scale runs up to the vapour pressure at the humidity ratio of the
        // right edge, with lines at round steps strictly below it.
        const double topPw = PsyProperty(Pw_AH, patm, Narrow(p.m.TopAH()));
        const double top = ToShown(Quantity::VapourPressure, p.u, topPw);
        const double step = RoundStep(top, 10);
        for (int n = 1; step > 0.0 && n <= 10 && n * step < top; ++n) {
            const double pw = FromShown(Quantity::VapourPressure, p.u, n * step);
            const float w = PsyProperty(AH_Pw, patm, Narrow(pw));
            if (!(w > 0.0f) || !std::isfinite(w)) continue;
            // Each vertical line starts where saturation reaches its humidity ratio, or at the
            // view's left temperature if that is further right.
            const double from = FracIndex(t.SatRow(), w, 110) - 40.0;
            const Pt start = p.At(std::max(from, Temperature(v.ViewLeft)), w);
            p.Line(start, p.TopAbove(start));
            c.TextOut(start.x + 2, 30, LabelText(n * step));
        }
        return;
    }
    // In SI the table supplies nine lines; line i is labelled i tenths of PwRef.
    for (int i = 1; i <= 9; ++i) {
        const double w = t.PwLevel(i);
        const Pt start = p.At(double(t.PwStart(i)) - 40.0, w);
        p.Line(start, p.TopAbove(start));
        c.TextOut(start.x + 2, 30, FormatFloat("###0.##", i * double(t.PwRef()) * 0.1));
    }
}

void DrawSV(const Plot& p, const ChartTable& t, const ChartView& v, float patm) {
    Canvas& c = p.c;
    c.SetPen(colors::Silver, 1);
    c.SetFont(colors::Silver, 8);
    std::vector<Pt> placed;
    // Table rows are scanned from cold to warm, skipping lines whose end index lies at or left of
    // the view's left edge.
    for (int j = 0; j < v.ViewRight; ++j) {
        if (!(double(t.SVEndX(j)) - v.ViewLeft > 0)) continue;
        const Pt start = p.At(double(t.SVStartX(j)) - 40.0, t.SVStartW(j));
        const Pt end = p.At(double(t.SVEndX(j)) - 40.0, t.SVEndW(j));
        p.Line(start, end);
        const float tdb = static_cast<float>(Temperature(j));
        std::string text = LabelText(
            ToShown(Quantity::SpecificVolume, p.u, PsyProperty(SV_AH, patm, tdb, t.sat(j))));
        if (text.size() > 6) text.resize(6);
        // right of the temperature labels, and none over another
        const Pt label{std::max(end.x + 2, 24), end.y + 2};
        // A label is skipped if it would sit within 38 px across and 13 px down of one already
        // placed, so colder lines win.
        const bool free = std::none_of(placed.begin(), placed.end(), [label](Pt q) {
            return std::abs(label.x - q.x) < 38 && std::abs(label.y - q.y) < 13;
        });
        if (!free) continue;
        c.TextOut(label.x, label.y, text);
        placed.push_back(label);
    }
}

// The marks of the overlays, at the states the psychrometric chart marks: lines of constant dry
// bulb run along the isotherm from dry air, lines of constant humidity ratio up to the top edge.
bool DrawOverlay(Overlay overlay, const AirState& s, const ChartTable& t, const OverlayTexts& texts,
                 const Plot& p, DrawOutcome& out) {
    Canvas& c = p.c;
    // kStateLine is the table row holding the lines through the current state: the enthalpy line
    // from its saturation point (the wet bulb) and the specific-volume line.
    const int k = ChartTable::kStateLine;
    const Pt st = p.At(s.Tdb, s.AH);
    const Pt hStart = p.At(double(t.HStartX(k)) - 40.0, t.HStartW(k));
    const Pt hEnd = p.At(double(t.HEndX(k)) - 40.0, t.HEndW(k));
    c.SetPen(colors::Blue, 2);
    c.SetFont(colors::Blue, 8);
    switch (overlay) {
        case Overlay::State: {
            p.Marker(st);
            c.TextOut(st.x + 5, st.y + 5, "Tdb");
            // The dry-bulb isotherm runs from dry air up to the humidity ratio at saturation
            // pressure Pws.
            const float ws = PsyProperty(AH_Pw, s.Patm, s.Pws);
            p.Line(p.At(s.Tdb, 0.0), p.At(s.Tdb, ws));
            const Pt dp = p.At(s.Tdp, s.AH);
            p.Marker(dp);
            p.Line(dp, p.TopAbove(dp));
            c.TextOut(dp.x + 5, dp.y, "Tdp");
            p.Marker(hStart);
            c.TextOut(hStart.x + 5, hStart.y, "Twb");
            p.Line(hStart, hEnd);
            p.Line(p.At(double(t.SVStartX(k)) - 40.0, t.SVStartW(k)),
                   p.At(double(t.SVEndX(k)) - 40.0, t.SVEndW(k)));
            return true;
        }
        case Overlay::Process: {
            const std::pair<const std::string*, const std::string*> pairs[] = {
                {&texts.tdb1, &texts.ah1}, {&texts.tdb2, &texts.ah2}};
            const char* names[] = {"State 1", "State 2"};
            for (int i = 0; i < 2; ++i) {
                // If state 1 fails to parse, nothing more is drawn and the outcome holds what the
                // parser reported.
                const std::optional<PlaneState> q =
                    ParsedPlaneState(*pairs[i].first, *pairs[i].second, out);
                if (!q) return false;
                const Pt at = p.At(q->tdb, q->w);
                p.Marker(at);
                c.TextOut(at.x + 5, at.y + 5, names[i]);
            }
            return true;
        }
        case Overlay::Pad: {
            p.Marker(st);
            c.TextOut(st.x + 5, st.y + 5, "Outdoor");
            p.Line(p.At(s.Tdb, 0.0), st);
            const std::optional<PlaneState> q = ParsedPlaneState(texts.tdb2, texts.ah2, out);
            if (!q) return false;
            const Pt after = p.At(q->tdb, q->w);
            p.Marker(after);
            c.TextOut(after.x + 5, after.y + 5, "AfterPad");
            p.Line(p.At(q->tdb, 0.0), after);
            // The saturation end of the state's enthalpy line is marked "100%", with its isotherm
            // down to dry air.
            p.Marker(hStart);
            c.TextOut(hStart.x + 5, hStart.y, "100%");
            p.Line(hStart, p.At(double(t.HStartX(k)) - 40.0, 0.0));
            p.Line(hStart, hEnd);
            return true;
        }
        case Overlay::Vpd: {
            p.Marker(st);
            c.TextOut(st.x + 5, st.y + 5, "Air");
            p.Line(st, p.TopAbove(st));
            const std::optional<PlaneState> q = ParsedPlaneState(texts.tdb2, texts.ah2, out);
            if (!q) return false;
            const Pt leaf = p.At(q->tdb, q->w);
            p.Marker(leaf);
            c.TextOut(leaf.x + 5, leaf.y + 5, "Leaf");
            p.Line(leaf, p.TopAbove(leaf));
            return true;
        }
    }
    // This is reached only for an Overlay value not listed in the switch.
    return true;
}

void DrawLayers(const std::vector<std::shared_ptr<const ChartLayer>>& layers, Canvas& c,
                const ChartMapping& m) {
    // Null entries are skipped; fill is then reset so later shapes fill white whatever the layers
    // left set.
    for (const auto& layer : layers)
        if (layer) layer->Draw(c, m);
    c.SetFill(colors::White);
}

void DrawLegendOfLayers(const ChartLayers& layers, Canvas& c, const ChartMapping& m) {
    std::vector<LegendEntry> rows;
    // Underlay entries come first, then overlay entries, each layer appending its own rows.
    for (const auto* place : {&layers.underlay, &layers.overlay})
        for (const auto& layer : *place)
            if (layer) layer->Legend(rows, m);
    if (rows.empty()) return;
    DrawLayerLegend(c, rows);
    c.SetFill(colors::White);
}

}  // namespace

DrawOutcome DrawMollierChart(const AirState& s, const ChartTable& t, const ChartView& v,
                             const ChartOptions& o, const OverlayTexts& texts, Canvas& c,
                             const ChartLayers& layers) {
    DrawOutcome out;
    const ChartMapping m(v, s.Patm, ChartKind::Mollier);
    const Plot p{c, m, o.units};
    // Fog comes before the underlay layers so they lie above the shading; the title, unit box and
    // frame then go over both.
    c.Clear();
    DrawFog(p, t, v);
    DrawLayers(layers.underlay, c, m);
    DrawTitle(c, s.Patm, o.units);
    if (o.unitLabel) DrawUnitBox(c, o.units);
    DrawFrame(p, t, v);

    // A failed parse returns here, so the families, the overlay layers and the legend are not
    // drawn.
    if (!DrawOverlay(v.LastOverlay, s, t, texts, p, out)) return out;

    if (o.RH) DrawRH(p, t, v);
    if (o.T) DrawT(p, t, v);
    // Ticks and labels are always drawn; the lines of constant humidity ratio only when o.AH is
    // set.
    DrawWAxis(p, t, v, o.AH);
    if (o.Pw) DrawPw(p, t, v, s.Patm);
    if (o.H) DrawH(p, t);
    if (o.SV) DrawSV(p, t, v, s.Patm);
    DrawLayers(layers.overlay, c, m);
    // The legend is drawn last so it sits above every line and layer.
    DrawLegendOfLayers(layers, c, m);
    return out;
}
