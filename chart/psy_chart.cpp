/*
 * Fixes the chart's view around a state, rebuilds the view's line tables, and draws the whole
 * psychrometric chart onto a Canvas. UpdateChart must run first: FixView sets the column range and
 * scales, the Build functions fill the ChartTable up to ViewRight, and the overlay is stored in
 * the view. DrawPsyChart reads only those. It draws, in order, the underlay layers, title, unit
 * box, saturation frame, overlay marks, curve families in SI or IP, overlay layers and the layer
 * legend. A second-point text that is no number ends the drawing after the overlay, and axis label
 * texts are formatted once per value and thread.
 */
#include "chart/psy_chart.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "chart/curve_builders.h"
#include "chart/ip_grid.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/psy_property.h"

namespace {

constexpr int kRight = kChartRight;
constexpr int kBottom = kChartBottom;

using Pt = PixelPoint;

struct ViewResult {
    bool disableZoomOut = false;
};

// Places the view's column range around s.Tdb and sets XScale and YScale. The half-width z is
// clamped to at least kMinHalfWidth. The window is recentred when asked or when Tdb lies outside
// it, then slid to fit between kChartLowestTdb and kChartHighestTdb.
ViewResult FixView(const AirState& s, const ChartTable& t, ChartView& v, bool centralize) {
    ViewResult out;
    const int z = std::clamp(v.ZoomHalfWidth, kMinHalfWidth, 1000);
    if (centralize) v.ViewCentre = CentreOf(s.Tdb);
    int right = v.ViewCentre + z;
    int left = v.ViewCentre - z;
    // Recentres even without centralize once Tdb has left the window, so the view follows the
    // state.
    if (s.Tdb > right || s.Tdb < left) {
        v.ViewCentre = CentreOf(s.Tdb);
        right = v.ViewCentre + z;
        left = v.ViewCentre - z;
    }
    constexpr int kLow = kChartLowestTdb, kHigh = kChartHighestTdb;
    // Slides the window back inside the chart and keeps its width at 2z. With z = 10 and a centre
    // 5 below kHigh, right becomes kHigh and left kHigh - 20. Only when 2z exceeds the chart's
    // whole range is the window cut to that range and ZoomOut disabled.
    if (right > kHigh) {
        right = kHigh;
        left = kHigh - 2 * z;
        if (left < kLow) {
            left = kLow;
            out.disableZoomOut = true;
        }
    } else if (left < kLow) {
        left = kLow;
        right = 2 * z + kLow;
        if (right > kHigh) {
            right = kHigh;
            out.disableZoomOut = true;
        }
    }
    // Stored as table columns counted from kChartLowestTdb, the indexes that t.sat and the line
    // tables take.
    v.ViewLeft = left - kLow;
    v.ViewRight = right - kLow;
    // Pixels per column across kRight; a span of 20 columns gives kRight / 20.
    v.XScale = float(kRight) / static_cast<float>(v.ViewRight - v.ViewLeft);
    // a saturation row that is not positive (pressure at or below the saturation
    // pressure) gives no usable scale; keep one so every mapping stays finite
    const double top = t.sat(v.ViewRight);
    // The saturation humidity at the right edge maps to y = kBottom - w x YScale = 0, the top of
    // the plot.
    const double yScale = kBottom / top;
    v.YScale = (top > 0.0 && std::isfinite(yScale) && yScale < 1e30) ? static_cast<float>(yScale)
                                                                     : float(kBottom);
    return out;
}

// Feature layers; the chart's own marks that follow set pen and font themselves and
// expect the white fill.
void DrawLayers(const std::vector<std::shared_ptr<const ChartLayer>>& layers, Canvas& c,
                const ChartView& v, float patm) {
    // With no layers, no mapping is built and the fill is not reset.
    if (layers.empty()) return;
    const ChartMapping mapping(v, patm);
    for (const auto& layer : layers)
        if (layer) layer->Draw(c, mapping);
    c.SetFill(colors::White);
}

// The colours the layers drew, named in one small legend over everything.
void DrawLegendOfLayers(const ChartLayers& layers, Canvas& c, const ChartView& v, float patm) {
    if (layers.underlay.empty() && layers.overlay.empty()) return;
    const ChartMapping mapping(v, patm);
    std::vector<LegendEntry> rows;
    // Underlay rows come before overlay rows; null layers are skipped here as in DrawLayers.
    for (const auto* place : {&layers.underlay, &layers.overlay})
        for (const auto& layer : *place)
            if (layer) layer->Legend(rows, mapping);
    // Layers that add no rows leave no empty legend box.
    if (rows.empty()) return;
    DrawLayerLegend(c, rows);
    c.SetFill(colors::White);
}

// Label texts, formatted once per value and thread: the lines keep their labels from one drawing
// to the next, so a redraw looks them up instead of formatting them again.
template <typename Key, typename Format>
const std::string& Remembered(std::unordered_map<Key, std::string>& texts, Key key, Format format) {
    if (auto it = texts.find(key); it != texts.end()) return it->second;
    // A full map is emptied whole rather than trimmed, which ends references handed out before.
    // Each caller therefore passes the text straight to TextOut. Other references stay valid,
    // since unordered_map keeps its elements in place on insertion.
    if (texts.size() >= 4096) texts.clear();
    return texts.emplace(key, format()).first->second;
}

const std::string& IntText(int n) {
    thread_local std::unordered_map<int, std::string> texts;
    return Remembered(texts, n, [n] { return FormatPrintf("%d", {static_cast<double>(n)}); });
}

const std::string& GeneralText(double v) {
    thread_local std::unordered_map<std::uint64_t, std::string> texts;
    // Keyed by the double's bit pattern, so only identical values share a text; 0.0 and -0.0 get
    // separate entries.
    return Remembered(texts, std::bit_cast<std::uint64_t>(v), [v] { return FormatGeneral(v); });
}

// Marks of the overlays: markers, lines and the pixel of a (Tdb, W) point.
struct Marks {
    Canvas& c;
    const ChartView& v;

