/*
 * Splits timed readings into day and night by the minute of the day, with time in seconds and day
 * hours in minutes. Day hours from > to wrap past midnight. Zone hours are counted per part, per
 * calendar date and per month, and laid out as report tables. A date is the first 10 characters of
 * FormatReadingTime at the day's midnight, and a month is its first 7.
 */
#include "core/day_night.h"

#include <algorithm>

#include "core/number_format.h"
#include "core/reading_time.h"

std::int64_t DayNumberOf(std::int64_t time) {
    // Floor division: -1 and -86400 give day -1, and -86401 gives day -2.
    return time >= 0 ? time / 86400 : -((-time + 86399) / 86400);
}

int MinuteOfDay(std::int64_t time) {
    // Always 0 to 1439; time -60 gives day -1 and minute 1439.
    return static_cast<int>((time - DayNumberOf(time) * 86400) / 60);
}

bool IsDayTime(const DayHours& h, std::int64_t time) {
    const int m = MinuteOfDay(time);
    // Half-open, so from 420 to 1140 is 07:00 up to 18:59, and from == to leaves no day minute.
    if (h.from <= h.to) return m >= h.from && m < h.to;
    // Wraps midnight: from 1320 to 360 is 22:00 up to 05:59.
    return m >= h.from || m < h.to;
}

std::string ClockText(int minute) {
    const auto two = [](int v) {
        return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
    };
    // Hours wrap at 24, so minute 1440 reads as 00:00.
    return two(minute / 60 % 24) + ":" + two(minute % 60);
}

DayNightReadings SplitDayNight(const Readings& r, const DayHours& h) {
    DayNightReadings out{r, r};
    // Each reading goes to exactly one mask; without one time per reading, both masks are all
    // false.
    const bool timed = r.time.size() == r.size();
    std::vector<bool> day(r.size()), night(r.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        day[i] = timed && IsDayTime(h, r.time[i]);
        night[i] = timed && !day[i];
    }
    out.day.Keep(day);
    out.night.Keep(night);
    return out;
}

namespace {

// The readings of the given indices, in that order.
Readings Part(const Readings& r, const std::vector<std::uint32_t>& indices) {
    Readings out;
    out.source = r.source;
    out.utc = r.utc;
    out.patm = r.patm;
    out.hoursPerReading = r.hoursPerReading;
    out.stationPressure = r.stationPressure;
    // Copies only the columns that hold one value per reading; the others stay empty.
    const auto pick = [&](auto& to, const auto& from) {
        if (from.size() != r.size()) return;
        to.reserve(indices.size());
        for (const std::uint32_t i : indices) to.push_back(from[i]);
    };
    pick(out.tdb, r.tdb);
    pick(out.rh, r.rh);
    pick(out.pw, r.pw);
    pick(out.ah, r.ah);
    pick(out.tdp, r.tdp);
    pick(out.twb, r.twb);
    pick(out.given, r.given);
    pick(out.time, r.time);
    pick(out.hours, r.hours);
    return out;
}

// The hours of a part in all and inside the zone, judged as the statistics judge them.
ZoneHours HoursOf(const Readings& part, const ZoneLimits& zone) {
    // An empty part gives zero hours without counting.
    if (part.empty()) return {};
    return {CountZone(part, zone).inside, part.TotalAmount()};
}

}  // namespace

ZoneHoursTables ZoneHoursPerPeriod(const Readings& r, const DayHours& h, const ZoneLimits& dayZone,
                                   const ZoneLimits& nightZone) {
    ZoneHoursTables t;
    // Needs a time for every reading.
    if (r.time.size() != r.size() || r.empty()) return t;
    std::int64_t lo = DayNumberOf(r.time[0]), hi = lo;
    for (const std::int64_t s : r.time) {
        lo = std::min(lo, DayNumberOf(s));
        hi = std::max(hi, DayNumberOf(s));
    }
    // the readings of each date's day and night, counted a date at a time
    std::vector<std::vector<std::uint32_t>> day(static_cast<std::size_t>(hi - lo + 1)),
        night(day.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        const auto d = static_cast<std::size_t>(DayNumberOf(r.time[i]) - lo);
        (IsDayTime(h, r.time[i]) ? day : night)[d].push_back(static_cast<std::uint32_t>(i));
    }
    const auto add = [](ZoneHours& to, const ZoneHours& from) {
        to.inside += from.inside;
        to.total += from.total;
    };
    for (std::size_t d = 0; d < day.size(); ++d) {
        if (day[d].empty() && night[d].empty()) continue;
        const std::string date =
            FormatReadingTime((lo + static_cast<std::int64_t>(d)) * 86400).substr(0, 10);
        const ZoneHours dayHours = HoursOf(Part(r, day[d]), dayZone);
        const ZoneHours nightHours = HoursOf(Part(r, night[d]), nightZone);
        t.perDay.push_back({date, dayHours, nightHours});
        const std::string month = date.substr(0, 7);
        // Dates run in order, so a new month row starts whenever the month text changes.
        if (t.perMonth.empty() || t.perMonth.back().period != month)
            t.perMonth.push_back({month, {}, {}});
        add(t.perMonth.back().day, dayHours);
        add(t.perMonth.back().night, nightHours);
    }
    return t;
}

