#include "core/psy_property.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/property_equations.h"

namespace {

using psy::kKelvin;
using psy::kMolRatio;

// Hyland and Wexler: k1/T + k2 + k3 T + k4 T^2 + k5 T^3 + k6 T^4 + k7 ln T, in Pa.
struct SatCoefficients {
    float k1, k2, k3, k4, k5, k6, k7;
};

const SatCoefficients kOverWater{
    static_cast<float>(-5.8002206 * 1e3),  static_cast<float>(1.3914993),
    static_cast<float>(-48.640239 * 1e-3), static_cast<float>(41.764768 * 1e-6),
    static_cast<float>(-14.452093 * 1e-9), 0.0f,
    static_cast<float>(6.5459673)};

const SatCoefficients kOverIce{
    static_cast<float>(-5.6745359 * 1e3), static_cast<float>(6.3925247),
    static_cast<float>(-9.677843 * 1e-3), static_cast<float>(0.622157 * 1e-6),
    static_cast<float>(2.0747825 * 1e-9), static_cast<float>(-0.9484024 * 1e-12),
    static_cast<float>(4.1635019)};

inline float SaturationPressureAt(float x) {
    const float t = static_cast<float>(x + kKelvin);
    const SatCoefficients& k = x > 0.0f ? kOverWater : kOverIce;
    const double T = t;
    const float s =
        static_cast<float>(k.k1 / T + k.k2 + k.k3 * T + k.k4 * T * T + k.k5 * T * T * T +
                           k.k6 * T * T * T * T + k.k7 * std::log(T));
    return static_cast<float>(std::exp(static_cast<double>(s)) * 0.001);
}

using psy::VapourPressureFromRH;

// ln(Pw in Pa) where the parabola of the branch for Tdb >= 0 turns (-36.707 degC at 2.23 Pa):
// drier air is held there instead of climbing back up towards the dry bulb.
constexpr double kDewPointTurn = 1.8726 / (2.0 * 1.1689);

float DewPointFit(float x, float pw) {
    double L = static_cast<float>(std::log(1000.0 * pw));
    double t;
    if (x >= 0.0f) {
        if (L < kDewPointTurn) L = kDewPointTurn;
        t = -35.957 - 1.8726 * L + 1.1689 * L * L;
    } else {
        t = -60.45 + 7.0322 * L + 0.37 * L * L;
    }
    return t > x ? x : static_cast<float>(t);
}

// The wet-bulb fit is a cubic in the dew point whose coefficients depend on the dry bulb only:
// computed once per dry bulb and shared by every dew point at it.
struct WetBulbCubic {
    float a0, a1, a2, a3;
};

WetBulbCubic WetBulbCubicAt(float x) {
    const double X = x;
    const double X2 = X * X;
    WetBulbCubic c;
    c.a0 = static_cast<float>(0.011569f + 0.6134239f * X - 0.00643928f * X2 +
                              7.52158E-05f * X2 * X - 4.5287E-07f * X2 * X2);
    c.a1 = static_cast<float>((0.41963667f + 0.007711576f * X + 0.00023861f * X2) /
                              (1.0f + 0.02743685f * X + 0.001536155f * X2));
    c.a2 = static_cast<float>((0.011146403f + 0.000255119f * X + 7.1215E-06f * X2) /
                              (1.0f + 0.027956529f * X + 0.002122386f * X2));
    c.a3 = static_cast<float>((9.65426E-05f + 7.15163E-07f * X) /
                              (1.0f - 0.00292091f * X + 0.001201577f * X2));
    return c;
}

float WetBulbFit(const WetBulbCubic& c, float x, float y) {
    if (std::fabs(static_cast<double>(x) - y) < 0.001) return x;
    const double Y = y;
    float w = static_cast<float>(c.a0 + c.a1 * Y + c.a2 * Y * Y + c.a3 * Y * Y * Y);
    if (w > x) w = x;
    if (w < y) w = y;
    return w;
}

// The fit's lowest value on the branch for Tdb >= 0, where it is held below the turning point.
constexpr double kLowestDewPointFit =
    -35.957 - 1.8726 * kDewPointTurn + 1.1689 * kDewPointTurn * kDewPointTurn;

// The largest vapour pressure (2.2278 Pa) whose ln(Pw in Pa), as the fit rounds it, lies below
// the turning point: up to it the fit for Tdb >= 0 gives kLowestDewPointFit without a logarithm.
constexpr float kHeldDewPointPw = 0x1.24002ep-9f;

// The driest air the inputs admit at a dry bulb: RH 0.01 %. Its dew point and wet bulb are the
// lower limits of those fields, and no state lies below them: the dew-point fit has no value
// without vapour, and above 40 degC the wet-bulb fit dips below its value at the driest air for
// dew points around -30 degC.
struct DriestAir {
    float pw, tdp, twb;
};

float DriestDewPoint(float x, float pw) {
    if (x >= 0.0f && pw <= kHeldDewPointPw) return static_cast<float>(kLowestDewPointFit);
    return DewPointFit(x, pw);
}

// Everything the chain needs of one dry bulb, computed once.
struct DryBulbChain {
    float x;
    WetBulbCubic cubic;
    DriestAir driest;
};

inline DryBulbChain ChainAt(float x, float pws) {
    DryBulbChain c;
    c.x = x;
    c.cubic = WetBulbCubicAt(x);
    c.driest.pw = VapourPressureFromRH(pws, psy::kDriestRH);
    c.driest.tdp = DriestDewPoint(x, c.driest.pw);
    c.driest.twb = WetBulbFit(c.cubic, x, c.driest.tdp);
    return c;
}

inline float DewPoint(float x, float pw, const DriestAir& d) {
    if (!(pw > d.pw)) return d.tdp;
    const float t = DewPointFit(x, pw);
    return t < d.tdp ? d.tdp : t;
}

inline float WetBulb(const DryBulbChain& c, float y) {
    const float w = WetBulbFit(c.cubic, c.x, y);
    return w < c.driest.twb ? c.driest.twb : w;
}

// The wet bulb that the state chain (modes 1, 3, 8, 11) gives for an RH.
float ChainWetBulb(const DryBulbChain& c, float pws, float rh) {
    return WetBulb(c, DewPoint(c.x, VapourPressureFromRH(pws, rh), c.driest));
}

// The least slope of the wet-bulb cubic taken as rising: float wet bulbs of neighbouring dew
// points never fall where it holds.
constexpr double kSlopeMargin = 1e-3;

// True when the wet-bulb cubic rises over every dew point the chain can reach at this dry bulb
// (the driest air's up to the dry bulb): then the chain's wet bulb never falls as RH rises.
bool WetBulbRisesThroughout(const DryBulbChain& c) {
    // slope a1 + 2 a2 t + 3 a3 t^2 on [driest dew point, dry bulb]
    const double a = 3.0 * c.cubic.a3;
    const double b = 2.0 * c.cubic.a2;
    const double k = c.cubic.a1;
    const double lo = c.driest.tdp;
    const double hi = c.x;
    auto slope = [&](double t) { return k + b * t + a * t * t; };
    if (!(slope(lo) > kSlopeMargin) || !(slope(hi) > kSlopeMargin)) return false;
    if (a > 0.0) {
        const double vertex = -b / (2.0 * a);
        if (vertex > lo && vertex < hi && !(slope(vertex) > kSlopeMargin)) return false;
    }
    return true;
}

double Cubic(const WetBulbCubic& k, double t) {
    return k.a0 + t * (k.a1 + t * (k.a2 + t * k.a3));
}

// Below this vapour pressure (kPa) the dew-point fit for dry bulbs below 0 falls as the vapour
// rises: its parabola in ln Pw turns at ln(Pw in Pa) = -9.503.
constexpr float kDewPointFitRisesFrom = 7.5e-8f;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The float next to f, above it or below; f finite. Inline: std::nextafter is a library call.
float NextFloat(float f, bool up) {
    if (f == 0.0f)
        return up ? std::numeric_limits<float>::denorm_min()
                  : -std::numeric_limits<float>::denorm_min();
    const std::int32_t bits = std::bit_cast<std::int32_t>(f);
    return std::bit_cast<float>(bits + ((f > 0.0f) == up ? 1 : -1));
}

// The least float not below v, without a branch on the rounding.
float FloatAtOrAbove(double v) {
    const float f = static_cast<float>(v) + 0.0f;  // -0 as +0
    const std::int32_t up = std::signbit(f) ? -1 : 1;
    return std::bit_cast<float>(std::bit_cast<std::int32_t>(f) + (f < v ? up : 0));
}

// The least value that rounds to f or above: halfway to the float below.
double RoundsToOrAbove(float f) {
    if (!std::isfinite(f)) return f;
    return 0.5 * (static_cast<double>(f) + NextFloat(f, false));
}

// The dew point in [lo, hi] where the cubic, rising there, is v: Halley's method (a third of
// the steps of Newton's) kept inside the bracket.
double CubicRoot(const WetBulbCubic& k, double v, double lo, double hi) {
    if (!(Cubic(k, lo) < v)) return lo;
    if (!(Cubic(k, hi) > v)) return hi;
    double t = std::clamp(v, lo, hi);
    for (int i = 0; i < 40; ++i) {
        const double f = Cubic(k, t) - v;
        if (f == 0.0) return t;
        (f < 0.0 ? lo : hi) = t;
        const double d1 = k.a1 + t * (2.0 * k.a2 + t * 3.0 * k.a3);
        const double d2 = 2.0 * k.a2 + t * 6.0 * k.a3;
        const double next = t - 2.0 * f * d1 / (2.0 * d1 * d1 - f * d2);
        // the error after a step of 1e-4 is far below a float's
        if (std::fabs(next - t) <= 1e-4) return next;
        t = next > lo && next < hi ? next : 0.5 * (lo + hi);
    }
    return t;
}

// ln(Pw in Pa) whose dew-point fit at dry bulb x is t, on the rising side of the fit.
double LnPwOfDewPoint(float x, double t) {
    if (x >= 0.0f) {
        const double disc = 1.8726 * 1.8726 + 4.0 * 1.1689 * (35.957 + t);
        return disc >= 0.0 ? (1.8726 + std::sqrt(disc)) / (2.0 * 1.1689) : -kInfinity;
    }
    const double disc = 7.0322 * 7.0322 + 4.0 * 0.37 * (60.45 + t);
    return disc >= 0.0 ? (-7.0322 + std::sqrt(disc)) / (2.0 * 0.37) : -kInfinity;
}

// RH floats [rhLo, rhHi] over which the chain's wet bulb passes y at most once, from below y to
// not below it, and the dew points [tdpLo, tdpHi] of that stretch of the chain.
struct Crossing {
    float rhLo, rhHi;
    double tdpLo, tdpHi;
};

// Where the wet bulb rises throughout, every RH. Where the cubic dips over a stretch of dew
// points (its slope at most the margin between s1 and s2), every RH too when all wet bulbs of
// the stretch and beyond lie on one side of y; else, when y lies within the dip, the RHs whose
// dew point lies above the stretch, where the chain rises again, if it reaches y there.
std::optional<Crossing> OneCrossing(const DryBulbChain& c, float pws, float y) {
    if (c.x < 0.0f && !(c.driest.pw >= kDewPointFitRisesFrom)) return std::nullopt;
    const double lo = c.driest.tdp;
    const double hi = c.x;
    if (WetBulbRisesThroughout(c)) return Crossing{-kInfinity, kInfinity, lo, hi};
    const double a = 3.0 * c.cubic.a3;
    const double b = 2.0 * c.cubic.a2;
    const double discMargin = b * b - 4.0 * a * (c.cubic.a1 - kSlopeMargin);
    if (!(a > 0.0) || !(discMargin > 0.0)) return std::nullopt;
    const double s1 = (-b - std::sqrt(discMargin)) / (2.0 * a);
    const double s2 = (-b + std::sqrt(discMargin)) / (2.0 * a);
    // where the cubic turns down and up again; where it never falls, both at the vertex
    const double flat = std::sqrt(std::max(b * b - 4.0 * a * c.cubic.a1, 0.0));
    const double peak = std::clamp((-b - flat) / (2.0 * a), lo, hi);
    const double trough = std::clamp((-b + flat) / (2.0 * a), lo, hi);
    // a float wet bulb lies within half a unit in the last place (under 4e-6) of the cubic
    constexpr double kRounding = 1e-4;
    if (s2 > lo && s2 + 0.001 < hi && s2 < y && c.driest.twb < y) {
        // every dew point up to s2 below y (none within 0.001 of the dry bulb, where the fit
        // gives the dry bulb), the cubic rising from there
        const double top = std::max({Cubic(c.cubic, lo), Cubic(c.cubic, peak), Cubic(c.cubic, s2)});
        if (top + kRounding < y) return Crossing{-kInfinity, kInfinity, s2, hi};
    }
    if (s1 > lo && s1 < hi) {
        // every dew point from s1 not below y, the cubic rising up to it
        const double bottom =
            std::min({Cubic(c.cubic, s1), Cubic(c.cubic, trough), Cubic(c.cubic, hi)});
        if (y + kRounding < bottom) return Crossing{-kInfinity, kInfinity, lo, s1};
    }
    if (s2 > lo && s2 < hi && Cubic(c.cubic, s2) + kRounding < y) {
        // The RHs above the dip's: from 1e-5 above the one whose dew point is s2. Below 0 degC
        // the fit's slope in ln Pw there (over 3 from ln Pw = -5 up) lifts the dew point of
        // that RH 3e-5 above s2, far past the roundings of Pw, ln Pw and the dew point; from
        // 0 degC the fit turns flat near the dip, so the dew point of that RH is checked.
        const double lnPw = LnPwOfDewPoint(c.x, s2);
        const float rhLo = FloatAtOrAbove(std::exp(lnPw) * 0.001 / pws * 100.0 * (1.0 + 1e-5));
        if (c.x < 0.0f ? lnPw > -5.0
                       : DewPoint(c.x, VapourPressureFromRH(pws, rhLo), c.driest) > s2)
            return Crossing{rhLo, kInfinity, s2, hi};
    }
    return std::nullopt;
}

// The least float RH whose chain's wet bulb reaches y, found by undoing each rounding of the
// chain in turn (wet bulb, dew point, ln Pw, Pw): the answer's float, or one or two off where
// the floors of the fits or a tie decide.
float FirstRHReaching(const DryBulbChain& c, float pws, float y, const Crossing& span) {
    // the wet bulb is the cubic's, or the dew point where that lies above the cubic
    const double root = CubicRoot(c.cubic, RoundsToOrAbove(y), span.tdpLo, span.tdpHi);
    const float tdp = std::min(FloatAtOrAbove(root), y);
    const float lnPw = FloatAtOrAbove(LnPwOfDewPoint(c.x, RoundsToOrAbove(tdp)));
    const float pw = FloatAtOrAbove(std::exp(RoundsToOrAbove(lnPw)) * 0.001);
    return FloatAtOrAbove(RoundsToOrAbove(pw) / (static_cast<double>(pws) * 0.01));
}

// The float n floats from f towards bound, or bound when that is nearer; both positive floats.
float FloatsToward(float f, std::int64_t n, float bound) {
    const std::int64_t from = std::bit_cast<std::int32_t>(f);
    const std::int64_t to = std::bit_cast<std::int32_t>(bound);
    const std::int64_t at = to > from ? std::min(from + n, to) : std::max(from - n, to);
    return std::bit_cast<float>(static_cast<std::int32_t>(at));
}

enum class Inversion { Fast, Bisection };

constexpr double kLowestRH = 0.01;
constexpr double kHighestRH = 100.0;

// The bisection of 0.01..100 % down to a millionth (27 halvings) when every float up to boundary
// is below y and every float above it is not, without its 27 unforeseeable branches. A step
// goes up when its midpoint lies under the edge above which values round past boundary, so the
// last interval is the one of the 2^27 equal cells that holds the edge, and the answer the float
// of its centre. A computed midpoint lies within 27 roundings (2e-13) of the exact one; where
// the edge or the centre's rounding lies within 1e-11 of a cell's end, the steps are taken.
float BisectBelow(float boundary) {
    if (!(static_cast<float>(kLowestRH) <= boundary)) return 0.0f;
    constexpr double kCells = 134217728.0;  // 2^27
    constexpr double kCell = (kHighestRH - kLowestRH) / kCells;
    constexpr double kMargin = 1e-11;
    const double edge = 0.5 * (static_cast<double>(boundary) + NextFloat(boundary, true));
    const double at = (edge - kLowestRH) / kCell;
    const double cell = std::floor(at);
    if (cell >= 0.0 && cell < kCells && (at - cell) * kCell > kMargin &&
        (cell + 1.0 - at) * kCell > kMargin) {
        const double centre = kLowestRH + (cell + 0.5) * kCell;
        const float f = static_cast<float>(centre);
        const double roundsUp = 0.5 * (static_cast<double>(f) + NextFloat(f, true));
        const double roundsDown = 0.5 * (static_cast<double>(f) + NextFloat(f, false));
        if (roundsUp - centre > kMargin && centre - roundsDown > kMargin) return f;
    }
    double lo = kLowestRH;
    double hi = kHighestRH;
    while (hi - lo > 1e-6) {
        const double mid = 0.5 * (lo + hi);
        (static_cast<float>(mid) <= boundary ? lo : hi) = mid;
    }
    return static_cast<float>(0.5 * (lo + hi));
}

// Below 10 degC the fit of RH_Twb falls far short of the RH the wet bulb came from (and has no
// value at 0 and below), so the chain is inverted instead: by bisection of 0.01..100 % down to a
// millionth. Every RH reaches the chain as a float, so a float once evaluated decides every step
// that rounds to it. Where the chain's wet bulb passes y only once (over every RH, or over those
// above a dip of the wet-bulb fit), the floats on either side of that point are found first,
// from the chain inverted in closed form and widened in doubling steps until both sides are
// known; they decide every float beyond them within that span too, so the bisection takes the
// same steps, evaluating none there, and ends where it always did (at once, by BisectBelow,
// when they decide every step).
float RHFromWetBulbByChain(const DryBulbChain& c, float y, float pws, Inversion how) {
    if (y >= c.x) return 100.0f;
    auto below = [&](float rh) { return ChainWetBulb(c, pws, rh) < y; };
    constexpr double kLow = kLowestRH;
    constexpr double kHigh = kHighestRH;
    const float low = static_cast<float>(kLow);
    const float high = static_cast<float>(kHigh);
    // the last floats evaluated below y (lastLo) and not below it (lastHi), and within the span
    // of one crossing, floats known below y (knownLo) and not below it (knownHi)
    float lastLo = -kInfinity;
    float lastHi = kInfinity;
    float knownLo = -kInfinity;
    float knownHi = kInfinity;
    const std::optional<Crossing> once =
        how == Inversion::Fast ? OneCrossing(c, pws, y) : std::nullopt;
    const float spanLo = once ? std::max(once->rhLo, low) : kInfinity;
    const float spanHi = once ? std::min(once->rhHi, high) : -kInfinity;
    if (once && spanLo <= spanHi) {
        const float guess = FirstRHReaching(c, pws, y, *once);
        const float g = guess >= spanLo ? std::min(guess, spanHi) : spanLo;
        // the guess and the float below it, evaluated side by side: most often the answer
        const float g0 = FloatsToward(g, 1, spanLo);
        const bool gBelow = below(g);
        const bool g0Below = below(g0);
        (g0Below ? knownLo : knownHi) = g0;
        if (gBelow) {
            knownLo = g;
        } else {
            knownHi = std::min(knownHi, g);
        }
        // then out from there in doubling steps until both sides are known
        float f = gBelow ? g : g0;
        for (std::int64_t step = 1; !(knownLo > -kInfinity && knownHi < kInfinity); step *= 2) {
            const bool up = knownLo > -kInfinity;
            if (up ? f >= spanHi : f <= spanLo) break;
            f = FloatsToward(f, step, up ? spanHi : spanLo);
            (below(f) ? knownLo : knownHi) = f;
        }
        lastLo = knownLo;
        lastHi = knownHi;
    }
    auto known = [&](float m) -> std::optional<bool> {
        const bool inSpan = m >= spanLo && m <= spanHi;
        if (m == lastLo || (inSpan && m <= knownLo)) return true;
        if (m == lastHi || (inSpan && m >= knownHi)) return false;
        return std::nullopt;
    };
    // the driest air already reaches y: RH 0. Its RH is the driest air's, whose wet bulb the
    // chain holds.
    const std::optional<bool> lowKnown = known(low);
    const bool lowBelow = lowKnown                 ? *lowKnown
                          : how == Inversion::Fast ? c.driest.twb < y
                                                   : below(low);
    if (!lowBelow) return 0.0f;
    // The floats on either side known and every step decided by them: a step's midpoint lies
    // within the span, as every midpoint below the answer lies above half of it.
    if (once && spanHi == high && knownHi == NextFloat(knownLo, true) &&
        (spanLo == low || spanLo < 0.5 * (knownLo + kLow) - 1e-9))
        return BisectBelow(knownLo);
    double lo = kLow;
    double hi = kHigh;
    while (hi - lo > 1e-6) {
        const double mid = 0.5 * (lo + hi);
        const float m = static_cast<float>(mid);
        const std::optional<bool> k = known(m);
        const bool isBelow = k ? *k : below(m);
        if (!k && how == Inversion::Fast) {
            (isBelow ? lastLo : lastHi) = m;
            if (m >= spanLo && m <= spanHi) (isBelow ? knownLo : knownHi) = m;
        }
        lo = isBelow ? mid : lo;
        hi = isBelow ? hi : mid;
    }
    return static_cast<float>(0.5 * (lo + hi));
}

float RHFromWetBulbFit(float x, float y) {
    const double X = x;
    const double sx = std::sqrt(X);
    const double lx = std::log(X);
    const double X2 = X * X;
    const float b0 =
        static_cast<float>(6.5283207 - 3243.72695 / X + 27478.51412 * lx / X2 - 31804.835 / X2);
    const float b1 = static_cast<float>(45.725691 / sx - 5.7823757 + 0.00014449003 * X2 * sx -
                                        1.2648953E-05 * X2 * X);
    const float b2 =
        static_cast<float>(-1.8793625 - 0.034446164 * X - 0.51282028 * lx * lx + 1.6161997 * sx);
    const float b3 = static_cast<float>(0.0018867775 - 2.0696545E-07 * X2 * sx +
                                        2.0593745E-08 * X2 * X - 59.002463 * std::exp(-X));
    const double Y = y;
    return static_cast<float>(b0 + b1 * Y + b2 * Y * Y + b3 * Y * Y * Y);
}

// c is the chain at x when the caller has it already.
float RHFromWetBulb(float x, float y, float pws, const DryBulbChain* c = nullptr,
                    Inversion how = Inversion::Fast) {
    if (std::fabs(static_cast<double>(x) - y) < 0.001) return 100.0f;
    if (!(x >= 10.0f)) return RHFromWetBulbByChain(c ? *c : ChainAt(x, pws), y, pws, how);
    float v = RHFromWetBulbFit(x, y);
    if (!(v >= 0.0f)) v = 0.0f;
    if (v > 100.0f) v = 100.0f;
    return v;
}

constexpr double kSeaLevel = 101.325;

// The fit's wet bulb of vapour pressure pw through the chain of c.
float FittedWetBulb(const DryBulbChain& c, float pw) {
    return WetBulb(c, DewPoint(c.x, pw, c.driest));
}

// How far the ASHRAE wet bulb of air at vapour pressure pw lies at patm from that at 101.325 kPa,
// air drier than the driest input taken as that air. Each root is searched from the fit's wet
// bulb of that vapour pressure, so the shift depends on the dry bulb, vapour pressure and
// pressure alone.
double WetBulbShift(const DryBulbChain& c, float pw, float patm) {
    const float p = pw > c.driest.pw ? pw : c.driest.pw;
    const double atSea = ashrae::WetBulb(c.x, p, kSeaLevel, FittedWetBulb(c, p));
    return ashrae::WetBulb(c.x, p, patm, atSea) - atSea;
}

bool AtSeaLevel(float patm) {
    return patm == kSeaLevelPatm || !(patm > 0.0f);
}

// The fit's wet bulb twbFit of dew point tdp and vapour pressure pw shifted as the ASHRAE wet
// bulb moves from 101.325 kPa to patm, within the fit's floors: never above the dry bulb nor below
// the dew point, and air drier than the driest input shifted as that air.
float Shifted(const DryBulbChain& c, float twbFit, float tdp, float pw, float patm) {
    const float v = static_cast<float>(twbFit + WetBulbShift(c, pw, patm));
    if (!std::isfinite(v)) return twbFit;
    if (v > c.x) return c.x;
    return v < tdp ? tdp : v;
}

// The wet bulb shown at patm. Above 101.325 kPa the shift falls as the vapour rises, so where the
// fit holds dry air at one wet bulb the sum would dip below the driest air's: held there, as the
// fit holds it (below 101.325 kPa the shift rises with the vapour).
float ShiftedWetBulb(const DryBulbChain& c, float twbFit, float tdp, float pw, float patm) {
    if (AtSeaLevel(patm)) return twbFit;
    const float v = Shifted(c, twbFit, tdp, pw, patm);
    if (!(patm > kSeaLevelPatm) || !(pw > c.driest.pw)) return v;
    const float driest = Shifted(c, c.driest.twb, c.driest.tdp, c.driest.pw, patm);
    return v < driest ? driest : v;
}

// The vapour pressure of air at dry bulb x and pressure patm whose ASHRAE wet bulb is twb, from
// the psychrometric equation in closed form; none outside dry to saturated air.
std::optional<double> AshraeVapourPressure(double twb, float x, float pws, float patm) {
    const double w = ashrae::HumidityRatioAtWetBulb(twb, x, patm);
    if (!(w >= 0.0)) return std::nullopt;
    const double pw = patm * w / (0.621945 + w);
    return pw < pws ? std::optional<double>(pw) : std::nullopt;
}

// The RH whose wet bulb at patm is y. The shown wet bulb is the ASHRAE one at patm plus the fit's
// own error at 101.325 kPa, which changes slowly with the vapour: the vapour pressure whose shown
// wet bulb is y comes from the psychrometric equation in closed form at y less that error, the
// error taken again at that vapour pressure until it settles. The RH is then the inverse at
// 101.325 kPa (mode 12) of that vapour pressure's fitted wet bulb, so typing a shown wet bulb back
// gives the RH the same round trip gives at 101.325 kPa, the fits' own error included. Where
// that does not settle (the floors), secant steps through the shifted chain find the vapour.
float RHFromWetBulbAt(const DryBulbChain& c, float y, float pws, float patm,
                      Inversion how = Inversion::Fast) {
    const float x = c.x;
    if (AtSeaLevel(patm)) return RHFromWetBulb(x, y, pws, &c, how);
    auto fitError = [&](double pw) {
        const float p = static_cast<float>(pw);
        const float q = p > c.driest.pw ? p : c.driest.pw;
        const float fit = FittedWetBulb(c, p);
        return fit - ashrae::WetBulb(x, q, kSeaLevel, fit);
    };
    auto shownLess = [&](double pw) {
        const float p = static_cast<float>(pw);
        const float tdp = DewPoint(x, p, c.driest);
        const double v = WetBulb(c, tdp) + WetBulbShift(c, p, patm);
        return std::clamp<double>(v, tdp, x) - y;
    };
    const double lowPw = c.driest.pw;
    const double highPw = pws;
    // the vapour pressure of y's RH at 101.325 kPa to start from
    double pw = std::clamp<double>(VapourPressureFromRH(pws, RHFromWetBulb(x, y, pws, &c, how)),
                                   lowPw, highPw);
    bool settled = false;
    for (int i = 0; i < 8; ++i) {
        const std::optional<double> next = AshraeVapourPressure(y - fitError(pw), x, pws, patm);
        if (!next || !(*next > lowPw)) break;
        const bool close = std::fabs(*next - pw) <= 2e-6 * pws;
        pw = *next;
        if (close) {
            // the psychrometric equation met y less the error: shown as y unless a floor holds it
            settled = y >= DewPoint(x, static_cast<float>(pw), c.driest) &&
                      (!(patm > kSeaLevelPatm) || std::fabs(shownLess(pw)) <= 1e-4);
            break;
        }
    }
    if (!settled) {
        double p0 = pw, g0 = shownLess(p0);
        double p1 = std::clamp(p0 * 1.001 + 1e-6, lowPw, highPw);
        double g1 = shownLess(p1);
        for (int i = 0; i < 16 && std::fabs(g1) > 1e-5 && g1 != g0 && p1 != p0; ++i) {
            const double p2 = std::clamp(p1 - g1 * (p1 - p0) / (g1 - g0), lowPw, highPw);
            if (!std::isfinite(p2)) break;
            p0 = p1;
            g0 = g1;
            p1 = p2;
            g1 = shownLess(p1);
        }
        if (!(std::fabs(g1) <= 1e-3)) return RHFromWetBulb(x, y, pws, &c, how);
        pw = p1;
    }
    return RHFromWetBulb(x, FittedWetBulb(c, static_cast<float>(pw)), pws, &c, how);
}

// Steps down by 0.01 degC from x while the saturation pressure still exceeds the one that air of
// enthalpy z would need for an RH of y. Bounded in steps and below, so no input can make it hang.
float TdbFromHAndRH(float x, float y, float z, float patm) {
    constexpr float kFloor = -100.0f;
    constexpr int kMaxSteps = 100000;
    auto excess = [&](float t) {
        const double T = t;
        const float k =
            static_cast<float>((z - 1.006 * T) * patm * 100.0 /
                               (y * (kMolRatio * (2501.0 + 1.805 * T) + z - 1.006 * T)));
        return static_cast<double>(SaturationPressureAt(t)) - k;
    };
    if (!std::isfinite(x)) return x;
    float t = x;
    for (int i = 0; i < kMaxSteps && t > kFloor && excess(t) > 0.0; ++i) {
        const float next = static_cast<float>(t - 0.01);
        if (next == t) break;
        t = next;
    }
    return static_cast<float>(t + 0.01);
}

}  // namespace