    // A 6 by 6 ellipse around the pixel, in the current pen and fill.
    void Marker(Pt p) { c.Ellipse(p.x - 3, p.y - 3, p.x + 3, p.y + 3); }
    void Line(Pt a, Pt b) {
        c.MoveTo(a.x, a.y);
        c.LineTo(b.x, b.y);
    }
    // formed as (Tdb + 40 - ViewLeft) x XScale
    Pt AtTemperature(double tdb, double w) const { return {ChartX(v, tdb + 40.0), ChartY(v, w)}; }
};

void DrawTitle(Canvas& c, float patm) {
    c.SetFont(colors::Black, 12);
    c.TextOut(120, 10, "Patm : " + FormatFloat("###0.###", patm) + "  kPa");
    // Resets the font to the 8 points the later texts expect.
    c.SetFont(colors::Black, 8);
}

void DrawUnitBox(Canvas& c) {
    struct Row {
        const char* name;
        const char* unit;
        Rgb colour;
        int y;
    };
    // Each row's text colour is the one its family draws in (RH red, AH green, H teal, SV silver,
    // Pw gray). Rows sit 15 pixels apart inside the rounded box.
    static constexpr Row kRows[] = {
        {" T", ": degree C", colors::Black, 25},   {" RH", ":  %", colors::Red, 40},
        {" AH", ": kg/kg DA", colors::Green, 55},  {" H", ": kJ/kg DA", colors::Teal, 70},
        {" SV", ": m3/kg DA", colors::Silver, 85}, {"Hfg", ": kJ/kg", colors::Black, 100},
        {"DOS", ":  %", colors::Black, 115},       {" Pw", ": kPa", colors::Gray, 130},
    };
    c.SetPen(colors::Black, 1);
    c.RoundRect(5, 15, 100, 150, 5, 5);
    c.SetFont(colors::Black, 8);
    c.TextOut(40, 10, "Units");
    for (const Row& r : kRows) {
        c.SetFont(r.colour, 8);
        c.TextOut(15, r.y, r.name);
        c.TextOut(40, r.y, r.unit);
    }
}

void DrawFrame(Canvas& c, const ChartTable& t, const ChartView& v) {
    c.SetPen(colors::Black, 1);
    c.SetFont(colors::Black, 8);
    // Traces the saturation curve one column at a time across the view, then the right and bottom
    // edges; the left side is left open.
    c.MoveTo(0, ChartY(v, t.sat(v.ViewLeft)));
    for (int j = v.ViewLeft; j <= v.ViewRight; ++j) c.LineTo(ChartX(v, j), ChartY(v, t.sat(j)));
    c.LineTo(kRight, kBottom);
    c.LineTo(0, kBottom);
}

struct StateLine {
    Pt start, end;
};

StateLine HStateLine(const ChartTable& t, const ChartView& v) {
    // Row kStateLine of the enthalpy table, the line the State and Pad overlays draw; SVStateLine
    // reads the same row of the specific-volume table.
    const int k = ChartTable::kStateLine;
    return {{ChartX(v, t.HStartX(k)), ChartY(v, t.HStartW(k))},
            {ChartX(v, t.HEndX(k)), ChartY(v, t.HEndW(k))}};
}

StateLine SVStateLine(const ChartTable& t, const ChartView& v) {
    const int k = ChartTable::kStateLine;
    return {{ChartX(v, t.SVStartX(k)), ChartY(v, t.SVStartW(k))},
            {ChartX(v, t.SVEndX(k)), ChartY(v, t.SVEndW(k))}};
}

// The pixel of a second point's texts; none when a text stopped the drawing.
std::optional<Pt> ParsedPoint(const Marks& p, const std::string& tdb, const std::string& ah,
                              DrawOutcome& out) {
    // out is passed on so a failing text lands in badText.
    const std::optional<PlaneState> q = ParsedPlaneState(tdb, ah, out);
    if (!q) return std::nullopt;
    return p.AtTemperature(q->tdb, q->w);
}

// Returns false when a text stopped the drawing.
bool DrawOverlay(Overlay overlay, const AirState& s, const ChartTable& t, const ChartView& v,
                 const OverlayTexts& texts, Canvas& c, DrawOutcome& out) {
    Marks p{c, v};
    // Pixel of the current state; the State, Pad and Vpd overlays start from it.
    const Pt st = p.AtTemperature(s.Tdb, s.AH);
    c.SetPen(colors::Blue, 2);
    switch (overlay) {
        case Overlay::State: {
            p.Marker(st);
            c.TextOut(st.x - 25, st.y + 5, "Tdb");
            // Humidity at saturation for the state's Pws, so the vertical Tdb line ends on the
            // saturation curve.
            const float ws = PsyProperty(AH_Pw, s.Patm, s.Pws);
            p.Line({st.x, kBottom}, {st.x, ChartY(v, ws)});
            // Only the dew point's x is used; its marker and the line to the right edge sit on the
            // state's own row.
            const Pt dp = p.AtTemperature(s.Tdp, s.AH);
            c.MoveTo(dp.x, st.y);
            p.Marker({dp.x, st.y});
            c.LineTo(kRight, st.y);
            c.TextOut(dp.x - 25, st.y - 15, "Tdp");
            const StateLine h = HStateLine(t, v);
            // The start of the state's enthalpy line is marked and labelled Twb, and the line runs
            // from there to its end.
            p.Marker(h.start);
            c.TextOut(h.start.x, h.start.y - 15, "Twb");
            p.Line(h.start, h.end);
            const StateLine sv = SVStateLine(t, v);
            p.Line(sv.start, sv.end);
            return true;
        }
        case Overlay::Process: {
            const std::pair<const std::string*, const std::string*> pairs[] = {
                {&texts.tdb1, &texts.ah1}, {&texts.tdb2, &texts.ah2}};
            const char* names[] = {"State 1", "State 2"};
            // State 1 is drawn before State 2 is parsed, so a bad second text leaves State 1's
            // marker in the picture while the drawing stops.
            for (int i = 0; i < 2; ++i) {
                const std::optional<Pt> q = ParsedPoint(p, *pairs[i].first, *pairs[i].second, out);
                // false makes DrawPsyChart return before the curve families, the overlay layers
                // and the legend.
                if (!q) return false;
                p.Marker(*q);
                c.TextOut(q->x - 25, q->y + 5, names[i]);
            }
            return true;
        }
        case Overlay::Pad: {
            p.Marker(st);
            c.TextOut(st.x - 25, st.y + 5, "Outdoor");
            // Vertical drops from each point to the bottom edge lead down to their dry-bulb
            // labels.
            p.Line({st.x, kBottom}, st);
            const std::optional<Pt> q = ParsedPoint(p, texts.tdb2, texts.ah2, out);
            if (!q) return false;
            p.Marker(*q);
            c.TextOut(q->x - 25, q->y + 5, "AfterPad");
            p.Line({q->x, kBottom}, *q);
            const StateLine h = HStateLine(t, v);
            p.Marker(h.start);
            // The start of the state's enthalpy line is labelled 100%, with its own drop to the
            // bottom and the line itself.
            c.TextOut(h.start.x - 10, h.start.y - 15, "100%");
            p.Line(h.start, {h.start.x, kBottom});
            p.Line(h.start, h.end);
            return true;
        }
        case Overlay::Vpd: {
            p.Marker(st);
            c.TextOut(st.x - 25, st.y + 5, "Air");
            // Horizontal lines carry each point's humidity level to the right edge.
            p.Line(st, {kRight, st.y});
            const std::optional<Pt> q = ParsedPoint(p, texts.tdb2, texts.ah2, out);
            if (!q) return false;
            p.Marker(*q);
            c.TextOut(q->x - 25, q->y + 5, "Leaf");
            p.Line(*q, {kRight, q->y});
            return true;
        }
    }
    // Reached only for an overlay value outside the four cases.
    return true;
}

void DrawRH(Canvas& c, const ChartTable& t, const ChartView& v) {
    // Ten curves, one per RH step of i x 10 percent. Each is traced across every column in view
    // and labelled 10 x i at its right end, in the red that DrawPsyChart set.
    for (int i = 1; i <= 10; ++i) {
        c.MoveTo(0, ChartY(v, t.RHCurve(i, v.ViewLeft)));
        Pt last{0, 0};
        for (int j = v.ViewLeft; j <= v.ViewRight; ++j) {
            last = {ChartX(v, j), ChartY(v, t.RHCurve(i, j))};
            c.LineTo(last.x, last.y);
        }
        c.TextOut(last.x - 25, last.y + 3, IntText(10 * i));
    }
    c.TextOut(500, 3, "RH");
}

void DrawT(Canvas& c, const ChartTable& t, const ChartView& v) {
    c.SetPen(colors::Green, 1);
    c.SetFont(colors::Black, 8);
    for (int j = v.ViewLeft; j <= v.ViewRight; ++j) {
        // Lines are placed by their TLineX offset from the left column's, so the first sits at x =
        // 0. The label under the bottom edge is j - 40 in degC.
        const int x = PixelOf((double(t.TLineX(j)) - t.TLineX(v.ViewLeft)) * v.XScale);
        c.MoveTo(x, kBottom);
        c.LineTo(x, ChartY(v, t.TLineTop(j)));
        c.TextOut(x - 7, 483, IntText(j - 40));
    }
    c.SetFont(colors::Black, 10);
    c.TextOut(0, 481, "T");
    c.SetFont(colors::Black, 8);
}

// The AH and Pw families: nine horizontal lines from the saturation curve (or the
// left edge) to the right edge.
template <typename Level, typename Start, typename Label>
void DrawLevels(Canvas& c, const ChartView& v, Level level, Start start, Label label) {
    for (int i = 1; i <= 9; ++i) {
        const int y = ChartY(v, level(i));
        // A line starting left of the view would get a negative x, so it starts at the left edge
        // instead.
        const double d = double(start(i)) - v.ViewLeft;
        const int x = d > 0 ? PixelOf(d * v.XScale) : 0;
        c.MoveTo(x, y);
        c.LineTo(kRight, y);
        label(i, y);
    }
}

void DrawAH(Canvas& c, const ChartTable& t, const ChartView& v) {
    c.SetPen(colors::Green, 1);
    c.SetFont(colors::Green, 8);
    // Each label is i tenths of AHRef times 1000, matching the AH x0.001 header; i = 5 gives AHRef
    // x 500.
    DrawLevels(
        c, v, [&](int i) { return t.AHLevel(i); }, [&](int i) { return t.AHStart(i); },
        [&](int i, int y) { c.TextOut(555, y, GeneralText(t.AHRef() * 1000.0 * i * 0.1)); });
    c.TextOut(525, 17, "AH x0.001");
}

void DrawPw(Canvas& c, const ChartTable& t, const ChartView& v) {
    c.SetPen(colors::Gray, 1);
    c.SetFont(colors::Gray, 8);
    // Each label is i tenths of PwRef, placed 15 pixels above its line.
    DrawLevels(
        c, v, [&](int i) { return t.PwLevel(i); }, [&](int i) { return t.PwStart(i); },
        [&](int i, int y) { c.TextOut(550, y - 15, GeneralText(i * double(t.PwRef()) * 0.1)); });
    c.TextOut(555, 2, "Pw");
}

// Pointers to ChartTable's per-row coordinate readers, so the enthalpy and specific-volume
// families share one routine; labelDx and labelDy shift each label off its crossing point.
struct SlopedFamily {
    using Region = float (ChartTable::*)(int) const;
    Region startX, startW, endX, endW;
    int labelDx, labelDy;
};

// Enthalpy and specific-volume lines: from their end on the bottom or right edge,
// through their saturation point, up to the label guide y = L + k x.
template <typename Label>
void DrawSloped(Canvas& c, const ChartTable& t, const ChartView& v, const SlopedFamily& f,
                Label label) {
    // The guide runs through (0, l) and (500, 0). l is 430 less the pixel height of the saturation
    // humidity at the left edge, and k = -0.002 l makes y = l + k x reach 0 at x = 500.
    const double l = 430.0 - double(t.sat(v.ViewLeft)) * v.YScale;
    const double k = -0.002 * l;
    bool guide = false;
    // Rows 0 to ViewRight - 1; a row whose end lies at or left of the view's left edge, or is NaN,
    // is skipped.
    for (int j = 0; j < v.ViewRight; ++j) {
        const double endX = (t.*f.endX)(j);
        if (!(endX - v.ViewLeft > 0)) continue;
        guide = true;
        // (px, q) is the line's end in pixels and (r, s) its start, each y taken as kBottom - W x
        // YScale.
        const double px = (endX - v.ViewLeft) * v.XScale;
        const double q = kBottom - double((t.*f.endW)(j)) * v.YScale;
        const double r = (double((t.*f.startX)(j)) - v.ViewLeft) * v.XScale;
        const double s = kBottom - double((t.*f.startW)(j)) * v.YScale;
        // a line that is vertical or parallel to the guide has no crossing with it
        if (r != px) {
            // The line through both points, as y = m x + cst.
            const double m = (s - q) / (r - px);
            const double cst = (q * r - s * px) / (r - px);
            if (m != k) {
                // Solving m x + cst = l + k x gives the crossing; the segment is drawn from the
                // line's end to it.
                const double xi = (l - cst) / (m - k);
                const double yi = (m * l - cst * k) / (m - k);
                if (std::isfinite(xi) && std::isfinite(yi)) {
                    c.MoveTo(PixelOf(px), PixelOf(q));
                    c.LineTo(PixelOf(xi), PixelOf(yi));
                    std::string text = label(j);
                    // Texts longer than six characters are cut to six.
                    if (text.size() > 6) text.resize(6);
                    c.TextOut(PixelOf(xi) + f.labelDx, PixelOf(yi) + f.labelDy, text);
                }
            }
        }
    }
    // the label guide over every line and label: drawn once, after them, as drawing it after
    // each line would leave the same picture
    if (guide) {
        c.MoveTo(500, 0);
        c.LineTo(0, PixelOf(l));
    }
}

void DrawH(Canvas& c, const ChartTable& t, const ChartView& v, float patm) {
    c.SetPen(colors::Teal, 1);
    c.SetFont(colors::Teal, 8);
    const SlopedFamily f{
        &ChartTable::HStartX, &ChartTable::HStartW, &ChartTable::HEndX, &ChartTable::HEndW, 0, 0};
    // The label is the enthalpy of saturated air at row j's temperature, j - 40, and at the
    // drawing's pressure.
    DrawSloped(c, t, v, f, [patm](int j) {
        const float tdb = static_cast<float>(j - 40);
        const float w = PsyProperty(AH_Pw, patm, PsyProperty(Pws_T, tdb));
        return GeneralText(PsyProperty(H_AH, tdb, w));
    });
}

void DrawSV(Canvas& c, const ChartTable& t, const ChartView& v, float patm) {
    c.SetPen(colors::Silver, 1);
    c.SetFont(colors::Silver, 8);
    const SlopedFamily f{&ChartTable::SVStartX,
                         &ChartTable::SVStartW,
                         &ChartTable::SVEndX,
                         &ChartTable::SVEndW,
                         -15,
                         -20};
    // The label is the specific volume of saturated air at row j's temperature and the drawing's
    // pressure.
    DrawSloped(c, t, v, f, [patm](int j) {
        const float tdb = static_cast<float>(j - 40);
        const float w = PsyProperty(AH_Pw, patm, PsyProperty(Pws_T, tdb));
        return GeneralText(PsyProperty(SV_AH, patm, tdb, w));
    });
}

}  // namespace

