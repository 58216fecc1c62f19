/*
 * Fills the ChartTable's regions from psychrometric properties. BuildRHCurves and BuildTLines
 * depend only on pressure. The other builders take the view's right-edge index r, clamped to
 * 1..110, and read the saturation row, so the RH curves must already be built. The enthalpy and
 * specific-volume families share BuildFamily: for each Tdb index up to r, a line starts on the
 * saturation curve and ends where the property reaches the same value along the dry-air row or up
 * the right edge. Slot 111 holds the line through the state's value.
 */
#include "chart/curve_builders.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/psy_property.h"

namespace {

constexpr int kMaxIndex = 110;

// Narrowing a double beyond the float range is undefined; such values saturate instead.
float Narrow(double v) {
    constexpr double kMax = 3.0e38;
    return std::isnan(v) ? static_cast<float>(v) : static_cast<float>(std::clamp(v, -kMax, kMax));
}

int ClampEdge(int r) {
    return std::clamp(r, 1, kMaxIndex);
}

// Index 0 is -40 degC and index 110 is 70 degC.
float Temperature(int j) {
    return static_cast<float>(j - 40);
}

// Where a line from a saturation point at index j with value b[j] leaves the chart.
struct LineEnd {
    float x, w;
};

// If the dry-air value at the right edge already reaches value, the line ends on the bottom edge
// at that fractional index. Otherwise it ends on the right edge, at a height found in c's 1 %
// steps of sat_r; for example, k = 25.0 with sat_r = 0.02 gives w = 0.005.
LineEnd EndOf(const float* a, const float* c, float sat_r, int r, float value) {
    if (a[r] >= value) return {FracIndex(a, value, r), 0.0f};
    const double k = FracIndex(c, value, 100);
    return {static_cast<float>(r), Narrow(k * sat_r * 0.01)};
}

// First k in 1..r with b[k] >= value, r if none.
int FirstReaching(const float* b, float value, int r) {
    for (int k = 1; k <= r; ++k)
        if (b[k] >= value) return k;
    return r;
}

double Fraction(double value, double lo, double hi) {
    const double d = hi - lo;
    if (d == 0.0 || !std::isfinite(d)) return 0.0;
    return (value - lo) / d;
}

// Fills the four regions of one family (enthalpy or specific volume) from the
// property f(W, j) and the state's value of that property.
template <typename F>
void BuildFamily(ChartTable& t, int r, F f, float stateValue, float* startX, float* startW,
                 float* endX, float* endW, bool interpolatedStart, float stateStartX) {
    r = ClampEdge(r);
    std::array<float, kMaxIndex + 1> a{};
    std::array<float, kMaxIndex + 1> b{};
    std::array<float, 101> c{};
    const float* sat = t.SatRow();
    const float* dry = t.RHRow(0);
    for (int j = 0; j <= r; ++j) {
        a[j] = f(dry[j], j);
        b[j] = f(sat[j], j);
    }
    // c samples the property up the right edge at 0 %, 1 %, ..., 100 % of the saturation humidity
    // ratio at r.
    for (int k = 0; k <= 100; ++k) c[k] = f(Narrow(k * double(sat[r]) * 0.01), r);

    for (int j = 0; j <= r; ++j) {
        startX[j] = static_cast<float>(j);
        startW[j] = sat[j];
        const LineEnd e = EndOf(a.data(), c.data(), sat[r], r, b[j]);
        endX[j] = e.x;
        endW[j] = e.w;
    }

    const int k = FirstReaching(b.data(), stateValue, r);
    // Fraction gives 0 when the two neighbours are equal, so a flat stretch of b puts the start on
    // sat[k - 1].
    const double f01 = Fraction(stateValue, b[k - 1], b[k]);
    startW[ChartTable::kStateLine] = Narrow(sat[k - 1] + f01 * (double(sat[k]) - sat[k - 1]));
    // For the enthalpy family the start x is given as the wet-bulb index (Twb + 40), while the
    // specific-volume family interpolates it.
    startX[ChartTable::kStateLine] = interpolatedStart ? Narrow((k - 1) + f01) : stateStartX;
    const LineEnd e = EndOf(a.data(), c.data(), sat[r], r, stateValue);
    endX[ChartTable::kStateLine] = e.x;
    endW[ChartTable::kStateLine] = e.w;
}

}  // namespace

// The search finds the first i in 1..last whose row[i] reaches value, or takes last if none does.
// The result interpolates linearly between k - 1 and k. For example, row[0] = 0, row[1] = 2 and
// value = 1 give 0.5. A value past the row extrapolates beyond last.
float FracIndex(const float* row, float value, int last) {
    if (last < 1) return 0.0f;
    int k = last;
    for (int i = 1; i <= last; ++i) {
        if (row[i] >= value) {
            k = i;
            break;
        }
    }
    const double result = (k - 1) + Fraction(value, row[k - 1], row[k]);
    // keeps the result a number a pixel can be made of, whatever the row holds
    if (std::isnan(result)) return static_cast<float>(k - 1);
    return static_cast<float>(std::clamp(result, -1e6, 1e6));
}

void BuildRHCurves(ChartTable& t, float patm) {
    for (int j = 0; j <= kMaxIndex; ++j) {
        const float pws = PsyProperty(Pws_T, Temperature(j));
        for (int i = 0; i <= 10; ++i) {
            const float pw = PsyProperty(Pw_RH, pws, static_cast<float>(10 * i));
            t.RHCurve(i, j) = PsyProperty(AH_Pw, patm, pw);
        }
    }
}

void BuildTLines(ChartTable& t) {
    for (int j = 0; j <= kMaxIndex; ++j) {
        t.TLineX(j) = static_cast<float>(j);
        t.TLineTop(j) = t.sat(j);
    }
}

void BuildAHLines(ChartTable& t, int r) {
    r = ClampEdge(r);
    t.AHRef() = t.sat(r);
    for (int i = 1; i <= 9; ++i) {
        // The levels are tenths of the saturation humidity ratio at r; for example, sat(r) = 0.02
        // gives 0.002 through 0.018.
        t.AHLevel(i) = Narrow(i * 0.1 * t.AHRef());
        t.AHStart(i) = FracIndex(t.SatRow(), t.AHLevel(i), kMaxIndex);
    }
}

void BuildPwLines(ChartTable& t, int r, float patm) {
    r = ClampEdge(r);
    t.PwRef() = PsyProperty(Pws_T, Temperature(r));
    const float wr = PsyProperty(AH_Pw, patm, t.PwRef());
    for (int i = 1; i <= 9; ++i) {
        // The levels hold humidity ratios, tenths of wr, so they are placed on the saturation row
        // just as the AH levels are.
        t.PwLevel(i) = Narrow(i * 0.1 * wr);
        t.PwStart(i) = FracIndex(t.SatRow(), t.PwLevel(i), kMaxIndex);
    }
}

void BuildHLines(ChartTable& t, int r, const AirState& s) {
    const auto h = [](float w, int j) { return PsyProperty(H_AH, Temperature(j), w); };
    BuildFamily(t, r, h, s.H, &t.HStartX(0), &t.HStartW(0), &t.HEndX(0), &t.HEndW(0), false,
                Narrow(double(s.Twb) + 40.0));
}

void BuildSVLines(ChartTable& t, int r, const AirState& s) {
    const float patm = s.Patm;
    const auto sv = [patm](float w, int j) { return PsyProperty(SV_AH, patm, Temperature(j), w); };
    BuildFamily(t, r, sv, s.SV, &t.SVStartX(0), &t.SVStartW(0), &t.SVEndX(0), &t.SVEndW(0), true,
                0.0f);
}