namespace ashrae {

namespace {

constexpr double kMolRatioA = 0.621945;

// ln(Pws in Pa) of eq. 5 (over ice) and eq. 6 (over water) of the Handbook.
double LnSaturationPressurePa(double t) {
    const double T = t + 273.15;
    if (t < 0.0) {
        return -5.6745359e3 / T + 6.3925247 +
               T * (-9.677843e-3 + T * (6.2215701e-7 + T * (2.0747825e-9 + T * -9.484024e-13))) +
               4.1635019 * std::log(T);
    }
    return -5.8002206e3 / T + 1.3914993 +
           T * (-4.8640239e-2 + T * (4.1764768e-5 + T * -1.4452093e-8)) + 6.5459673 * std::log(T);
}

// d ln(Pws in Pa) / dT of eqs. 5 and 6.
double LnSaturationPressureSlope(double t) {
    const double T = t + 273.15;
    if (t < 0.0) {
        return 5.6745359e3 / (T * T) - 9.677843e-3 +
               T * (2.0 * 6.2215701e-7 + T * (3.0 * 2.0747825e-9 + T * 4.0 * -9.484024e-13)) +
               4.1635019 / T;
    }
    return 5.8002206e3 / (T * T) - 4.8640239e-2 +
           T * (2.0 * 4.1764768e-5 + T * 3.0 * -1.4452093e-8) + 6.5459673 / T;
}

// The humidity ratio the psychrometric equation gives for wet bulb t at dry bulb tdb and, when
// slope is given, its derivative by t.
double EquationHumidityRatio(double t, double tdb, double p, double* slope) {
    const double pws = std::exp(LnSaturationPressurePa(t)) * 0.001;
    const double ws = HumidityRatio(pws, p);
    const bool water = t >= 0.0;
    const double a = water ? 2501.0 - 2.326 * t : 2830.0 - 0.24 * t;
    const double da = water ? -2.326 : -0.24;
    const double d = water ? 2501.0 + 1.86 * tdb - 4.186 * t : 2830.0 + 1.86 * tdb - 2.1 * t;
    const double dd = water ? -4.186 : -2.1;
    const double n = a * ws - 1.006 * (tdb - t);
    if (slope) {
        const double dws =
            kMolRatioA * p * pws * LnSaturationPressureSlope(t) / ((p - pws) * (p - pws));
        const double dn = da * ws + a * dws + 1.006;
        *slope = (dn * d - n * dd) / (d * d);
    }
    return n / d;
}

}  // namespace

double SaturationPressure(double t) {
    return std::exp(LnSaturationPressurePa(t)) * 0.001;
}

double HumidityRatio(double pw, double p) {
    if (!(p - pw > 0.0)) return std::numeric_limits<double>::infinity();
    return kMolRatioA * pw / (p - pw);
}

double SaturationHumidityRatio(double t, double p) {
    return HumidityRatio(SaturationPressure(t), p);
}

// The equation's humidity ratio rises with the wet bulb: the root is bracketed from -100 degC to
// the dry bulb. Newton steps from the guess inside the bracket (a bisection step when one leaves
// it, and only bisection after 40 steps); once a step moves less than a quarter of the tolerance,
// one point on the root's other side pins it within 1e-9 K.
double WetBulb(double tdb, double pw, double p, double guess) {
    constexpr double kTolerance = 1e-9;
    constexpr double kLowest = -100.0;
    const double w = pw > 0.0 ? HumidityRatio(pw, p) : 0.0;
    if (!(w < std::numeric_limits<double>::infinity()) || !(tdb > kLowest)) return tdb;
    double lo = kLowest;
    double hi = tdb;
    double slope = 0.0;
    auto eval = [&](double t) {
        const double v = EquationHumidityRatio(t, tdb, p, &slope) - w;
        (v < 0.0 ? lo : hi) = t;
        return v;
    };
    // The ends bracket the root unevaluated: at -100 degC the equation's humidity ratio lies
    // below zero for every dry bulb above it, and at the dry bulb it is that of saturated air
    // (air holding more vapour has no root, and the search ends at the dry bulb).
    double x = guess > lo && guess < hi ? guess : std::max(lo + 0.5 * (hi - lo), hi - 1.0);
    for (int i = 0; i < 200 && hi - lo > kTolerance; ++i) {
        const double fx = eval(x);
        const double step = fx / slope;
        const double next = x - step;
        if (i < 40 && std::isfinite(next) && slope > 0.0 && next > lo && next < hi) {
            if (std::fabs(step) < 0.25 * kTolerance) {
                x = std::clamp(next + (fx < 0.0 ? 0.5 : -0.5) * kTolerance, lo, hi);
                continue;
            }
            x = next;
        } else {
            x = 0.5 * (lo + hi);
        }
    }
    return 0.5 * (lo + hi);
}

double HumidityRatioAtWetBulb(double twb, double tdb, double p) {
    return EquationHumidityRatio(twb, tdb, p, nullptr);
}

}  // namespace ashrae

