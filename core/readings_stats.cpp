/*
 * Derives statistics from a series of readings. ValuesOf computes each reading's property values,
 * adding enthalpy and the vapour pressure deficit at a leaf offset. Summarise reduces those values
 * to minimum, mean and maximum. CountZone weighs every reading by its amount as below, above or
 * inside the zone limits. ZoneAt turns the limits into a humidity ratio interval at one dry bulb.
 * DesignValues picks dry bulb percentiles with their mean coincident wet bulb. Limits are compared
 * at the precision they are shown with, so a value displayed equal to a limit is not counted
 * outside it.
 */
#include "core/readings_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "core/air_state.h"
#include "core/number_format.h"
#include "core/psy_property.h"
#include "core/readings_report.h"
#include "core/vpd_calc.h"

namespace {

// Only the vapour pressure is set; the deficit is taken against saturation at the leaf
// temperature, tdb plus the offset.
float Vpd(float tdb, float pw, float leafOffset) {
    AirState air{};
    air.Pw = pw;
    return VaporPressureDeficit(air, tdb + leafOffset);
}

}  // namespace

ReadingValues ValuesOf(const Readings& r, std::size_t i, float leafOffset) {
    ReadingValues v{};
    // The order must follow kProperties in readings_report.cpp, since Summarise and the report
    // index values by ReadingProperty.
    v.v = {r.tdb[i],
           r.rh[i],
           r.twb[i],
           r.tdp[i],
           r.ah[i],
           PsyProperty(H_AH, r.tdb[i], r.ah[i]),
           Vpd(r.tdb[i], r.pw[i], leafOffset)};
    return v;
}

// An empty series returns count 0 with default values. The first reading seeds min and max, and
// sums are kept in double. first and last are the earliest and latest times, not the first and
// last entries.
ReadingsSummary Summarise(const Readings& r, float leafOffset) {
    ReadingsSummary s;
    s.count = r.size();
    if (s.count == 0) return s;
    std::array<double, kReadingPropertyCount> sum{};
    for (std::size_t i = 0; i < r.size(); ++i) {
        const ReadingValues v = ValuesOf(r, i, leafOffset);
        for (std::size_t k = 0; k < v.v.size(); ++k) {
            MinMeanMax& m = s.values[k];
            if (i == 0 || v.v[k] < m.min) m.min = v.v[k];
            if (i == 0 || v.v[k] > m.max) m.max = v.v[k];
            sum[k] += v.v[k];
        }
    }
    for (std::size_t k = 0; k < sum.size(); ++k)
        s.values[k].mean = sum[k] / static_cast<double>(s.count);
    if (!r.time.empty()) {
        const auto [lo, hi] = std::minmax_element(r.time.begin(), r.time.end());
        s.first = *lo;
        s.last = *hi;
    }
    return s;
}

bool ZoneLimits::any() const {
    return std::any_of(limit.begin(), limit.end(),
                       [](const ZoneLimit& l) { return l.low || l.high; });
}

namespace {

// The digits after the point of the shortest text of v.
int DecimalsOf(float v) {
    // E.g. "0.0125" gives 4; "1.5e-05" gives 1 minus -5, so 6; "1e+06" gives -6, clamped to 0.
    const std::string t = FormatShortest(v);
    const std::size_t e = t.find_first_of("eE");
    const std::string_view mantissa = std::string_view(t).substr(0, e);
    const std::size_t point = mantissa.find('.');
    int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    if (e != std::string::npos) decimals -= std::atoi(t.c_str() + e + 1);
    return std::max(decimals, 0);
}

// One side of a limit, in whole units of its last digit.
struct Bound {
    // A power of ten; a value v is compared as llround(v * scale).
    double scale;
    std::int64_t units;
};

std::optional<Bound> BoundOf(ZoneProperty p, const std::optional<float>& limit) {
    if (!limit) return std::nullopt;
    constexpr int kMaxDecimals = 9;
    // The scale is 10 to the larger of the shown digits and the limit's own, capped at 9. E.g. an
    // RH limit of 60 shown with 2 digits gives scale 100 and 6000 units, so a reading of 59.996
    // rounds to 6000 and is not below.
    const int shown = ZonePropertyDecimals(p);
    const double scale =
        std::pow(10.0, std::min(std::max(shown, DecimalsOf(*limit)), kMaxDecimals));
    return Bound{scale, std::llround(static_cast<double>(*limit) * scale)};
}

std::int64_t UnitsOf(float v, const Bound& b) {
    return std::llround(static_cast<double>(v) * b.scale);
}

}  // namespace

