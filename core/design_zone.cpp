/*
 * Validates, compares and draws design zones. CheckDesignZone checks limits against LimitRangeOf,
 * and InZone judges one air state through ZoneJudge. ZoneOutline samples dry bulbs in even steps
 * and asks ZoneAt for each one's humidity band. Consecutive samples with zone air form a run,
 * whose ends EdgeBetween refines and which PolygonOf turns into one polygon.
 */
#include "core/design_zone.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/number_format.h"
#include "core/readings_report.h"
#include "core/vpd_calc.h"

// An absent bound equals only another absent bound, as optionals compare.
bool operator==(const ZoneLimits& a, const ZoneLimits& b) {
    for (std::size_t k = 0; k < a.limit.size(); ++k)
        if (a.limit[k].low != b.limit[k].low || a.limit[k].high != b.limit[k].high) return false;
    return a.leafOffset == b.leafOffset;
}

bool operator==(const DesignZone& a, const DesignZone& b) {
    return a.name == b.name && a.colour == b.colour && a.limits == b.limits;
}

ZoneLimitRange LimitRangeOf(ZoneProperty p) {
    switch (p) {
        case ZoneProperty::Tdb:
            return {kTdbLow, kTdbHigh, "degree C"};
        case ZoneProperty::RH:
            return {0.0f, 100.0f, "%"};
        case ZoneProperty::AH:
            return {0.0f, 1.0f, "kg/kg DA"};
        case ZoneProperty::H:
            return {-100.0f, 10000.0f, "kJ/kg DA"};
        case ZoneProperty::VPD:
            return {-100.0f, 100.0f, "kPa"};
    }
    return {0.0f, 0.0f, ""};
}

// The checks run in order and the first failure is the message returned. Name lengths count bytes,
// not characters.
std::string CheckDesignZone(const DesignZone& z) {
    const std::string_view name = z.name;
    if (name.empty()) return "A design zone needs a name.";
    if (name.size() > kMaxZoneNameLength)
        return "A design zone's name may hold at most " + std::to_string(kMaxZoneNameLength) +
               " bytes.";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "A design zone's name may not hold control characters.";
    if (name.front() == ' ' || name.back() == ' ')
        return "A design zone's name may not begin or end with a blank.";
    if (z.colour > 0xFFFFFFu) return "The colour " + ColourText(z.colour) + " is no colour.";
    if (!z.limits.any()) return "The design zone \"" + z.name + "\" has no limits.";
    for (int k = 0; k < kZonePropertyCount; ++k) {
        const auto p = static_cast<ZoneProperty>(k);
        const ZoneLimit& l = z.limits[p];
        const ZoneLimitRange r = LimitRangeOf(p);
        const std::string what(ZonePropertyName(p));
        // Finiteness is tested for both bounds first, so a NaN or infinity is reported as not
        // finite rather than as out of range.
        for (const std::optional<float>& v : {l.low, l.high})
            if (v && !std::isfinite(*v)) return "A " + what + " limit is not a finite number.";
        for (const std::optional<float>& v : {l.low, l.high})
            if (v && !(*v >= r.low && *v <= r.high))
                return "The " + what + " limit " + FormatShortest(*v) + " lies outside " +
                       FormatShortest(r.low) + " .. " + FormatShortest(r.high) + " " +
                       std::string(r.unit) + ".";
        if (l.low && l.high && *l.low > *l.high)
            return "The lowest " + what + " lies above the highest.";
    }
    const float leaf = z.limits.leafOffset;
    // The negated range test also rejects a NaN offset.
    if (!(leaf >= -kZoneLeafOffsetLimit && leaf <= kZoneLeafOffsetLimit))
        return "The leaf offset lies between -20 and 20 K.";
    return {};
}

bool InZone(const ZoneLimits& z, const AirState& s) {
    // Index k is cast back to a ZoneProperty, so these values must follow that enum's numbering.
    // VPD is taken at the leaf temperature, which is the dry bulb plus the leaf offset.
    const ZoneJudge judge(z);
    const std::array<float, kZonePropertyCount> v{
        s.Tdb, s.RH, s.AH, VaporPressureDeficit(s, s.Tdb + z.leafOffset), s.H};
    for (std::size_t k = 0; k < v.size(); ++k)
        if (judge.Side(static_cast<ZoneProperty>(k), v[k]) != ZoneSide::Inside) return false;
    return true;
}

