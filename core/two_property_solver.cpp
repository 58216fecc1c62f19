#include "core/two_property_solver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ascii_text.h"
#include "core/number_format.h"
#include "core/property_info.h"
#include "core/psy_property.h"

namespace {

using Kind = TwoPropertyOutcome::Kind;

// Scan step over the dry bulbs where the held value is admitted, degC.
constexpr double kScanStep = 5.0;

bool SameHumidityOnly(Property p) {
    return p == Property::Tdp || p == Property::AH || p == Property::Pw;
}

// Which of the two to hold while the dry bulb moves: RH and DOS are admitted at every dry bulb,
// the vapour-pressure group only above its saturation, the wet bulb costs most to set.
int HoldRank(Property p) {
    switch (p) {
        case Property::RH:
            return 0;
        case Property::DOS:
            return 1;
        case Property::Tdp:
            return 2;
        case Property::AH:
            return 3;
        case Property::Pw:
            return 4;
        case Property::SV:
            return 5;
        case Property::H:
            return 6;
        default:
            return 7;
    }
}

std::string Range() {
    return FormatFloat("###0.", kTdbLow) + " and " + FormatFloat("###0.", kTdbHigh) + " degC";
}

std::string Given(Property p, float v) {
    return std::string(InfoOf(p).caption) + " " + FormatShortest(v);
}

// The decimals a property shows.
int DisplayDecimals(Property p) {
    const std::string_view pattern = InfoOf(p).pattern;
    const std::size_t point = pattern.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

// The decimals a value is judged at: those typed where they are more than the display's, up to
// six significant digits (a 32-bit float holds about seven).
int JudgedDecimals(Property p, float v, int typed) {
    int d = std::max(DisplayDecimals(p), typed);
    const double a = std::fabs(static_cast<double>(v));
    if (a > 0.0 && std::isfinite(a)) {
        const int cap = 5 - static_cast<int>(std::floor(std::log10(a)));
        d = std::min(d, std::max(cap, DisplayDecimals(p)));
    }
    return std::clamp(d, 0, 12);
}

double Unit(int decimals) {
    return std::pow(10.0, -decimals);
}

// A value a little to one side of v that still shows as v does: 0.45 of its last decimal.
float Nudged(float v, int decimals, int side) {
    return static_cast<float>(v + side * 0.45 * Unit(decimals));
}

std::string ShownAt(int decimals, float v) {
    return FormatFloat("###0." + std::string(static_cast<std::size_t>(decimals), '#'), v);
}

TwoPropertyOutcome Refused(Kind kind, std::string message) {
    TwoPropertyOutcome out;
    out.kind = kind;
    out.message = std::move(message);
    return out;
}

// The dry bulb moves; `hold` keeps its given value; `other` is matched.
struct Search {
    AirState base;
    Property hold;
    float holdValue;
    Property other;
    float otherValue;
    int holdDecimals;
    int otherDecimals;
    std::string holdText = ShownAt(holdDecimals, holdValue);
    std::string otherText = ShownAt(otherDecimals, otherValue);
    double otherUnit = Unit(otherDecimals);

    // The state at dry bulb t; false when the held value lies beyond its limits there.
    bool At(double t, AirState& s) const {
        s = base;
        if (SetTdb(s, static_cast<float>(t)) != Outcome::Accepted) return false;
        return SetProperty(s, hold, holdValue) == Outcome::Accepted;
    }
    double Residual(const AirState& s) const {
        return static_cast<double>(ShownValue(s, other)) - otherValue;
    }
    // Formatting is dear: only a residual within one last judged decimal is worth a look.
    bool Fits(const AirState& s) const {
        return std::abs(Residual(s)) <= otherUnit &&
               ShownAt(otherDecimals, ShownValue(s, other)) == otherText &&
               ShownAt(holdDecimals, ShownValue(s, hold)) == holdText;
    }
};

struct Sample {
    double t;
    double r;
    bool valid;
};

// The held value's operation at dry bulb t without the rest of SetTdb: every operation derives
// all fields from Patm, Tdb and Pws alone, so this is the state of At at half the cost. Used by
// the search only; the result comes from At.
Outcome QuickAt(const Search& search, double t, AirState& s) {
    s = search.base;
    s.Tdb = static_cast<float>(t);
    s.Pws = PsyProperty(Pws_T, s.Tdb);
    return SetProperty(s, search.hold, search.holdValue);
}

Sample Evaluate(const Search& search, double t) {
    AirState s;
    if (QuickAt(search, t, s) != Outcome::Accepted) return {t, 0.0, false};
    return {t, search.Residual(s), true};
}

// Both ends lie on the same float, or on neighbouring ones: nothing left between them.
bool Resolved(double a, double b) {
    const float fa = static_cast<float>(a);
    const float fb = static_cast<float>(b);
    return fa == fb || std::nextafter(fa, fb) == fb;
}

// Brent's method on a bracket whose residuals differ in sign; returns the end of the final
// bracket with the smaller residual. The residual is a step function of the float dry bulb,
// so the bracket shrinks until its ends are neighbouring floats.
double Refine(const Search& search, Sample lo, Sample hi) {
    double a = lo.t, fa = lo.r, b = hi.t, fb = hi.r;
    double c = a, fc = fa, d = b - a, e = d;
    for (int iter = 0; iter < 100; ++iter) {
        if ((fb > 0.0) == (fc > 0.0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        if (fb == 0.0 || Resolved(b, c)) break;
        const double tol =
            std::abs(std::nextafter(static_cast<float>(b), 1e30f) - static_cast<float>(b));
        const double m = 0.5 * (c - b);
        if (std::abs(e) >= tol && std::abs(fa) > std::abs(fb)) {
            double p, q;
            const double s = fb / fa;
            if (a == c) {  // secant
                p = 2.0 * m * s;
                q = 1.0 - s;
            } else {  // inverse quadratic
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) q = -q;
            p = std::abs(p);
            if (2.0 * p < std::min(3.0 * m * q - std::abs(tol * q), std::abs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::abs(d) > tol ? d : (m > 0.0 ? tol : -tol);
        const Sample next = Evaluate(search, b);
        // A held value admitted at both ends is admitted between them; should it not be, the
        // better end so far stands.
        if (!next.valid) {
            b = a;
            fb = fa;
            break;
        }
        fb = next.r;
    }
    return std::abs(fb) <= std::abs(fc) ? b : c;
}

// Where the held value is admitted: every held value is too high for the coldest air and too
// low for the warmest, so the admitted dry bulbs form one range, found by bisection at each end.
struct Domain {
    double low, high;
};

Outcome HeldAt(const Search& search, double t) {
    AirState s;
    return QuickAt(search, t, s);
}

// The first dry bulb above `from` where the held value is no longer `side`; `to` is not `side`.
double Boundary(const Search& search, double from, double to, Outcome side) {
    while (!Resolved(from, to)) {
        const double mid = 0.5 * (from + to);
        (HeldAt(search, mid) == side ? from : to) = mid;
    }
    return static_cast<float>(to);
}

std::optional<Domain> Admitted(const Search& search) {
    const Outcome cold = HeldAt(search, kTdbLow);
    const Outcome warm = HeldAt(search, kTdbHigh);
    if (cold == Outcome::TooLow || warm == Outcome::TooHigh) return std::nullopt;
    Domain d{kTdbLow, kTdbHigh};
    if (cold == Outcome::TooHigh) {
        if (warm == Outcome::TooHigh) return std::nullopt;
        d.low = Boundary(search, kTdbLow, kTdbHigh, Outcome::TooHigh);
    }
    if (warm == Outcome::TooLow) {
        // Searched downward: from the warm end to the first dry bulb not too low.
        double from = kTdbHigh, to = d.low;
        if (HeldAt(search, to) == Outcome::TooLow) return std::nullopt;
        while (!Resolved(from, to)) {
            const double mid = 0.5 * (from + to);
            (HeldAt(search, mid) == Outcome::TooLow ? from : to) = mid;
        }
        d.high = static_cast<float>(to);
    }
    if (d.low > d.high || HeldAt(search, d.low) != Outcome::Accepted) return std::nullopt;
    return d;
}

bool Opposite(double x, double y) {
    return (x < 0.0 && y > 0.0) || (x > 0.0 && y < 0.0);
}

// The sample nearest zero between the neighbours of a scan point nearer zero than they are (a
// hump of the residual that may reach zero between the scan points), by golden sections.
Sample NearestZero(const Search& search, const Sample& lo, const Sample& mid, const Sample& hi) {
    constexpr double kGold = 0.6180339887498949;
    const double sign = mid.r < 0.0 ? -1.0 : 1.0;  // minimise sign * r
    double a = lo.t, b = hi.t;
    Sample c = Evaluate(search, b - kGold * (b - a));
    Sample d = Evaluate(search, a + kGold * (b - a));
    for (int i = 0; i < 60 && !Resolved(a, b); ++i) {
        if (!c.valid || !d.valid) break;
        if (sign * c.r < sign * d.r) {
            b = d.t;
            d = c;
            c = Evaluate(search, b - kGold * (b - a));
        } else {
            a = c.t;
            c = d;
            d = Evaluate(search, a + kGold * (b - a));
        }
        if (c.valid && sign * c.r <= 0.0) return c;
        if (d.valid && sign * d.r <= 0.0) return d;
    }
    return c.valid && (!d.valid || std::abs(c.r) <= std::abs(d.r)) ? c : d;
}

// Dry bulbs worth checking: scan points that fit, roots between scan points, and the humps that
// reach zero between them, over the admitted range at about every 5 degC (at least eight
// steps, so a narrow range is searched as closely).
std::vector<double> Candidates(const Search& search) {
    std::vector<double> found;
    const std::optional<Domain> domain = Admitted(search);
    if (!domain) return found;
    const double width = domain->high - domain->low;
    const int steps = std::max(8, static_cast<int>(std::ceil(width / kScanStep)));
    std::vector<Sample> scan;
    scan.reserve(static_cast<std::size_t>(steps) + 1);
    AirState s;
    for (int i = 0; i <= steps; ++i) {
        const double t = i == steps ? domain->high : domain->low + width * i / steps;
        const Sample p = Evaluate(search, t);
        if (!p.valid) continue;
        if (p.r == 0.0 ||
            (std::abs(p.r) <= search.otherUnit && search.At(p.t, s) && search.Fits(s))) {
            found.push_back(p.t);
        }
        scan.push_back(p);
    }
    const std::size_t n = scan.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 1 < n && Opposite(scan[i].r, scan[i + 1].r)) {
            found.push_back(Refine(search, scan[i], scan[i + 1]));
        }
        // The ends of the admitted range count as humps too when nearer zero than their
        // neighbour (near saturation the wet bulb rises and falls within a few tenths).
        const Sample& mid = scan[i];
        const Sample& lo = i > 0 ? scan[i - 1] : mid;
        const Sample& hi = i + 1 < n ? scan[i + 1] : mid;
        const bool hump = n > 1 && mid.r != 0.0 && !Opposite(lo.r, mid.r) &&
                          !Opposite(mid.r, hi.r) && (i == 0 || std::abs(mid.r) < std::abs(lo.r)) &&
                          (i + 1 == n || std::abs(mid.r) <= std::abs(hi.r));
        if (!hump) continue;
        const Sample top = NearestZero(search, lo, mid, hi);
        if (!top.valid) continue;
        if (Opposite(top.r, mid.r)) {
            if (top.t > lo.t) found.push_back(Refine(search, lo, top));
            if (top.t < hi.t) found.push_back(Refine(search, top, hi));
        } else {
            found.push_back(top.t);
        }
    }
    return found;
}

TwoPropertyOutcome TwoStates(const AirState& a, const AirState& b, const std::string& pair) {
    TwoPropertyOutcome out;
    out.state = a;
    out.other = b;
    const float t1 = std::min(a.Tdb, b.Tdb);
    const float t2 = std::max(a.Tdb, b.Tdb);
    out.kind = Kind::TwoStates;
    out.message = "Two states of air with " + pair + " lie between " + Range() + ", at Tdb " +
                  FormatFloat("###0.##", t1) + " and " + FormatFloat("###0.##", t2) +
                  " degC: give another pair of properties.";
    return out;
}

// A dry bulb along the search's held value, kTwoStatesApart or more from `best`, whose state fits
// the pair: among the candidates, or the neighbours of best (a pair that barely changes with the
// dry bulb).
std::optional<double> FarFit(const Search& search, const std::vector<double>& candidates,
                             double best) {
    AirState s;
    for (double t : candidates) {
        if (std::abs(t - best) >= kTwoStatesApart && search.At(t, s) && search.Fits(s)) return t;
    }
    for (double t : {best - kTwoStatesApart, best + kTwoStatesApart}) {
        if (t >= kTdbLow && t <= kTdbHigh && search.At(t, s) && search.Fits(s)) return t;
    }
    return std::nullopt;
}

// The state that fits the pair with one of them held; none when no dry bulb fits.
std::optional<TwoPropertyOutcome> SolveHolding(const Search& search, const std::string& pair) {
    // Of the dry bulbs that fit, the one nearest a root of the residual.
    std::vector<double> fits;
    double best = 0.0, bestResidual = INFINITY;
    AirState s;
    for (double t : Candidates(search)) {
        if (!search.At(t, s) || !search.Fits(s)) continue;
        fits.push_back(t);
        const double r = std::abs(search.Residual(s));
        if (r < bestResidual) {
            best = t;
            bestResidual = r;
        }
    }
    if (fits.empty()) return std::nullopt;
    TwoPropertyOutcome out;
    search.At(best, out.state);
    if (const std::optional<double> second = FarFit(search, fits, best)) {
        AirState other;
        search.At(*second, other);
        return TwoStates(out.state, other, pair);
    }
    out.kind = Kind::Solved;
    return out;
}

AirState BaseState(float patm) {
    AirState s{};
    s.Patm = patm;
    s.Tdb = 20.0f;
    s.RH = 50.0f;
    CompleteFromTdbRH(s);
    return s;
}

}  // namespace

std::optional<Property> InputPropertyNamed(std::string_view name) {
    for (Property p : kInputProperties) {
        if (SameAsciiIgnoringCase(InfoOf(p).caption, name)) return p;
    }
    return std::nullopt;
}

int TypedDecimals(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    int decimals = 0;
    if (point != std::string_view::npos) {
        for (std::size_t i = point + 1; i < mantissa.size(); ++i) {
            if (mantissa[i] >= '0' && mantissa[i] <= '9') ++decimals;
        }
    }
    if (e != std::string_view::npos) {
        int exponent = 0;
        bool negative = false;
        for (std::size_t i = e + 1; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '-') negative = true;
            if (c >= '0' && c <= '9') exponent = std::min(exponent * 10 + (c - '0'), 100);
        }
        decimals += negative ? exponent : -exponent;
    }
    return std::clamp(decimals, 0, 100);
}

namespace {

std::string ValueWithUnit(Property p, float v) {
    return FormatFloat(InfoOf(p).pattern, v) + " " + std::string(InfoOf(p).unit);
}

// Why no air has a pair with Tdb: the limit the other value passes at that dry bulb.
std::string ReasonWithTdb(const AirState& atTdb, Property p, float v, Outcome o) {
    const std::optional<PropertyLimits> l = LimitsOf(atTdb, p);
    if (!l) return {};
    const std::string caption(InfoOf(p).caption);
    const bool high = o == Outcome::TooHigh;
    return " At Tdb " + FormatFloat("###0.##", atTdb.Tdb) + " degree C " + caption + " " +
           FormatShortest(v) + " is " + (high ? "above" : "below") + " its " +
           (high ? "highest" : "lowest") + " value, " + ValueWithUnit(p, high ? l->high : l->low) +
           ".";
}

// Why no air has a pair without Tdb: a value beyond its limits anywhere in the range, or the
// values the other property takes at the held one's.
std::string ReasonWithout(float patm, Property a, float va, Property b, float vb) {
    for (auto [p, v] : {std::pair{a, va}, std::pair{b, vb}}) {
        const PropertySpan span = InputSpan(p, patm);
        const std::string caption(InfoOf(p).caption);
        if (!(v <= span.high)) {
            return " " + caption + " " + FormatShortest(v) + " is above its highest value, " +
                   ValueWithUnit(p, span.high) + " at " + FormatFloat("###0.###", patm) + " kPa.";
        }
        if (!(v >= span.low)) {
            return " " + caption + " " + FormatShortest(v) + " is below its lowest value, " +
                   ValueWithUnit(p, span.low) + " at " + FormatFloat("###0.###", patm) + " kPa.";
        }
    }
    // the other's values along the held one where it is admitted: every degree, then every
    // twentieth of a degree around the lowest and the highest
    AirState base{};
    base.Tdb = 20.0f;
    base.RH = 50.0f;
    SetPatm(base, patm);
    float low = INFINITY, high = -INFINITY;
    double lowAt = 0.0, highAt = 0.0;
    auto sample = [&](double t) {
        if (t < kTdbLow || t > kTdbHigh) return;
        AirState s = base;
        s.Tdb = static_cast<float>(t);
        s.Pws = PsyProperty(Pws_T, s.Tdb);
        if (SetProperty(s, a, va) != Outcome::Accepted) return;
        const float v = ShownValue(s, b);
        if (v < low) {
            low = v;
            lowAt = t;
        }
        if (v > high) {
            high = v;
            highAt = t;
        }
    };
    for (int i = 0; i <= 110; ++i) sample(kTdbLow + i);
    const double around[2] = {lowAt, highAt};
    for (double centre : around) {
        for (int k = -20; k <= 20; ++k) sample(centre + k * 0.05);
    }
    if (!(low <= high)) return {};
    return " With " + Given(a, va) + ", " + std::string(InfoOf(b).caption) + " lies from " +
           FormatFloat(InfoOf(b).pattern, low) + " to " + ValueWithUnit(b, high) + ".";
}

}  // namespace

TwoPropertyOutcome SolveTwoProperties(float patm, Property a, float va, Property b, float vb) {
    return SolveTwoProperties(patm, a, va, b, vb, 0, 0);
}

TwoPropertyOutcome SolveTwoProperties(float patm, Property a, float va, Property b, float vb,
                                      int typedA, int typedB) {
    for (Property p : {a, b}) {
        if (!InfoOf(p).input) {
            return Refused(Kind::NotAnInput,
                           std::string(InfoOf(p).caption) +
                               " cannot be given: give two of Tdb, RH, Twb, Tdp, AH, H, SV, DOS "
                               "and Pw.");
        }
    }
    if (a == b || (SameHumidityOnly(a) && SameHumidityOnly(b))) {
        return Refused(Kind::SameInformation,
                       std::string(InfoOf(a).caption) + " and " + std::string(InfoOf(b).caption) +
                           " do not define a state: give one of them and another property.");
    }
    // A state at the pressure to start from. Every operation derives what it gives from the
    // pressure, the dry bulb and its saturation pressure, so the rest need not be completed (at
    // another pressure than 101.325 kPa that would cost a wet bulb).
    if (const Outcome r = CheckPatm(patm); r != Outcome::Accepted) {
        return Refused(Kind::NoSolution, std::string(LimitMessage("Patm", r)));
    }
    AirState base{};
    base.Patm = patm;
    base.Tdb = 20.0f;
    base.RH = 50.0f;
    base.Pws = PsyProperty(Pws_T, base.Tdb);
    const std::string pair = Given(a, va) + " and " + Given(b, vb);
    const std::string none = "No air with " + pair + " lies between " + Range() + ".";
    if (a == Property::Tdb || b == Property::Tdb) {
        TwoPropertyOutcome out;
        out.state = base;
        const bool first = a == Property::Tdb;
        const float tdb = first ? va : vb;
        const Outcome t = SetTdb(out.state, tdb);
        if (t != Outcome::Accepted) {
            const bool high = t == Outcome::TooHigh;
            return Refused(Kind::NoSolution, none + " Tdb " + FormatShortest(tdb) + " is " +
                                                 (high ? "above" : "below") + " " +
                                                 FormatFloat("###0.", high ? kTdbHigh : kTdbLow) +
                                                 " degree C.");
        }
        const AirState atTdb = out.state;
        const Outcome o = SetProperty(out.state, first ? b : a, first ? vb : va);
        if (o == Outcome::Accepted) {
            out.kind = Kind::Solved;
            return out;
        }
        return Refused(Kind::NoSolution,
                       none + ReasonWithTdb(atTdb, first ? b : a, first ? vb : va, o));
    }

    // Hold the cheaper of the two first. Both values are judged at the digits typed (at least
    // those shown), and near saturation the held one exactly as given may leave the other out of
    // reach; then the other is held, and then each held a little below and above within its
    // rounding. A state found holding one is checked along the other too: states a degree
    // apart may share the pair along either.
    const bool holdA = HoldRank(a) <= HoldRank(b);
    const Property hold[2] = {holdA ? a : b, holdA ? b : a};
    const float value[2] = {holdA ? va : vb, holdA ? vb : va};
    const int decimals[2] = {JudgedDecimals(hold[0], value[0], holdA ? typedA : typedB),
                             JudgedDecimals(hold[1], value[1], holdA ? typedB : typedA)};
    for (int nudge = 0; nudge < 3; ++nudge) {
        for (int i = 0; i < 2; ++i) {
            const float held =
                nudge == 0 ? value[i] : Nudged(value[i], decimals[i], nudge == 1 ? -1 : 1);
            if (!std::isfinite(held) || (nudge > 0 && held == value[i])) continue;
            const Search search{base,         hold[i],     held,           hold[1 - i],
                                value[1 - i], decimals[i], decimals[1 - i]};
            std::optional<TwoPropertyOutcome> out = SolveHolding(search, pair);
            if (!out) continue;
            if (out->kind == Kind::Solved) {
                const Search cross{base,     hold[1 - i],     value[1 - i], hold[i],
                                   value[i], decimals[1 - i], decimals[i]};
                std::vector<double> fits;
                AirState s;
                for (double t : Candidates(cross)) {
                    if (cross.At(t, s) && cross.Fits(s)) fits.push_back(t);
                }
                if (const std::optional<double> far = FarFit(cross, fits, out->state.Tdb)) {
                    AirState other;
                    cross.At(*far, other);
                    return TwoStates(out->state, other, pair);
                }
            }
            return *out;
        }
    }
    return Refused(Kind::NoSolution,
                   none + ReasonWithout(patm, hold[0], value[0], hold[1], value[1]));
}

PropertySpan InputSpan(Property p, float patm) {
    AirState cold = BaseState(patm);
    AirState warm = cold;
    SetTdb(cold, kTdbLow);
    SetTdb(warm, kTdbHigh);
    const std::optional<PropertyLimits> lc = LimitsOf(cold, p);
    const std::optional<PropertyLimits> lw = LimitsOf(warm, p);
    if (!lc || !lw) return {0.0f, 0.0f};
    // the lowest limits lie at the coldest air, the highest at the warmest
    return {lc->low, lw->high};
}
