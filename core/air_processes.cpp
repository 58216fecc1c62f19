/*
 * Finds the leaving state of each air-handling process, or why there is none. Each process checks
 * its inputs, works out a dry bulb and humidity ratio in double and hands them to StateAtTdbAH.
 * That function narrows them to float and sets them by SetTdb, then SetAH, on a copy of the
 * entering state, so a leaving state meets the limits of typed input. RH targets are found by
 * Bisect along the process line, with a refused state counting as above the target.
 */
#include "core/air_processes.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/psy_property.h"

namespace {

constexpr double kCpAir = 1.006;
constexpr double kHg0 = 2501.0;
constexpr double kCpVapour = 1.805;
constexpr double kCpWater = 4.186;  // liquid water, kJ/(kg K)

std::string Deg(double t) {
    return FormatFloat("###0.##", t) + " degC";
}

Refusal Refused(std::string why) {
    return {std::move(why)};
}

// Inverts the enthalpy equation: h 45.5, W 0.01 gives (45.5 - 25.01) / 1.02405 = 20.01 degC.
double TdbFromHW(double h, double w) {
    return (h - kHg0 * w) / (kCpAir + kCpVapour * w);
}

double SaturationRatio(float patm, float t) {
    return PsyProperty(AH_Pw, patm, PsyProperty(Pws_T, t));
}

// Bisection of a monotone function of one variable on [lo, hi] where f(lo) and f(hi) differ
// in sign; stops when the two ends are neighbours. Gives the end where f is not above 0, so
// a target on the edge of what the air can hold (RH 100) ends on air that holds it. Bounded,
// so no input can make it spin.
template <class F>
double Bisect(double lo, double hi, F f) {
    const bool riseAtHi = f(hi) > 0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi) break;
        if ((f(mid) > 0) == riseAtHi)
            hi = mid;
        else
            lo = mid;
    }
    return riseAtHi ? lo : hi;
}

// h2 = h1 + (W2 - W1) hw with h2 = 1.006 t2 + W2 (2501 + 1.805 t2), solved for W2.
double AdiabaticRatio(const AirState& in, double t2) {
    // hw is liquid water at the entering wet bulb; at t2 20 and Twb 14 the denominator is 2478.5,
    // so each kelvin of cooling adds about 0.0004 kg/kg.
    const double hw = kCpWater * in.Twb;
    return (in.H - in.AH * hw - kCpAir * t2) / (kHg0 + kCpVapour * t2 - hw);
}

}  // namespace

Result<AirState> StateAtTdbAH(const AirState& base, double t, double w) {
    // Tested in double before narrowing, since 70.0000001 would round to 70.0f and pass SetTdb.
    if (!(t >= kTdbLow && t <= kTdbHigh))
        return Refused("The leaving air would be at " + Deg(t) + ", outside -40 .. 70 degC.");
    AirState s = base;
    // SetTdb runs first so that SetAH tests w against saturation at the new dry bulb.
    if (SetTdb(s, static_cast<float>(t)) != Outcome::Accepted)
        return Refused("The leaving air would be at " + Deg(t) + ", outside -40 .. 70 degC.");
    const Outcome r = SetAH(s, static_cast<float>(w));
    if (r == Outcome::TooHigh)
        return Refused("The leaving air would hold more water than saturated air at " + Deg(t) +
                       " (fog).");
    if (r != Outcome::Accepted) return Refused("The leaving air would hold less than no water.");
    return s;
}

Result<AirState> SensibleToTdb(const AirState& in, float t) {
    if (!(t >= kTdbLow && t <= kTdbHigh))
        return Refused("The leaving Tdb " + FormatShortest(t) + " lies outside -40 .. 70 degC.");
    // With t in range, a refusal here is taken to mean the entering AH exceeds saturation at t.
    Result<AirState> o = StateAtTdbAH(in, t, in.AH);
    if (!o.ok())
        return Refused("Cooling to " + Deg(t) +
                       " goes below the dew point and condenses water: use cooling and "
                       "dehumidification.");
    return o;
}