std::optional<PlaneState> ParsedPlaneState(const std::string& tdb, const std::string& ah,
                                           DrawOutcome& out) {
    // Tdb is parsed first, so when both texts are bad only the Tdb text is reported.
    const std::optional<float> t = ParseFloat(tdb);
    if (!t) {
        out.badText = tdb;
        return std::nullopt;
    }
    const std::optional<float> w = ParseFloat(ah);
    if (!w) {
        out.badText = ah;
        return std::nullopt;
    }
    return PlaneState{*t, *w};
}

DrawOutcome UpdateChart(Overlay overlay, const AirState& s, ChartTable& t, ChartView& v,
                        const ChartOptions& o) {
    DrawOutcome out;
    // Only this step can disable ZoomOut. The view is fixed before the tables are built, because
    // they are built up to its ViewRight.
    out.disableZoomOut = FixView(s, t, v, o.centralize).disableZoomOut;
    BuildAHLines(t, v.ViewRight);
    // The Pw lines take the pressure and the H and SV lines take the state, so these are rebuilt
    // on every update.
    BuildPwLines(t, v.ViewRight, s.Patm);
    BuildHLines(t, v.ViewRight, s);
    BuildSVLines(t, v.ViewRight, s);
    // DrawPsyChart draws the overlay stored here, not one passed to it.
    v.LastOverlay = overlay;
    return out;
}

