#include "core/readings_stats.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/air_state.h"
#include "core/psy_property.h"
#include "core/vpd_calc.h"

namespace {

float Vpd(float tdb, float pw, float leafOffset) {
    AirState air{};
    air.Pw = pw;
    return VaporPressureDeficit(air, tdb + leafOffset);
}

}  // namespace

ReadingValues ValuesOf(float tdb, float pw, float ah, float leafOffset, float patm) {
    ReadingValues r{};
    const float pws = PsyProperty(Pws_T, tdb);
    const DewAndWetBulb c = DewPointAndWetBulb(tdb, pws, pw, patm);
    const float tdp = c.Tdp;
    r.v = {tdb,
           static_cast<float>(static_cast<double>(pw) / pws * 100.0),
           c.Twb,
           tdp,
           ah,
           PsyProperty(H_AH, tdb, ah),
           Vpd(tdb, pw, leafOffset)};
    return r;
}

ReadingsSummary Summarise(const Readings& r, float leafOffset) {
    ReadingsSummary s;
    s.count = r.size();
    if (s.count == 0) return s;
    std::array<double, kReadingPropertyCount> sum{};
    for (std::size_t i = 0; i < r.size(); ++i) {
        const ReadingValues v = ValuesOf(r.tdb[i], r.pw[i], r.ah[i], leafOffset, r.patm);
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

ZoneCounts CountZone(const Readings& r, const ZoneLimits& z) {
    ZoneCounts c;
    const bool needRH = z[ZoneProperty::RH].low || z[ZoneProperty::RH].high;
    const bool needVpd = z[ZoneProperty::VPD].low || z[ZoneProperty::VPD].high;
    for (std::size_t i = 0; i < r.size(); ++i) {
        std::array<float, kZonePropertyCount> v{r.tdb[i], 0.0f, r.ah[i], 0.0f};
        if (needRH)
            v[1] = static_cast<float>(static_cast<double>(r.pw[i]) / PsyProperty(Pws_T, r.tdb[i]) *
                                      100.0);
        if (needVpd) v[3] = Vpd(r.tdb[i], r.pw[i], z.leafOffset);
        bool inside = true;
        for (std::size_t k = 0; k < v.size(); ++k) {
            const ZoneLimit& l = z.limit[k];
            if (l.low && v[k] < *l.low) {
                ++c.below[k];
                inside = false;
            } else if (l.high && v[k] > *l.high) {
                ++c.above[k];
                inside = false;
            }
        }
        if (inside) ++c.inside;
    }
    return c;
}

std::optional<AHInterval> ZoneAt(const ZoneLimits& z, float tdb, float patm) {
    const ZoneLimit& t = z[ZoneProperty::Tdb];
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
        if (vpd.high) low = std::max(low, leaf - *vpd.high);
        if (vpd.low) high = std::min(high, leaf - *vpd.low);
    }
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
            if (std::fabs(static_cast<double>(r.tdb[i]) - design) > 0.5) continue;
            sum += WetBulbOf(r.tdb[i], r.pw[i], r.patm);
            ++count;
        }
        out.push_back({percent, design, static_cast<float>(sum / static_cast<double>(count))});
    }
    return out;
}