Result<AirState> CoolingByAdp(const AirState& in, float adp, float bf) {
    if (!(bf >= 0.0f && bf <= 1.0f))
        return Refused("The bypass factor " + FormatShortest(bf) + " lies outside 0 .. 1.");
    if (!(adp >= kTdbLow && adp <= kTdbHigh))
        return Refused("The apparatus dew point " + FormatShortest(adp) +
                       " lies outside -40 .. 70 degC.");
    const double wAdp = SaturationRatio(in.Patm, adp);
    // Saturated air at adp must hold less water than the entering air; the negated tests also
    // refuse a NaN.
    if (!(wAdp < in.AH) || !(adp < in.Tdb))
        return Refused("The apparatus dew point " + Deg(adp) +
                       " must lie below the entering dew point, " + Deg(in.Tdp) + ".");
    // bf 0 gives saturated air at adp, bf 1 the entering state; Tdb 26, adp 10 and bf 0.1 give 10
    // + 0.1 × 16 = 11.6 degC.
    const double t2 = adp + bf * (static_cast<double>(in.Tdb) - adp);
    const double w2 = wAdp + bf * (static_cast<double>(in.AH) - wAdp);
    return StateAtTdbAH(in, t2, w2);
}

std::string CheckCoolingLeaving(const AirState& in, const AirState& out) {
    if (out.AH > in.AH)
        return "A cooling coil cannot add water: the leaving AH " +
               FormatFloat("###0.####", out.AH) + " is above the entering " +
               FormatFloat("###0.####", in.AH) + ".";
    if (!(out.Tdb < in.Tdb))
        return "A cooling coil must cool: the leaving Tdb " + Deg(out.Tdb) +
               " is not below the entering " + Deg(in.Tdb) + ".";
    return {};
}

Result<AirState> SteamToAH(const AirState& in, float w2) {
    if (!(w2 > in.AH))
        return Refused("Steam adds water: the target AH " + FormatShortest(w2) +
                       " must lie above the entering " + FormatFloat("###0.####", in.AH) + ".");
    // Entering 20 degC at W 0.0073 (h 38.64) and going to W 0.0093, h2 gains 5.35 kJ/kg and
    // TdbFromHW gives about 20.27 degC.
    const double h2 = in.H + (static_cast<double>(w2) - in.AH) * kSteamEnthalpy;
    return StateAtTdbAH(in, TdbFromHW(h2, w2), w2);
}

Result<AirState> SteamToRH(const AirState& in, float rh2) {
    if (!(rh2 > in.RH && rh2 <= 100.0f))
        return Refused("Steam adds water: the target RH " + FormatShortest(rh2) +
                       " must lie above the entering " + FormatFloat("##0.##", in.RH) +
                       " and not above 100 %.");
    // RH rises with the steam added; beyond saturation or the top of the range counts as above.
    // Each try at the float SteamToAH is given, so the end found is one it accepts.
    auto excess = [&](double w) {
        const float wf = static_cast<float>(w);
        const double h2 = in.H + (static_cast<double>(wf) - in.AH) * kSteamEnthalpy;
        const Result<AirState> o = StateAtTdbAH(in, TdbFromHW(h2, wf), wf);
        return o.ok() ? static_cast<double>(o.value().RH) - rh2 : 1.0;
    };
    // Saturated air at the top of the Tdb range bounds the search; if even that does not
    // overshoot, no steam does.
    const double top = SaturationRatio(in.Patm, kTdbHigh);
    if (!(excess(top) > 0)) return Refused("No steam humidification reaches this RH.");
    // excess is above zero at top, so Bisect returns its lower end: the most steam whose state is
    // accepted with an RH not above rh2.
    const double w = Bisect(in.AH, top, excess);
    Result<AirState> o = SteamToAH(in, static_cast<float>(w));
    if (!o.ok())
        return Refused("Steam cannot bring this air to RH " + FormatShortest(rh2) +
                       " within -40 .. 70 degC.");
    return o;
}

