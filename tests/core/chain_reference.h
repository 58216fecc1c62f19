#pragma once

// The dew point, wet bulb and wet-bulb inversion as they were computed before the shared chain:
// each call recomputing the saturation pressure, the fits and the floors of the driest air. Kept
// as the reference that the faster chain must match bit for bit.
#include <cmath>

namespace chain_reference {

constexpr double kKelvin = 273.15;
constexpr double kMolRatio = 0.62198;

// Hyland and Wexler: k1/T + k2 + k3 T + k4 T^2 + k5 T^3 + k6 T^4 + k7 ln T, in Pa.
struct SatCoefficients {
    float k1, k2, k3, k4, k5, k6, k7;
};

inline const SatCoefficients kOverWater{
    static_cast<float>(-5.8002206 * 1e3),  static_cast<float>(1.3914993),
    static_cast<float>(-48.640239 * 1e-3), static_cast<float>(41.764768 * 1e-6),
    static_cast<float>(-14.452093 * 1e-9), 0.0f,
    static_cast<float>(6.5459673)};

inline const SatCoefficients kOverIce{
    static_cast<float>(-5.6745359 * 1e3), static_cast<float>(6.3925247),
    static_cast<float>(-9.677843 * 1e-3), static_cast<float>(0.622157 * 1e-6),
    static_cast<float>(2.0747825 * 1e-9), static_cast<float>(-0.9484024 * 1e-12),
    static_cast<float>(4.1635019)};

inline float SaturationPressure(float x) {
    const float t = static_cast<float>(x + kKelvin);
    const SatCoefficients& k = x > 0.0f ? kOverWater : kOverIce;
    const double T = t;
    const float s =
        static_cast<float>(k.k1 / T + k.k2 + k.k3 * T + k.k4 * T * T + k.k5 * T * T * T +
                           k.k6 * T * T * T * T + k.k7 * std::log(T));
    return static_cast<float>(std::exp(static_cast<double>(s)) * 0.001);
}

inline float VapourPressureFromRH(float pws, float rh) {
    return static_cast<float>(static_cast<double>(pws) * rh * 0.01);
}

// ln(Pw in Pa) where the parabola of the branch for Tdb >= 0 turns (-36.707 degC at 2.23 Pa):
// drier air is held there instead of climbing back up towards the dry bulb.
constexpr double kDewPointTurn = 1.8726 / (2.0 * 1.1689);

inline float DewPointFit(float x, float pw) {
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

inline float WetBulbFit(float x, float y) {
    if (std::fabs(static_cast<double>(x) - y) < 0.001) return x;
    const double X = x;
    const double X2 = X * X;
    const float a0 = static_cast<float>(0.011569f + 0.6134239f * X - 0.00643928f * X2 +
                                        7.52158E-05f * X2 * X - 4.5287E-07f * X2 * X2);
    const float a1 = static_cast<float>((0.41963667f + 0.007711576f * X + 0.00023861f * X2) /
                                        (1.0f + 0.02743685f * X + 0.001536155f * X2));
    const float a2 = static_cast<float>((0.011146403f + 0.000255119f * X + 7.1215E-06f * X2) /
                                        (1.0f + 0.027956529f * X + 0.002122386f * X2));
    const float a3 = static_cast<float>((9.65426E-05f + 7.15163E-07f * X) /
                                        (1.0f - 0.00292091f * X + 0.001201577f * X2));
    const double Y = y;
    float w = static_cast<float>(a0 + a1 * Y + a2 * Y * Y + a3 * Y * Y * Y);
    if (w > x) w = x;
    if (w < y) w = y;
    return w;
}

// The driest air the inputs admit at a dry bulb: RH 0.01 %. Its dew point and wet bulb are the
// lower limits of those fields, and no state lies below them: the dew-point fit has no value
// without vapour, and above 40 degC the wet-bulb fit dips below its value at the driest air for
// dew points around -30 degC.
struct DriestAir {
    float pw, tdp, twb;
};

inline DriestAir DriestAirAt(float x, float pws) {
    DriestAir d{};
    d.pw = VapourPressureFromRH(pws, 0.01f);
    d.tdp = DewPointFit(x, d.pw);
    d.twb = WetBulbFit(x, d.tdp);
    return d;
}

inline float DewPoint(float x, float pw, const DriestAir& d) {
    if (!(pw > d.pw)) return d.tdp;
    const float t = DewPointFit(x, pw);
    return t < d.tdp ? d.tdp : t;
}

inline float WetBulb(float x, float y, const DriestAir& d) {
    const float w = WetBulbFit(x, y);
    return w < d.twb ? d.twb : w;
}

// The wet bulb that the state chain (modes 1, 3, 8, 11) gives for an RH.
inline float ChainWetBulb(float x, float pws, float rh, const DriestAir& d) {
    return WetBulb(x, DewPoint(x, VapourPressureFromRH(pws, rh), d), d);
}

// Below 10 degC the fit of RH_Twb falls far short of the RH the wet bulb came from (and has no
// value at 0 and below), so the chain is inverted instead.
inline float RHFromWetBulbByChain(float x, float y) {
    if (y >= x) return 100.0f;
    const float pws = SaturationPressure(x);
    const DriestAir d = DriestAirAt(x, pws);
    constexpr double kLow = 0.01;
    if (ChainWetBulb(x, pws, static_cast<float>(kLow), d) >= y) return 0.0f;
    double lo = kLow;
    double hi = 100.0;
    while (hi - lo > 1e-6) {
        const double mid = 0.5 * (lo + hi);
        if (ChainWetBulb(x, pws, static_cast<float>(mid), d) < y)
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<float>(0.5 * (lo + hi));
}

inline float DewPointOf(float x, float pw) {
    return DewPoint(x, pw, DriestAirAt(x, SaturationPressure(x)));
}

inline float WetBulbOf(float x, float tdp) {
    return WetBulb(x, tdp, DriestAirAt(x, SaturationPressure(x)));
}

}  // namespace chain_reference
