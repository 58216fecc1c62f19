#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/day_night.h"
#include "core/reading_time.h"

namespace {

std::int64_t At(const char* text) {
    return ParseReadingTime(text).value();
}

// Hourly readings from `from` for `hours` hours, Tdb from tdbAt(hour index), RH 50 %.
template <class F>
Readings Hourly(const char* from, int hours, F tdbAt) {
    Readings r;
    const std::int64_t t0 = At(from);
    for (int h = 0; h < hours; ++h) {
        EXPECT_EQ(r.Add(tdbAt(h), ReadingHumidity::RH, 50.0f), Outcome::Accepted);
        r.time.push_back(t0 + 3600 * h);
    }
    r.hoursPerReading = 1.0;
    return r;
}

TEST(DayNight, ClockHoursSplitAtTheirEnds) {
    const struct {
        DayHours hours;
        const char* time;
        bool day;
    } cases[] = {
        {{360, 1200}, "2024-06-01 06:00", true},  // the day starts at its first minute
        {{360, 1200}, "2024-06-01 05:59", false},
        {{360, 1200}, "2024-06-01 19:59", true},
        {{360, 1200}, "2024-06-01 20:00", false},  // and ends at its last
        {{360, 1200}, "2024-06-01 00:00", false},
        // a day across midnight (a night shift's lights)
        {{1320, 360}, "2024-06-01 23:30", true},
        {{1320, 360}, "2024-06-02 00:00", true},
        {{1320, 360}, "2024-06-02 05:59", true},
        {{1320, 360}, "2024-06-02 06:00", false},
        {{1320, 360}, "2024-06-02 12:00", false},
        {{600, 600}, "2024-06-02 10:00", false},  // no day at all
        // before 1970 and on the last day of March, where a clock would change: as written
        {{360, 1200}, "1969-12-31 07:00", true},
        {{360, 1200}, "1969-12-31 05:00", false},
        {{360, 1200}, "2024-03-31 02:30", false},
        {{360, 1200}, "2024-03-31 06:00", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDayTime(c.hours, At(c.time)), c.day) << c.time;
    EXPECT_EQ(MinuteOfDay(At("1969-12-31 23:59")), 1439);
    EXPECT_EQ(DayNumberOf(At("1969-12-31 23:59")), -1);
    EXPECT_EQ(ClockText(360), "06:00");
    EXPECT_EQ(ClockText(1439), "23:59");
}

TEST(DayNight, SplitKeepsEachReadingOnce) {
    const Readings r = Hourly("2024-06-01 00:00", 48, [](int h) { return 10.0f + h % 24; });
    const DayNightReadings parts = SplitDayNight(r, {360, 1200});
    EXPECT_EQ(parts.day.size(), 28u);  // 06..19, two days
    EXPECT_EQ(parts.night.size(), 20u);
    EXPECT_EQ(parts.day.tdb.front(), 16.0f);
    EXPECT_EQ(parts.night.time.back(), At("2024-06-02 23:00"));
    Readings untimed = r;
    untimed.time.clear();
    EXPECT_TRUE(SplitDayNight(untimed, {}).day.empty());
    EXPECT_TRUE(SplitDayNight(untimed, {}).night.empty());
}

TEST(DayNight, HoursInTheZonePerDayAndPerMonth) {
    // 3 days across a month's end: warm by day (Tdb 25), cool by night (15)
    const Readings r = Hourly("2024-06-29 00:00", 72, [](int h) {
        const int hour = h % 24;
        return hour >= 6 && hour < 20 ? 25.0f : 15.0f;
    });
    ZoneLimits dayZone, nightZone;
    dayZone[ZoneProperty::Tdb] = {20.0f, 30.0f};
    nightZone[ZoneProperty::Tdb] = {16.0f, 18.0f};  // the nights too cool
    const ZoneHoursTables t = ZoneHoursPerPeriod(r, {360, 1200}, dayZone, nightZone);
    ASSERT_EQ(t.perDay.size(), 3u);
    EXPECT_EQ(t.perDay[0].period, "2024-06-29");
    EXPECT_EQ(t.perDay[2].period, "2024-07-01");
    for (const PeriodHours& d : t.perDay) {
        EXPECT_DOUBLE_EQ(d.day.inside, 14.0);
        EXPECT_DOUBLE_EQ(d.day.total, 14.0);
        EXPECT_DOUBLE_EQ(d.night.inside, 0.0);
        EXPECT_DOUBLE_EQ(d.night.total, 10.0);
    }
    ASSERT_EQ(t.perMonth.size(), 2u);
    EXPECT_EQ(t.perMonth[0].period, "2024-06");
    EXPECT_DOUBLE_EQ(t.perMonth[0].day.inside, 28.0);
    EXPECT_DOUBLE_EQ(t.perMonth[0].night.total, 20.0);
    EXPECT_EQ(t.perMonth[1].period, "2024-07");
    EXPECT_DOUBLE_EQ(t.perMonth[1].day.total, 14.0);

    // the night zone taken as the day's: the nights are below it
    const DayNightReport in{"greenhouse.csv", r, {360, 1200}, dayZone, dayZone};
    const DayNightTables tables = DayNightReportTables(in);
    ASSERT_EQ(tables.summary.size(), 3u);
    EXPECT_EQ(tables.summary[0][1], "Total (h)");
    // Day: 42 h, all inside; Part, Total, Inside, Inside % and each limit's below and above
    std::vector<std::string> day{"Day", "42", "42", "100"};
    day.resize(4 + 2 * kZonePropertyCount, "0");
    EXPECT_EQ(tables.summary[1], day);
    EXPECT_EQ(tables.summary[2][0], "Night");
    EXPECT_EQ(tables.summary[2][2], "0");
    EXPECT_EQ(tables.summary[2][4], "30");  // Tdb below
    EXPECT_EQ(tables.perMonth.size(), 3u);
    EXPECT_EQ(tables.perDay.size(), 4u);
    EXPECT_EQ(tables.perDay[1],
              (std::vector<std::string>{"2024-06-29", "14", "14", "100", "0", "10", "0"}));
    const std::string csv = JoinReportRows(DayNightReportRows(in, tables), ',');
    EXPECT_EQ(csv.rfind("Source,greenhouse.csv\n", 0), 0u) << csv;
    EXPECT_NE(csv.find("Day,06:00 to 20:00\n"), std::string::npos);
    EXPECT_NE(csv.find("Hours in the zone per month\nMonth,"), std::string::npos);
    EXPECT_NE(csv.find("2024-07,14,14,100,0,10,0"), std::string::npos);
    EXPECT_NE(csv.find("2024-07-01,14,14,100,0,10,0"), std::string::npos);
}

}  // namespace
