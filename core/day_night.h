#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/readings.h"
#include "core/readings_report.h"
#include "core/readings_stats.h"

// Day and night targets: the day set by clock hours, each part judged against its own zone,
// and the hours inside per day and per month. Times are taken as the readings hold them (as
// written in the file, or UTC), with no daylight saving shift.

inline constexpr int kMinutesPerDay = 24 * 60;

// The day from `from` to `to`, minutes after midnight (0..1439): a reading at `from` is day, one
// at `to` night. Where from lies after to, the day runs across midnight; from == to: no day.
struct DayHours {
    int from = 6 * 60;
    int to = 20 * 60;
    bool operator==(const DayHours&) const = default;
};

std::int64_t DayNumberOf(std::int64_t time);  // days since 1970-01-01, rounded down
int MinuteOfDay(std::int64_t time);           // 0..1439
bool IsDayTime(const DayHours& h, std::int64_t time);

// "06:00" of a minute of the day.
std::string ClockText(int minute);

// The day readings and the night readings, in their order; readings without times are
// neither.
struct DayNightReadings {
    Readings day, night;
};
DayNightReadings SplitDayNight(const Readings& r, const DayHours& h);

// Hours (amounts, see Readings::AmountOf) in a zone and in all, of one part of one period.
struct ZoneHours {
    double inside = 0.0, total = 0.0;
};
struct PeriodHours {
    std::string period;  // "2024-06-01" or "2024-06"
    ZoneHours day, night;
};
// Per calendar day and per calendar month, in time order; a night across midnight counts on the
// date of each reading.
struct ZoneHoursTables {
    std::vector<PeriodHours> perDay, perMonth;
};
ZoneHoursTables ZoneHoursPerPeriod(const Readings& r, const DayHours& h, const ZoneLimits& dayZone,
                                   const ZoneLimits& nightZone);

struct DayNightReport {
    std::string_view source;  // the file's name
    const Readings& readings;
    DayHours hours;
    const ZoneLimits& dayZone;
    const ZoneLimits& nightZone;
};
// The tables as text cells: the day and night statistics (hours, inside, below and above each
// limit), then the hours in the zone per month and per day.
struct DayNightTables {
    ReportRows summary, perMonth, perDay;
};
DayNightTables DayNightReportTables(const DayNightReport& in);
// All of it for Copy and "Save as CSV...", headed by the source file and the day hours.
ReportRows DayNightReportRows(const DayNightReport& in, const DayNightTables& tables);