DrawOutcome DrawPsyChart(const AirState& s, const ChartTable& t, const ChartView& v,
                         const ChartOptions& o, const OverlayTexts& texts, Canvas& c,
                         const ChartLayers& layers) {
    DrawOutcome out;
    // The underlay comes right after the clear, so every chart mark lies over it.
    c.Clear();
    DrawLayers(layers.underlay, c, v, s.Patm);
    const bool ip = o.units == UnitSystem::IP;
    ip ? DrawIPTitle(c, s.Patm) : DrawTitle(c, s.Patm);
    if (o.unitLabel) ip ? DrawIPUnitBox(c) : DrawUnitBox(c);
    DrawFrame(c, t, v);

    // A bad text returns at once, with badText set and disableZoomOut left false.
    if (!DrawOverlay(v.LastOverlay, s, t, v, texts, c, out)) return out;

    // Red is set here for DrawRH, which sets neither pen nor font itself.
    c.SetPen(colors::Red, 1);
    c.SetFont(colors::Red, 8);
    if (o.RH) DrawRH(c, t, v);
    if (ip) {
        // In IP, every other family is left to DrawIPFamilies with the options; the RH curves
        // above are drawn in both unit systems.
        DrawIPFamilies(c, t, v, o, s.Patm);
    } else {
        if (o.T) DrawT(c, t, v);
        if (o.AH) DrawAH(c, t, v);
        if (o.Pw) DrawPw(c, t, v);
        if (o.H) DrawH(c, t, v, s.Patm);
        if (o.SV) DrawSV(c, t, v, s.Patm);
    }
    DrawLayers(layers.overlay, c, v, s.Patm);
    DrawLegendOfLayers(layers, c, v, s.Patm);
    return out;
}

DrawOutcome PsyChart(Overlay overlay, const AirState& s, ChartTable& t, ChartView& v,
                     const ChartOptions& o, const OverlayTexts& texts, Canvas& c,
                     const ChartLayers& layers) {
    // disableZoomOut comes only from the update, badText only from the drawing.
    DrawOutcome out = UpdateChart(overlay, s, t, v, o);
    out.badText = DrawPsyChart(s, t, v, o, texts, c, layers).badText;
    return out;
}
