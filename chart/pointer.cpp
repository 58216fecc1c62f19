#include "chart/pointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/chart_mapping.h"
#include "core/number_format.h"
#include "core/psy_property.h"

namespace {

constexpr double kLowestTdb = kChartLowestTdb;
constexpr double kHighestTdb = kChartHighestTdb;
constexpr float kDryRH = 0.001f;
constexpr float kDryPw = 0.0001f;

float Narrow(double v) {
    constexpr double kMax = 3.0e38;
    return std::isnan(v) ? static_cast<float>(v) : static_cast<float>(std::clamp(v, -kMax, kMax));
}

// RH of vapour pressure pw at saturation pressure pws, at most 100.
float CappedRH(float pw, float pws) {
    return Narrow(std::min(100.0, double(pw) / pws * 100.0));
}

AirState With(const AirState& current, float tdb, float pws, float rh, float pw, bool keepH) {
    AirState s = current;
    s.Tdb = tdb;
    s.Pws = pws;
    s.RH = rh;
    s.Pw = pw;
    DeriveFromVapour(s, keepH);
    return s;
}

double SafeScale(float scale) {
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0;
}

double RightEdge(const ChartView& v) {
    return ChartMapping(v, 0.0f).RightTdb();
}

// New Tdb of a step of s pixels in direction dir (+1 right, -1 left): the right edge of
// the view once the moved column passes x = 550, never outside -40..70 degC.
float SteppedTdb(const AirState& c, const ChartView& v, int s, int dir) {
    const double xs = SafeScale(v.XScale);
    double t = c.Tdb + dir * s / xs;
    const int column =
        PixelOf((double(c.Tdb) - kChartLowestTdb - v.ViewLeft) * xs + dir * double(s));
    if (column > kChartRight) t = RightEdge(v);
    return Narrow(std::clamp(t, kLowestTdb, kHighestTdb));
}

AirState StepTdbLine(const AirState& c, const ChartView& v, int s, int dir) {
    const double ys = SafeScale(v.YScale);
    const int row = PixelOf(kChartBottom - double(c.AH) * ys - dir * double(s));
    const float w = Narrow(std::min(double(c.AH) + dir * s / ys, 1e6));
    float pw = PsyProperty(Pw_AH, c.Patm, w);
    float rh = CappedRH(pw, c.Pws);
    if (row >= kChartBottom) {
        rh = kDryRH;
        pw = kDryPw;
    }
    return With(c, c.Tdb, c.Pws, rh, pw, false);
}

AirState StepAHLine(const AirState& c, const ChartView& v, int s, int dir) {
    const float t = SteppedTdb(c, v, s, dir);
    const float pws = PsyProperty(Pws_T, t);
    const float pw = PsyProperty(Pw_AH, c.Patm, c.AH);
    return With(c, t, pws, CappedRH(pw, pws), pw, false);
}

AirState StepRHCurve(const AirState& c, const ChartView& v, int s, int dir) {
    const float t = SteppedTdb(c, v, s, dir);
    const float pws = PsyProperty(Pws_T, t);
    const float pw = Narrow(double(c.RH) * pws * 0.01);
    return With(c, t, pws, c.RH, pw, false);
}

// The lowest humidity ratio an enthalpy step may give: the nearly dry point, or the
// current one where the air is drier still; never below 0.
double WFloor(const AirState& c) {
    const double wDry = PsyProperty(AH_Pw, c.Patm, kDryPw);
    return std::max(0.0, std::min(double(c.AH), wDry));
}

AirState StepHLine(const AirState& c, const ChartView& v, const ChartTable& tab, int s, int dir) {
    float t = SteppedTdb(c, v, s, dir);
    float pws = PsyProperty(Pws_T, t);
    double w = HumidityRatioAtEnthalpy(c.H, t);
    if (dir > 0) {
        const double ws = PsyProperty(AH_Pw, c.Patm, c.Pws);
        w = std::min(w, ws);
        // the line reaches the bottom edge: stop on the nearly dry point of the same
        // enthalpy instead of going on to a negative humidity ratio
        const double wDry = PsyProperty(AH_Pw, c.Patm, kDryPw);
        if (!(w >= wDry)) {
            if (c.AH >= wDry) {
                const double tDry = (double(c.H) - 2501.0 * wDry) / (1.006 + 1.805 * wDry);
                w = wDry;
                // between the old and the stepped temperature: the step never turns back
                t = Narrow(std::min(std::max({double(c.Tdb), kLowestTdb, tDry}), double(t)));
            } else {
                // drier than that point already: move right at the same humidity ratio
                w = WFloor(c);
            }
            pws = PsyProperty(Pws_T, t);
        }
        const float pw = PsyProperty(Pw_AH, c.Patm, Narrow(w));
        return With(c, t, pws, CappedRH(pw, pws), pw, true);
    }
    if (w > tab.HStartW(ChartTable::kStateLine)) {
        // the enthalpy line meets saturation: land on it at the wet-bulb temperature
        t = Narrow(std::max(double(c.Twb), kLowestTdb));
        pws = PsyProperty(Pws_T, t);
        return With(c, t, pws, 100.0f, pws, true);
    }
    // at -40 degC the rounded enthalpy of dry air may lie just below that of the line
    w = std::max(w, WFloor(c));
    const float pw = PsyProperty(Pw_AH, c.Patm, Narrow(w));
    return With(c, t, pws, CappedRH(pw, pws), pw, true);
}

}  // namespace

