/*
 * Checks the statistics and report code over sets of readings, each added as a dry bulb with a
 * vapour pressure or humidity. The readings summary (Summarise), zone counts (CountZone), zone
 * humidity band (ZoneAt), design values (DesignValues) and the report rows and texts are each
 * checked against values worked out here. The reference saturation pressure is a separate copy
 * written in this file. Tests fill the time, hours and source fields of Readings by hand after
 * Add, before the summary or zone functions read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/psy_property.h"
#include "core/readings_report.h"
#include "core/readings_stats.h"

namespace {

// Standard sea-level pressure in kPa, used to turn humidity ratios into vapour pressures and back
// at the zone tests' pressure.
constexpr float kPatm = 101.325f;

// Saturation pressure over water (Hyland and Wexler), written out here apart from the core.
double SaturationKPa(double t) {
    // The fit takes absolute temperature and gives pascals; the final factor of 0.001 turns that
    // into kPa to match the readings' vapour pressures.
    const double T = t + 273.15;
    return std::exp(-5800.2206 / T + 1.3914993 - 0.048640239 * T + 4.1764768e-5 * T * T -
                    1.4452093e-8 * T * T * T + 6.5459673 * std::log(T)) *
           0.001;
}

// A grid of readings: Tdb 10, 12, ..., 30 degC by RH 10, 20, ..., 90 %.
Readings Grid() {
    // 11 dry bulbs by 9 humidities gives 99 readings, added dry bulb first: index 0 to 8 are 10
    // degC at RH 10 to 90 %.
    Readings r;
    r.patm = kPatm;
    for (int t = 10; t <= 30; t += 2)
        for (int rh = 10; rh <= 90; rh += 10)
            r.Add(static_cast<float>(t), static_cast<float>(SaturationKPa(t) * rh / 100.0));
    return r;
}

// Every time is 0 except index 5 (-100) and index 7 (5000), neither the first nor the last
// reading, so first and last must be the earliest and latest times, not the end entries. Tdb mean
// is the mean of 10, 12, ..., 30, which is 20. RH mean is the mean of 10 to 90, which is 50.
TEST(ReadingsStats, SummaryOfAGrid) {
    Readings r = Grid();
    r.time = std::vector<std::int64_t>(r.size(), 0);
    r.time[5] = -100;
    r.time[7] = 5000;
    const ReadingsSummary s = Summarise(r, 0.0f);
    EXPECT_EQ(s.count, 99u);
    EXPECT_EQ(s.first, -100);
    EXPECT_EQ(s.last, 5000);
    EXPECT_DOUBLE_EQ(s[ReadingProperty::Tdb].min, 10.0);
    EXPECT_NEAR(s[ReadingProperty::Tdb].mean, 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(s[ReadingProperty::Tdb].max, 30.0);
    EXPECT_NEAR(s[ReadingProperty::RH].min, 10.0, 1e-3);
    EXPECT_NEAR(s[ReadingProperty::RH].mean, 50.0, 1e-3);
    EXPECT_NEAR(s[ReadingProperty::RH].max, 90.0, 1e-3);
    // Humidity ratio 0.62198 pw / (P - pw) and leaf VPD pws (1 - RH) at the grid's corners.
    const double pwHigh = SaturationKPa(30) * 0.9;
    // The largest humidity ratio is at the 30 degC, 90 % corner, where the vapour pressure is
    // highest.
    EXPECT_NEAR(s[ReadingProperty::AH].max, 0.62198 * pwHigh / (kPatm - pwHigh), 1e-6);
    // With leaf offset 0 the deficit is pws (1 - RH): the largest is at 30 degC and 10 % (pws
    // times 0.9), and the smallest is at 10 degC and 90 % (pws times 0.1).
    EXPECT_NEAR(s[ReadingProperty::VPD].max, SaturationKPa(30) * 0.9, 1e-3);
    EXPECT_NEAR(s[ReadingProperty::VPD].min, SaturationKPa(10) * 0.1, 1e-4);
    // Dew point and wet bulb lie between the driest and the dry bulb; enthalpy as 1.006 t + W(2501
    // + 1.805 t).
    EXPECT_LT(s[ReadingProperty::Tdp].max, 30.0);
    EXPECT_LT(s[ReadingProperty::Twb].max, 30.0);
    // Wet bulb lies above dew point for unsaturated air, so the coolest wet bulb still exceeds the
    // coolest dew point.
    EXPECT_GT(s[ReadingProperty::Twb].min, s[ReadingProperty::Tdp].min);
    const double w = s[ReadingProperty::AH].max;
    // Highest enthalpy is at the 30 degC, 90 % corner, the same reading as the largest humidity
    // ratio, so AH.max is used for W.
    EXPECT_NEAR(s[ReadingProperty::H].max, 1.006 * 30 + w * (2501 + 1.805 * 30), 1e-2);
}

// One reading at 20 degC and 50 %. With offset 0 the deficit is pws(20) - pw = pws(20) times 0.5.
// With offset -2 the saturation term is taken at 20 + (-2) = 18 degC, while the air's pw stays the
// same.
TEST(ReadingsStats, LeafOffsetWarmsTheLeaf) {
    Readings r;
    r.Add(20.0f, static_cast<float>(SaturationKPa(20) * 0.5));
    EXPECT_NEAR(Summarise(r, 0.0f)[ReadingProperty::VPD].mean, SaturationKPa(20) * 0.5, 1e-3);
    EXPECT_NEAR(Summarise(r, -2.0f)[ReadingProperty::VPD].mean,
                SaturationKPa(18) - SaturationKPa(20) * 0.5, 1e-3);
}

TEST(ReadingsStats, ZoneCountsOfAGrid) {
    const Readings r = Grid();
    ZoneLimits z;
    // A default ZoneLimits sets no limit, and then every reading counts as inside.
    EXPECT_FALSE(z.any());
    EXPECT_EQ(CountZone(r, z).inside, r.size());

    z[ZoneProperty::Tdb] = {15.0f, 25.0f};  // 16..24: 5 of 11 temperatures; 3 below, 3 above
    z[ZoneProperty::RH] = {35.0f, 75.0f};   // 40..70: 4 of 9 levels; 3 below, 2 above
    ZoneCounts c = CountZone(r, z);
    // below and above are counted for each property on its own, indexed Tdb 0, RH 1 and VPD 3, so
    // one reading may count under several. Here 27 + 27 + 33 + 22 + 20 = 129, which is more than
    // the 99 readings.
    EXPECT_EQ(c.inside, 5u * 4u);
    EXPECT_EQ(c.below[0], 3u * 9u);
    EXPECT_EQ(c.above[0], 3u * 9u);
    EXPECT_EQ(c.below[1], 11u * 3u);
    EXPECT_EQ(c.above[1], 11u * 2u);

    // A VPD band alone, counted here from the deficit pws (1 - RH) of each reading.
    ZoneLimits v;
    // Expected counts come from the local saturation formula, so this checks the core's deficit
    // calculation as well as the banding.
    v[ZoneProperty::VPD] = {0.4f, 1.2f};
    std::size_t inside = 0, below = 0, above = 0;
    for (int t = 10; t <= 30; t += 2)
        for (int rh = 10; rh <= 90; rh += 10) {
            const double vpd = SaturationKPa(t) * (1.0 - rh / 100.0);
            if (vpd < 0.4)
                ++below;
            else if (vpd > 1.2)
                ++above;
            else
                ++inside;
        }
    c = CountZone(r, v);
    EXPECT_EQ(c.inside, inside);
    EXPECT_EQ(c.below[3], below);
    EXPECT_EQ(c.above[3], above);
}

// ZoneAt gives, for one dry bulb, the range of humidity ratio that meets every limit together, or
// nothing when no humidity does. Here RH, AH and VPD limits plus a leaf offset all bound that
// band.
TEST(ReadingsStats, ZoneOutlineAgreesWithTheCount) {
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {18.0f, 28.0f};
    z[ZoneProperty::RH].high = 80.0f;
    z[ZoneProperty::AH].low = 0.006f;
    z[ZoneProperty::VPD] = {0.5f, 1.5f};
    z.leafOffset = -1.0f;
    // 17.9 degC is below the Tdb limit, so there is no band at all.
    EXPECT_FALSE(ZoneAt(z, 17.9f, kPatm));
    // At each dry bulb, readings just inside the interval count as inside, just outside not.
    for (float t = 18.0f; t <= 28.0f; t += 0.5f) {
        const auto band = ZoneAt(z, t, kPatm);
        ASSERT_TRUE(band) << t;
        ASSERT_LT(band->low, band->high);
        // Add takes a vapour pressure, so each test humidity ratio is turned back into pw at
        // kPatm.
        const auto pwOf = [](float ah) { return PsyProperty(Pw_AH, kPatm, ah); };
        for (const auto& [ah, in] :
             {std::pair{band->low * 1.001f, true}, std::pair{band->high * 0.999f, true},
              std::pair{band->low * 0.99f, false}, std::pair{band->high * 1.01f, false}}) {
            Readings r;
            r.Add(t, pwOf(ah));
            // Points 0.1 % inside either band edge must count as inside, and points 1 % outside
            // must not. This ties ZoneAt's outline to CountZone's per-reading test.
            EXPECT_EQ(CountZone(r, z).inside, in ? 1u : 0u) << t << " " << ah;
        }
    }
    // Limits that leave no air: RH above 90 % with VPD above 1 kPa at 10 degC.
    ZoneLimits none;
    none[ZoneProperty::RH].low = 90.0f;
    none[ZoneProperty::VPD].low = 1.0f;
    // RH of at least 90 % caps the deficit at about a tenth of the saturation pressure. That is
    // roughly 0.12 kPa at 10 degC, so no humidity meets both limits.
    EXPECT_FALSE(ZoneAt(none, 10.0f, kPatm));
}

TEST(ReadingsStats, DesignValuesOfAYear) {
    // 8760 hours with dry bulbs 0.0, 0.1, ... in a shuffled order, all at 40 % RH.
    Readings r;
    std::vector<int> tenths(8760);
    for (int i = 0; i < 8760; ++i)
        tenths[static_cast<std::size_t>(i)] = (i * 7919) % 8760 % 600 - 100;
    for (const int t : tenths) {
        const float tdb = static_cast<float>(t) / 10.0f;
        r.Add(tdb, PsyProperty(Pws_T, tdb) * 0.4f);
    }
    const std::vector<DesignValue> d = DesignValues(r);
    // Three design values, checked below to come in falling dry bulb order.
    ASSERT_EQ(d.size(), 3u);
    for (const DesignValue& v : d) {
        // The value is exceeded by at most p % of the hours, and a value just below it by more.
        const auto above = [&](float x) {
            return std::count_if(r.tdb.begin(), r.tdb.end(), [&](float t) { return t > x; });
        };
        // Hours allowed above the value: for example 0.4 % of 8760 is 35.04 h.
        const double allowed = v.percent / 100.0 * 8760.0;
        EXPECT_LE(above(v.tdb), allowed) << v.percent;
        // 0.05 K is half the 0.1 K spacing of the dry bulbs, so lowering the value by it takes in
        // the next lower step. The hours above that step must then pass the allowance, within one
        // hour.
        EXPECT_GT(above(v.tdb - 0.05f), allowed - 1.0) << v.percent;
        // Mean wet bulb of the hours within 0.5 K, recomputed here.
        double sum = 0.0;
        int n = 0;
        for (std::size_t i = 0; i < r.size(); ++i)
            if (std::fabs(r.tdb[i] - v.tdb) <= 0.5) {
                // Coincident wet bulb is built like this: vapour pressure to dew point, then dew
                // point to wet bulb. It is averaged over every hour within 0.5 K of the design dry
                // bulb.
                sum += PsyProperty(Twb_Tdp, r.tdb[i], PsyProperty(Tdp_Pw, r.tdb[i], r.pw[i]));
                ++n;
            }
        EXPECT_NEAR(v.meanCoincidentTwb, sum / n, 1e-4);
    }
    EXPECT_GT(d[0].tdb, d[1].tdb);
    EXPECT_GT(d[1].tdb, d[2].tdb);
}

}  // namespace

namespace {

// Four hourly weather readings at 10, 15, 20 and 25 degC, all with one vapour pressure. Their
// times, 0 to 10800 s, print as 00:00 to 03:00 on 1970-01-01. The Tdb zone 12 to 22.5 holds 15 and
// 20 degC, which is 2 h and 50 %, with one hour below and one above. The RH row has empty limits
// and zero counts. The 0.4 % design value is the hottest reading, 25.
TEST(ReadingsReport, RowsOfAWeatherYearAndTheirCsv) {
    Readings r;
    r.source = ReadingsSource::Weather;
    r.hoursPerReading = 1.0;
    for (int i = 0; i < 4; ++i) r.Add(10.0f + 5.0f * i, PsyProperty(Pws_T, 10.0f) * 0.5f);
    r.time = {0, 3600, 7200, 10800};
    const ReadingsSummary s = Summarise(r, 0.0f);
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {12.0f, 22.5f};
    const ZoneCounts c = CountZone(r, z);
    const std::vector<DesignValue> d = DesignValues(r);
    // The report input is the readings, the skipped row count, the summary, the zone, its counts
    // and the design values, in that order.
    const ReportRows rows = ReadingsReportRows({r, 3, s, z, c, d});
    const std::string csv = JoinReportRows(rows, ',');
    for (const char* line :
         {"Readings,4\n", "Skipped rows,3\n", "From,1970-01-01 00:00\n", "To,1970-01-01 03:00\n",
          "Property,Unit,Minimum,Mean,Maximum\n", "Tdb,degree C,10,17.5,25\n", "Tdb,12,22.5,1,1\n",
          "RH,,,0,0\n", "Inside the zone (h),2,50 %\n", "0.4 %,25,",
          "Zone,Lowest,Highest,Below (h),Above (h)\n"})
        EXPECT_NE(csv.find(line), std::string::npos) << line << "\n" << csv;
    // A field holding the separator or a quote is wrapped in quotes, with inner quotes doubled.
    EXPECT_EQ(JoinReportRows({{"a,b", "say \"hi\"", "x"}}, ','), "\"a,b\",\"say \"\"hi\"\"\",x\n");
    // With a tab separator a comma is plain text and needs no quotes.
    EXPECT_EQ(JoinReportRows({{"a,b", "c"}}, '\t'), "a,b\tc\n");
}

// In IP the same rows carry degree F, gr/lb, Btu/lb and psi; the zone stays the SI one.
TEST(ReadingsReport, RowsInIpUnits) {
    Readings r;
    r.source = ReadingsSource::Weather;
    r.hoursPerReading = 1.0;
    for (int i = 0; i < 4; ++i) r.Add(10.0f + 5.0f * i, PsyProperty(Pws_T, 10.0f) * 0.5f);
    r.time = {0, 3600, 7200, 10800};
    const ReadingsSummary s = Summarise(r, 0.0f);
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {12.0f, 22.5f};
    const ZoneCounts c = CountZone(r, z);
    const std::vector<DesignValue> d = DesignValues(r);
    const std::string csv =
        JoinReportRows(ReadingsReportRows({r, 3, s, z, c, d, UnitSystem::IP}), ',');
    // Traced through t times 1.8 + 32: 10, 17.5 and 25 degC give 50, 63.5 and 77 degF. The zone's
    // 12 and 22.5 give 53.6 and 72.5. Hours and percentages do not change with the units.
    for (const char* line :
         {"Tdb,degree F,50,63.5,77\n", "\nAH,gr/lb DA,", "\nH,Btu/lb DA,", "\nVPD,psi,",
          "Tdb,53.6,72.5,1,1\n", "Leaf offset (degree F),0\n", "Inside the zone (h),2,50 %\n",
          "Design value,Tdb (degree F),Mean coincident Twb (degree F)\n", "0.4 %,77,"})
        EXPECT_NE(csv.find(line), std::string::npos) << line << "\n" << csv;
    // 29 degC is 84.2 degF and 20.5 degC is 68.9 degF. The degree sign is written as its UTF-8
    // bytes.
    EXPECT_EQ(DesignValueText({0.4, 29.0f, 20.5f}, UnitSystem::IP),
              "Design dry bulb 0.4 %: 84.2 \xC2\xB0"
              "F, mean coincident wet bulb 68.9 \xC2\xB0"
              "F");
}

}  // namespace

namespace {

// A reading on a limit as shown is on it, not past it: values are judged at the digits they
// are shown with, or the limit's, whichever are finer.
TEST(ReadingsStats, ZoneLimitsCompareAtTheDigitsShown) {
    enum Side { Below, Inside, Above };
    const struct {
        const char* name;
        ZoneProperty property;
        float low, high;  // NaN: none
        float tdb;
        ReadingHumidity kind;
        float value;
        Side side;
    } cases[] = {
        {"rh_85_on_85", ZoneProperty::RH, NAN, 85.0f, 25.0f, ReadingHumidity::RH, 85.0f, Inside},
        {"rh_85.004_shown_85", ZoneProperty::RH, NAN, 85.0f, 25.0f, ReadingHumidity::RH, 85.004f,
         Inside},
        {"rh_85.006_shown_85.01", ZoneProperty::RH, NAN, 85.0f, 25.0f, ReadingHumidity::RH, 85.006f,
         Above},
        {"rh_59.996_shown_60", ZoneProperty::RH, 60.0f, NAN, 25.0f, ReadingHumidity::RH, 59.996f,
         Inside},
        {"rh_limit_with_more_digits", ZoneProperty::RH, 60.005f, NAN, 25.0f, ReadingHumidity::RH,
         60.004f, Below},
        {"tdb_25.001_shown_25", ZoneProperty::Tdb, NAN, 25.0f, 25.001f, ReadingHumidity::RH, 50.0f,
         Inside},
        {"tdb_25.01", ZoneProperty::Tdb, NAN, 25.0f, 25.01f, ReadingHumidity::RH, 50.0f, Above},
        {"ah_on_limit", ZoneProperty::AH, 0.0085f, NAN, 25.0f, ReadingHumidity::AH, 0.00849996f,
         Inside},
        {"ah_limit_digits_kept", ZoneProperty::AH, NAN, 0.00852f, 25.0f, ReadingHumidity::AH,
         0.00853f, Above},
        {"ah_inside_fine_limit", ZoneProperty::AH, NAN, 0.00852f, 25.0f, ReadingHumidity::AH,
         0.00851f, Inside},
    };
    // Each case is one reading with one limit, so exactly one of below, inside and above must be
    // 1. For example, 85.004 at two decimals shows 85.00, which is on the limit. 85.006 shows
    // 85.01, which is above it. The limit 60.005 has three decimals, so 60.004 is judged at three
    // and falls below.
    for (const auto& c : cases) {
        Readings r;
        ASSERT_EQ(r.Add(c.tdb, c.kind, c.value), Outcome::Accepted) << c.name;
        ZoneLimits z;
        ZoneLimit& l = z[c.property];
        if (!std::isnan(c.low)) l.low = c.low;
        if (!std::isnan(c.high)) l.high = c.high;
        const ZoneCounts n = CountZone(r, z);
        const auto k = static_cast<std::size_t>(c.property);
        // Counts are amounts compared as doubles, because timed readings count hours rather than
        // readings.
        EXPECT_EQ(n.below[k], c.side == Below ? 1.0 : 0.0) << c.name;
        EXPECT_EQ(n.inside, c.side == Inside ? 1.0 : 0.0) << c.name;
        EXPECT_EQ(n.above[k], c.side == Above ? 1.0 : 0.0) << c.name;
    }
}

// Timed readings count their own hours in the zone.
TEST(ReadingsStats, ZoneAmountsAreTheReadingsHours) {
    // Per-reading hours: the 10 degC reading lasts 1/6 h (the 600 s gap), and the others last 1 h
    // each. Below is therefore 1/6, inside 1 and above 1. The total is 13/6, about 2.17, which
    // prints with one decimal as 2.2.
    Readings r;
    for (const float t : {10.0f, 20.0f, 30.0f}) r.Add(t, ReadingHumidity::RH, 50.0f);
    r.time = {0, 600, 4200};
    r.hours = {1.0f / 6.0f, 1.0f, 1.0f};
    r.hoursPerReading = 1.0;
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {15.0f, 25.0f};
    const ZoneCounts c = CountZone(r, z);
    EXPECT_NEAR(c.below[0], 1.0 / 6.0, 1e-7);
    EXPECT_DOUBLE_EQ(c.inside, 1.0);
    EXPECT_DOUBLE_EQ(c.above[0], 1.0);
    EXPECT_NEAR(r.TotalAmount(), 13.0 / 6.0, 1e-7);
    EXPECT_EQ(FormatAmount(r, r.TotalAmount()), "2.2");
}

}  // namespace

namespace {

TEST(ReadingsReport, TextsCountInTheSingularAndSayWhatTheReadingsAre) {
    // Time stamps are i times hoursPerReading times 3600 s, added only when hoursPerReading is
    // positive. Zero gives untimed readings, whose text has no dates.
    const auto readings = [](std::size_t n, ReadingsSource source, double hoursPerReading,
                             bool utc) {
        Readings r;
        r.source = source;
        for (std::size_t i = 0; i < n; ++i) r.Add(20.0f, ReadingHumidity::RH, 50.0f);
        r.hoursPerReading = hoursPerReading;
        r.utc = utc;
        if (hoursPerReading > 0.0)
            for (std::size_t i = 0; i < n; ++i)
                r.time.push_back(static_cast<std::int64_t>(i * hoursPerReading * 3600.0));
        return r;
    };
    const struct {
        Readings r;
        std::int64_t skipped;
        const char* text;
    } cases[] = {
        {readings(1, ReadingsSource::Log, 0.0, false), 1, "1 reading. Rows skipped: 1."},
        {readings(2, ReadingsSource::Log, 0.0, false), 0, "2 readings. Rows skipped: 0."},
        {readings(1, ReadingsSource::Weather, 1.0, false), 0,
         "1 hourly reading of a weather file, from 1970-01-01 00:00 to 1970-01-01 00:00. Rows "
         "skipped: 0."},
        {readings(672, ReadingsSource::Weather, 0.25, false), 0,
         "672 readings of a weather file, from 1970-01-01 00:00 to 1970-01-07 23:45, one every "
         "15 min. Rows skipped: 0."},
        {readings(3, ReadingsSource::Log, 0.5, true), 0,
         "3 readings, from 1970-01-01 00:00 to 1970-01-01 01:00 UTC, one every 30 min. Rows "
         "skipped: 0."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadingsSummaryText(c.r, Summarise(c.r, 0.0f), c.skipped), c.text);

    EXPECT_EQ(DesignValueText({0.4, 29.0f, 20.5f}),
              "Design dry bulb 0.4 %: 29 \xC2\xB0"
              "C, mean coincident wet bulb 20.5 \xC2\xB0"
              "C");
    // Trailing zeros are dropped (-4.0 prints as -4), and needed decimals are kept (-3.25).
    EXPECT_EQ(DesignValueText({2.0, -3.25f, -4.0f}),
              "Design dry bulb 2 %: -3.25 \xC2\xB0"
              "C, mean coincident wet bulb -4 \xC2\xB0"
              "C");
    const struct {
        double n;
        const char* text;
    } counts[] = {{0, "0 rows"}, {1, "1 row"}, {2, "2 rows"}, {1000000, "1000000 rows"}};
    // Only exactly 1 takes the singular; 0 takes the plural. One million prints in full, with no
    // grouping.
    for (const auto& c : counts) EXPECT_EQ(CountText(c.n, "row", "rows"), c.text);
    // Untimed amounts name their unit in the singular too.
    const Readings one = readings(1, ReadingsSource::Log, 0.0, false);
    // With untimed readings the amount is a number of readings, and 1.0 takes the singular.
    EXPECT_EQ(AmountUnit(one, 1.0), "reading");
    EXPECT_EQ(AmountUnit(one, 0.0), "readings");
}

}  // namespace