float WetBulbAtPressure(float tdb, float tdp, float pw, float patm) {
    const DryBulbChain c = ChainAt(tdb, SaturationPressureAt(tdb));
    return ShiftedWetBulb(c, WetBulb(c, tdp), tdp, pw, patm);
}

float WetBulbOf(float tdb, float pw, float patm) {
    return DewPointAndWetBulb(tdb, SaturationPressureAt(tdb), pw, patm).Twb;
}

float DewPointAt(float tdb, float pws, float pw) {
    const float driestPw = VapourPressureFromRH(pws, psy::kDriestRH);
    return DewPoint(tdb, pw, {driestPw, DriestDewPoint(tdb, driestPw), 0.0f});
}

float RelativeHumidityFromWetBulb(float tdb, float pws, float twb, float patm) {
    if (AtSeaLevel(patm)) return RHFromWetBulb(tdb, twb, pws);
    return RHFromWetBulbAt(ChainAt(tdb, pws), twb, pws, patm);
}

float RelativeHumidityFromWetBulbByBisection(float tdb, float pws, float twb, float patm) {
    return RHFromWetBulbAt(ChainAt(tdb, pws), twb, pws, patm, Inversion::Bisection);
}

WetBulbRH LowestWetBulbAndRH(float tdb, float pws, float twb, float patm) {
    const DryBulbChain c = ChainAt(tdb, pws);
    WetBulbRH r{ShiftedWetBulb(c, c.driest.twb, c.driest.tdp, c.driest.pw, patm), 0.0f};
    if (twb >= r.lowest && twb <= tdb) r.rh = RHFromWetBulbAt(c, twb, pws, patm);
    return r;
}