AirState PointAt(const AirState& current, const ChartView& v, int x, int y) {
    const ChartMapping m(v, current.Patm);
    double t = m.TdbAt(x);
    if (x > kChartRight) t = m.RightTdb();
    // left of the picture is the left edge: a point never lies left of the view
    if (x < 0) t = m.LeftTdb();
    const float tdb = Narrow(t);
    const float w = Narrow(std::clamp(m.AHAt(y), 0.0, 1e6));
    const float pws = PsyProperty(Pws_T, tdb);
    float pw = PsyProperty(Pw_AH, current.Patm, w);
    float rh = CappedRH(pw, pws);
    if (y >= kChartBottom) {
        rh = kDryRH;
        pw = kDryPw;
    }
    return With(current, tdb, pws, rh, pw, false);
}

AirState StepPivot(const AirState& current, const ChartView& v, const ChartTable& t, PivotStep step,
                   int s) {
    switch (step) {
        case PivotStep::Up:
            return StepTdbLine(current, v, s, +1);
        case PivotStep::Down:
            return StepTdbLine(current, v, s, -1);
        case PivotStep::Left:
            return StepAHLine(current, v, s, -1);
        case PivotStep::Right:
            return StepAHLine(current, v, s, +1);
        case PivotStep::RHUp:
            return StepRHCurve(current, v, s, +1);
        case PivotStep::RHDown:
            return StepRHCurve(current, v, s, -1);
        case PivotStep::HUp:
            return StepHLine(current, v, t, s, -1);
        case PivotStep::HDown:
            return StepHLine(current, v, t, s, +1);
    }
    return current;
}

std::string PointerText(const AirState& s) {
    return FormatPrintf(
        "Current:Tdb:%2.2f,RH:%3.2f,Twb:%2.2f,Tdp:%2.2f,AH:%1.4f,H:%1.3f,SV:%1.4f,Hfg:%3.2f,"
        "DOS:%3.2f,Pw:%2.2f",
        {s.Tdb, s.RH, s.Twb, s.Tdp, s.AH, s.H, s.SV, s.Hfg, s.DOS * 100.0, s.Pw});
}

std::string CrosshairText(const AirState& s) {
    return FormatPrintf("Crosshair: Tdb:%2.2f ,RH:%3.2f", {s.Tdb, s.RH});
}

namespace {
// "%.2f" and the like: the decimals of q's display pattern in u.
std::string Fixed(Quantity q, UnitSystem u, double si) {
    const int decimals = ReadPattern(ShownPattern(q, u)).maxDecimals;
    return FormatPrintf("%." + std::to_string(decimals) + "f", {ToShown(q, u, si)});
}
}  // namespace

std::string PointerText(const AirState& s, UnitSystem u) {
    if (u == UnitSystem::SI) return PointerText(s);
    using Q = Quantity;
    return "Current:Tdb:" + Fixed(Q::Temperature, u, s.Tdb) + ",RH:" + Fixed(Q::Percent, u, s.RH) +
           ",Twb:" + Fixed(Q::Temperature, u, s.Twb) + ",Tdp:" + Fixed(Q::Temperature, u, s.Tdp) +
           ",AH:" + Fixed(Q::HumidityRatio, u, s.AH) + ",H:" + Fixed(Q::Enthalpy, u, s.H) +
           ",SV:" + Fixed(Q::SpecificVolume, u, s.SV) +
           ",Hfg:" + Fixed(Q::EnthalpyDifference, u, s.Hfg) +
           ",DOS:" + Fixed(Q::Percent, u, s.DOS * 100.0) +
           ",Pw:" + Fixed(Q::VapourPressure, u, s.Pw);
}

std::string CrosshairText(const AirState& s, UnitSystem u) {
    if (u == UnitSystem::SI) return CrosshairText(s);
    return "Crosshair: Tdb:" + Fixed(Quantity::Temperature, u, s.Tdb) +
           " ,RH:" + Fixed(Quantity::Percent, u, s.RH);
}

ZoomButtons ZoomIn(ChartView& v) {
    if (v.ZoomHalfWidth > kMinHalfWidth) v.ZoomHalfWidth -= 5;
    v.ZoomHalfWidth = std::max(v.ZoomHalfWidth, kMinHalfWidth);
    return {v.ZoomHalfWidth > kMinHalfWidth, true};
}

ZoomButtons ZoomOut(ChartView& v) {
    v.ZoomHalfWidth =
        std::clamp(std::min(v.ZoomHalfWidth, kMaxHalfWidth) + 5, kMinHalfWidth + 5, kMaxHalfWidth);
    return {true, true};
}

ZoomButtons DefaultView(ChartView& v, const AirState& s) {
    v.ZoomHalfWidth = kStartHalfWidth;
    v.ViewCentre = CentreOf(s.Tdb);
    return {true, true};
}

ZoomButtons DefaultView(ChartView& v, const AirState& s, UnitSystem u) {
    if (u == UnitSystem::SI) return DefaultView(v, s);
    // 30..120 F: centre 75 F, half-width 45 F, each to the nearest whole degC
    v.ZoomHalfWidth =
        static_cast<int>(std::lround(FromShown(Quantity::TemperatureDifference, u, 45.0)));
    v.ViewCentre = static_cast<int>(std::lround(FromShown(Quantity::Temperature, u, 75.0)));
    return {true, true};
}