ZoneCounts CountZone(const Readings& r, const ZoneLimits& z) {
    ZoneCounts c;
    // VPD is computed only when a VPD limit exists; otherwise 0 is used.
    const bool needVpd = z[ZoneProperty::VPD].low || z[ZoneProperty::VPD].high;
    std::array<std::optional<Bound>, kZonePropertyCount> low, high;
    for (std::size_t k = 0; k < low.size(); ++k) {
        const auto p = static_cast<ZoneProperty>(k);
        low[k] = BoundOf(p, z.limit[k].low);
        high[k] = BoundOf(p, z.limit[k].high);
    }
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::array<float, kZonePropertyCount> v{
            r.tdb[i], r.rh[i], r.ah[i], needVpd ? Vpd(r.tdb[i], r.pw[i], z.leafOffset) : 0.0f};
        const double amount = r.AmountOf(i);
        bool inside = true;
        // Below is tested first, so one property adds to below or above, never both. A reading is
        // inside only if no property falls outside.
        for (std::size_t k = 0; k < v.size(); ++k) {
            if (low[k] && UnitsOf(v[k], *low[k]) < low[k]->units) {
                c.below[k] += amount;
                inside = false;
            } else if (high[k] && UnitsOf(v[k], *high[k]) > high[k]->units) {
                c.above[k] += amount;
                inside = false;
            }
        }
        if (inside) c.inside += amount;
    }
    return c;
}

std::optional<AHInterval> ZoneAt(const ZoneLimits& z, float tdb, float patm) {
    const ZoneLimit& t = z[ZoneProperty::Tdb];
    // Outside the dry bulb limits there is no interval.
    if ((t.low && tdb < *t.low) || (t.high && tdb > *t.high)) return std::nullopt;
    const float pws = PsyProperty(Pws_T, tdb);
    // Every limit is one on the vapour pressure at this dry bulb.
    double low = 0.0, high = pws;
    const auto ahToPw = [&](float ah) { return static_cast<double>(PsyProperty(Pw_AH, patm, ah)); };
    const ZoneLimit& a = z[ZoneProperty::AH];
    if (a.low) low = std::max(low, ahToPw(*a.low));
    if (a.high) high = std::min(high, ahToPw(*a.high));
    const ZoneLimit& rh = z[ZoneProperty::RH];
    if (rh.low) low = std::max(low, static_cast<double>(pws) * *rh.low * 0.01);
    if (rh.high) high = std::min(high, static_cast<double>(pws) * *rh.high * 0.01);
    const ZoneLimit& vpd = z[ZoneProperty::VPD];
    if (vpd.low || vpd.high) {
        const double leaf = PsyProperty(Pws_T, tdb + z.leafOffset);
        // Since the deficit is the leaf saturation minus Pw, a high VPD limit raises the lower Pw
        // bound and a low VPD limit lowers the upper one.
        if (vpd.high) low = std::max(low, leaf - *vpd.high);
        if (vpd.low) high = std::min(high, leaf - *vpd.low);
    }
    // Written as a negation so that a NaN bound also yields no interval.
    if (!(low <= high)) return std::nullopt;
    return AHInterval{HumidityRatioAt(patm, static_cast<float>(low)),
                      HumidityRatioAt(patm, static_cast<float>(high))};
}

std::vector<DesignValue> DesignValues(const Readings& r) {
    std::vector<DesignValue> out;
    const std::size_t n = r.size();
    if (n == 0) return out;
    std::vector<float> sorted(r.tdb);
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (const double percent : kDesignPercents) {
        // At most floor(percent % of n) readings lie above the value.
        const auto rank = static_cast<std::size_t>(std::floor(percent * 10.0 + 0.5)) * n / 1000;
        const float design = sorted[std::min(rank, n - 1)];
        double sum = 0.0;
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // The coincident wet bulb is the mean over readings within 0.5 K of the design dry
            // bulb, which includes the reading the value came from.
            if (std::fabs(static_cast<double>(r.tdb[i]) - design) > 0.5) continue;
            sum += r.twb[i];
            ++count;
        }
        out.push_back({percent, design, static_cast<float>(sum / static_cast<double>(count))});
    }
    return out;
}