float SaturationPressure(float t) {
    return SaturationPressureAt(t);
}

DewAndWetBulb DewPointAndWetBulb(float tdb, float pws, float pw, float patm) {
    const DryBulbChain c = ChainAt(tdb, pws);
    const float tdp = DewPoint(tdb, pw, c.driest);
    return {tdp, ShiftedWetBulb(c, WetBulb(c, tdp), tdp, pw, patm)};
}

float PsyProperty(unsigned mode, float x, float y, float z) {
    switch (mode) {
        case Pws_T:
            return SaturationPressureAt(x);
        case Hfg_T:
            return psy::HeatOfVaporization(x);
        case Pw_RH:
            return VapourPressureFromRH(x, y);
        case Pw_AH:
            return psy::VapourPressureFromW(x, y);
        case RH_Pw: {
            if (!(y > 0.0f)) return x > 0.0f ? 100.0f : 0.0f;
            const float v = static_cast<float>(static_cast<double>(x) / y * 100.0);
            return v > 100.0f ? 100.0f : v;
        }
        case DOS_Pw:
            return psy::DegreeOfSaturation(x, y, z);
        case AH_Pw:
            return psy::HumidityRatio(x, y);
        case Tdp_Pw:
            return DewPointAt(x, SaturationPressureAt(x), y);
        case H_AH:
            return psy::Enthalpy(x, y);
        case SV_AH:
            return psy::SpecificVolume(x, y, z);
        case Twb_Tdp:
            return WetBulb(ChainAt(x, SaturationPressureAt(x)), y);
        case RH_Twb:
            return RHFromWetBulb(x, y, x >= 10.0f ? 0.0f : SaturationPressureAt(x));
        default:
            return 0.0f;
    }
}

float PsyProperty(unsigned mode, float x, float y, float z, float patm) {
    if (mode == Tdb_H_RH) return TdbFromHAndRH(x, y, z, patm);
    return PsyProperty(mode, x, y, z);
}