namespace {

std::string Share(double part, double whole) {
    // A whole of zero gives 0 % rather than dividing by zero.
    return FormatFloat("##0.#", whole > 0.0 ? 100.0 * part / whole : 0.0);
}

ReportRows PeriodRows(const Readings& r, std::string_view head,
                      const std::vector<PeriodHours>& rows) {
    const std::string unit = " (" + std::string(AmountUnit(r)) + ")";
    ReportRows out{{std::string(head), "Day inside" + unit, "Day" + unit, "Day inside (%)",
                    "Night inside" + unit, "Night" + unit, "Night inside (%)"}};
    for (const PeriodHours& p : rows)
        out.push_back({p.period, FormatAmount(r, p.day.inside), FormatAmount(r, p.day.total),
                       Share(p.day.inside, p.day.total), FormatAmount(r, p.night.inside),
                       FormatAmount(r, p.night.total), Share(p.night.inside, p.night.total)});
    return out;
}

}  // namespace

DayNightTables DayNightReportTables(const DayNightReport& in) {
    DayNightTables t;
    const Readings& r = in.readings;
    const std::string unit = " (" + std::string(AmountUnit(r)) + ")";
    // After the four fixed columns come a below and an above column for each zone property,
    // matching the order of CountZone's below and above lists.
    std::vector<std::string> head{"Part", "Total" + unit, "Inside" + unit, "Inside (%)"};
    for (int k = 0; k < kZonePropertyCount; ++k) {
        const std::string name(ZonePropertyName(static_cast<ZoneProperty>(k)));
        head.push_back(name + " below" + unit);
        head.push_back(name + " above" + unit);
    }
    t.summary.push_back(head);
    const DayNightReadings parts = SplitDayNight(r, in.hours);
    // References avoid copying the two parts' readings.
    const struct {
        const char* name;
        const Readings& readings;
        const ZoneLimits& zone;
    } rows[] = {{"Day", parts.day, in.dayZone}, {"Night", parts.night, in.nightZone}};
    for (const auto& row : rows) {
        const ZoneCounts c = CountZone(row.readings, row.zone);
        const double total = row.readings.TotalAmount();
        std::vector<std::string> cells{row.name, FormatAmount(r, total), FormatAmount(r, c.inside),
                                       Share(c.inside, total)};
        for (std::size_t k = 0; k < c.below.size(); ++k) {
            cells.push_back(FormatAmount(r, c.below[k]));
            cells.push_back(FormatAmount(r, c.above[k]));
        }
        t.summary.push_back(std::move(cells));
    }
    const ZoneHoursTables hours = ZoneHoursPerPeriod(r, in.hours, in.dayZone, in.nightZone);
    t.perMonth = PeriodRows(r, "Month", hours.perMonth);
    t.perDay = PeriodRows(r, "Date", hours.perDay);
    return t;
}

ReportRows DayNightReportRows(const DayNightReport& in, const DayNightTables& tables) {
    // The heading rows: the source, the day's hours, then a blank row.
    ReportRows out{{"Source", std::string(in.source)},
                   {"Day", ClockText(in.hours.from) + " to " + ClockText(in.hours.to)},
                   {}};
    // Each table is followed by a blank row.
    const auto append = [&out](const ReportRows& rows) {
        out.insert(out.end(), rows.begin(), rows.end());
        out.push_back({});
    };
    append(tables.summary);
    out.push_back({"Hours in the zone per month"});
    append(tables.perMonth);
    out.push_back({"Hours in the zone per day"});
    append(tables.perDay);
    // Drops the blank row after the last table.
    out.pop_back();
    return out;
}