Result<AirState> AdiabaticToTdb(const AirState& in, float t2) {
    if (!(t2 <= in.Tdb && t2 >= kTdbLow))
        return Refused("Evaporation cools the air: the leaving Tdb " + FormatShortest(t2) +
                       " must lie below the entering " + Deg(in.Tdb) + ".");
    Result<AirState> o = StateAtTdbAH(in, t2, AdiabaticRatio(in, t2));
    if (!o.ok()) {
        // The line of the process meets saturation where the air can take no more water.
        const double saturates = Bisect(kTdbLow, in.Tdb, [&](double t) {
            return StateAtTdbAH(in, t, AdiabaticRatio(in, t)).ok() ? -1.0 : 1.0;
        });
        return Refused("Evaporation cannot cool this air to " + Deg(t2) + ": it saturates at " +
                       Deg(saturates) + ".");
    }
    return o;
}

Result<AirState> AdiabaticToRH(const AirState& in, float rh2) {
    if (!(rh2 >= in.RH && rh2 <= 100.0f))
        return Refused("Evaporation raises the RH: the target RH " + FormatShortest(rh2) +
                       " must lie between " + FormatFloat("##0.##", in.RH) + " and 100 %.");
    // RH falls as the dry bulb rises along the line; air beyond saturation counts as above.
    auto excess = [&](double t) {
        const float tf = static_cast<float>(t);
        const Result<AirState> o = StateAtTdbAH(in, tf, AdiabaticRatio(in, tf));
        return o.ok() ? static_cast<double>(o.value().RH) - rh2 : 1.0;
    };
    if (!(excess(in.Tdb) < 0)) return AdiabaticToTdb(in, in.Tdb);
    // An end five kelvin below the wet bulb, where the line should lie past saturation; the next
    // test makes sure it does.
    const double low = std::max<double>(kTdbLow, in.Twb - 5.0);
    if (!(excess(low) > 0)) return Refused("No evaporation reaches this RH.");
    // excess is below zero at in.Tdb, so Bisect returns its upper end: the lowest dry bulb whose
    // RH does not exceed rh2.
    return AdiabaticToTdb(in, static_cast<float>(Bisect(low, in.Tdb, excess)));
}

Result<AirState> MixStreams(const AirState& a, double flowA, const AirState& b, double flowB) {
    // Refuses zero, negative and NaN flows, and a sum that overflows to infinity.
    if (!(flowA > 0 && flowB > 0 && std::isfinite(flowA + flowB)))
        return Refused("Both streams need a dry-air flow above 0.");
    const double m = flowA + flowB;
    const double w3 = (flowA * a.AH + flowB * b.AH) / m;
    const double h3 = (flowA * a.H + flowB * b.H) / m;
    // The mix keeps the pressure of a; equal flows of W 0.004 and 0.010 give W3 0.007.
    Result<AirState> o = StateAtTdbAH(a, TdbFromHW(h3, w3), w3);
    if (!o.ok()) return Refused("The mixed air would be supersaturated (fog).");
    return o;
}

ProcessLoads LoadsBetween(const AirState& in, const AirState& out, double flow) {
    ProcessLoads l;
    l.flow = flow;
    l.total = flow * (static_cast<double>(out.H) - in.H);
    const double dw = static_cast<double>(out.AH) - in.AH;
    // With flow 1, h falling by 20 and W falling by 0.004 at t2 13 degC, latent is -10.10 kW,
    // sensible -9.90 kW and SHR 0.50.
    l.latent = flow * dw * (kHg0 + kCpVapour * out.Tdb);
    l.sensible = l.total - l.latent;
    l.water = flow * dw * 3600.0;
    // Parts of opposite sign give no ratio: sensible +2 kW and latent -3 kW would give -2.
    if (l.total != 0 && l.sensible * l.latent >= 0) l.shr = l.sensible / l.total;
    return l;
}

double MassFlowFromVolume(double m3PerHour, const AirState& s) {
    // 3600 m3/h at SV 0.84 m3/kg gives 1 / 0.84 = 1.19 kg/s.
    return m3PerHour / 3600.0 / s.SV;
}