namespace {

// The dry bulb between `outside` (no air of the zone) and `inside` where the zone begins.
float EdgeBetween(const ZoneLimits& z, float patm, float outside, float inside) {
    // Each halving moves whichever end lies on the midpoint's side, so `inside` keeps zone air if
    // it had it on entry. Example with outside 20, inside 21 and the zone starting at 20.3: 20.5
    // is in, 20.25 is out, then 20.375 is in. It stops after forty halvings or when float
    // precision yields no new midpoint.
    for (int i = 0; i < 40; ++i) {
        const float mid = outside + (inside - outside) * 0.5f;
        if (mid == outside || mid == inside) break;
        (ZoneAt(z, mid, patm) ? inside : outside) = mid;
    }
    return inside;
}

struct Sample {
    float tdb;
    AHInterval band;
};

// The upper edge is added forward and the lower edge backward, so each sample adds at most two
// points.
ZonePolygon PolygonOf(const std::vector<Sample>& run) {
    ZonePolygon p;
    p.reserve(run.size() * 2);
    const auto add = [&p](float tdb, float w) {
        // a corner where the upper and lower edges meet is one point, not two
        if (p.empty() || p.back().tdb != tdb || p.back().w != w) p.push_back({tdb, w});
    };
    for (const Sample& s : run) add(s.tdb, s.band.high);
    for (auto it = run.rbegin(); it != run.rend(); ++it) add(it->tdb, it->band.low);
    // A last point equal to the first is dropped because the closing is implicit.
    if (p.size() > 1 && p.back().tdb == p.front().tdb && p.back().w == p.front().w) p.pop_back();
    return p;
}

}  // namespace

std::vector<ZonePolygon> ZoneOutline(const ZoneLimits& z, float patm, float from, float to,
                                     float step) {
    std::vector<ZonePolygon> out;
    // No limits, a non-positive or NaN step, or non-finite ends give no outline.
    if (!z.any() || !(step > 0.0f) || !std::isfinite(from) || !std::isfinite(to)) return out;
    const ZoneLimit& t = z[ZoneProperty::Tdb];
    if (t.low) from = std::max(from, *t.low);
    if (t.high) to = std::min(to, *t.high);
    if (!(from <= to)) return out;
    // Example: from 10 to 30 with step 0.5 gives 40 steps and 41 samples.
    const int steps = std::clamp(static_cast<int>(std::ceil((to - from) / step)), 1, 100000);
    std::vector<Sample> run;
    float previous = from;
    bool previousInside = false;
    for (int i = 0; i <= steps; ++i) {
        // The last sample is `to` itself, so interpolation error cannot leave the far end
        // unsampled.
        const float tdb = i == steps ? to : from + (to - from) * static_cast<float>(i) / steps;
        const auto band = ZoneAt(z, tdb, patm);
        // The zone is entered between two samples. The edge found by bisection is added only when
        // it differs from this sample, so no point repeats.
        if (band && !previousInside && i > 0) {
            const float edge = EdgeBetween(z, patm, previous, tdb);
            if (edge != tdb) run.push_back({edge, *ZoneAt(z, edge, patm)});
        }
        // The zone is left between two samples. The edge is sought from the outside sample back
        // toward the last inside one, and then the run closes.
        if (!band && previousInside) {
            const float edge = EdgeBetween(z, patm, tdb, previous);
            if (edge != previous) run.push_back({edge, *ZoneAt(z, edge, patm)});
            out.push_back(PolygonOf(run));
            run.clear();
        }
        if (band) run.push_back({tdb, *band});
        previous = tdb;
        previousInside = band.has_value();
    }
    if (!run.empty()) out.push_back(PolygonOf(run));
    return out;
}

std::string ColourText(std::uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return text;
}

std::optional<std::uint32_t> ParseColourText(std::string_view text) {
    // Six hex digits cap the value at 0xFFFFFF, so the accumulation cannot overflow.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text.substr(1)) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    return rgb;
}
