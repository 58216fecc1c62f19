/*
 * Turns the date and time texts of a readings file into seconds since 1970-01-01, and back into
 * text. Small cursor readers move one shared position forward only when they succeed, and the date
 * and clock readers are built from them. DaysFromCivil turns a checked calendar date into a day
 * count, which each parser multiplies by 86400. For ISO order the strict ISO parser runs first,
 * and the looser ordered-date path with a 12-hour clock runs when it fails or when another order
 * is asked for. FormatReadingTime inverts the day count for display, to the minute.
 */
#include "core/reading_time.h"

#include <array>

#include "core/ascii_text.h"

namespace {

// Reads exactly `count` digits at pos.
bool Digits(std::string_view t, std::size_t& pos, int count, int& value) {
    // When fewer than count bytes remain, or a non-digit turns up, the function fails and pos
    // stays where it was, though value may then hold a partial number.
    if (pos + static_cast<std::size_t>(count) > t.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = t[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    return true;
}

bool Char(std::string_view t, std::size_t& pos, char c) {
    if (pos < t.size() && t[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

bool LeapYear(int y) {
    // Both 2000 and 2024 are leap years; 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1..12 because it indexes the table, so each caller checks the month before asking.
    return m == 2 && LeapYear(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one or two digits at pos.
bool ShortNumber(std::string_view t, std::size_t& pos, int& value) {
    if (pos >= t.size() || !IsDigit(t[pos])) return false;
    // A third digit is not taken here; it is left for the next step, so "123.4.2024" fails at the
    // separator.
    value = t[pos++] - '0';
    if (pos < t.size() && IsDigit(t[pos])) value = value * 10 + (t[pos++] - '0');
    return true;
}

bool DateSeparator(std::string_view t, std::size_t& pos, char& separator) {
    if (pos >= t.size() || (t[pos] != '.' && t[pos] != '/' && t[pos] != '-')) return false;
    separator = t[pos++];
    return true;
}

// A date in `order` from pos, which ends after it.
bool OrderedDate(std::string_view t, std::size_t& pos, DateOrder order, int& y, int& m, int& d) {
    // The two separators must match, so "1.3-2024" is refused even though both characters are
    // allowed.
    char first = 0, second = 0;
    if (order == DateOrder::Iso) {
        if (!Digits(t, pos, 4, y) || !DateSeparator(t, pos, first) || !ShortNumber(t, pos, m) ||
            !DateSeparator(t, pos, second) || !ShortNumber(t, pos, d))
            return false;
    } else {
        int a = 0, b = 0;
        if (!ShortNumber(t, pos, a) || !DateSeparator(t, pos, first) || !ShortNumber(t, pos, b) ||
            !DateSeparator(t, pos, second) || !Digits(t, pos, 4, y))
            return false;
        const bool dayFirst = order == DateOrder::DayMonthYear;
        // "1/3/2024" gives 1 March in DayMonthYear order and 3 January in MonthDayYear order.
        d = dayFirst ? a : b;
        m = dayFirst ? b : a;
    }
    // Validity is checked only after both fields are read; pos then rests just after the year,
    // where a time may follow.
    return first == second && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

// A time of day "H:MM[:SS[.f]]" with an optional "AM"/"PM" from pos to the end of t, in seconds.
bool ClockTime(std::string_view t, std::size_t pos, std::int64_t& seconds) {
    int h = 0, m = 0, s = 0;
    if (!ShortNumber(t, pos, h) || !Char(t, pos, ':') || !Digits(t, pos, 2, m)) return false;
    if (Char(t, pos, ':')) {
        if (!Digits(t, pos, 2, s)) return false;
        if (Char(t, pos, '.')) {
            // Fraction digits are skipped and never counted, but at least one must follow the dot.
            const std::size_t from = pos;
            while (pos < t.size() && IsDigit(t[pos])) ++pos;
            if (pos == from) return false;
        }
    }
    Char(t, pos, ' ');
    if (pos < t.size()) {
        const std::string_view half = t.substr(pos);
        const bool pm = SameAsciiIgnoringCase(half, "pm");
        // After the optional blank, the rest must be exactly "am" or "pm" in any case; any other
        // trailing text refuses the time.
        if (!pm && !SameAsciiIgnoringCase(half, "am")) return false;
        if (h < 1 || h > 12) return false;
        // "12:30 AM" becomes 00:30, "12 PM" stays 12 and "1 PM" becomes 13; without AM/PM the hour
        // only has to be at most 23.
        h = h % 12 + (pm ? 12 : 0);
    }
    if (h > 23 || m > 59 || s > 59) return false;
    seconds = h * 3600 + m * 60 + s;
    return true;
}

std::int64_t SecondsOf(int y, int m, int d) {
    return DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) * 86400;
}

}  // namespace

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Howard Hinnant's days_from_civil.
    y -= m <= 2 ? 1 : 0;
    // This is floor division, so negative years fall into the era before rather than rounding
    // toward zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::optional<std::int64_t> ParseReadingTime(std::string_view t, bool* zoned) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The strict form needs exactly four, two and two digits joined by '-'; "2024-3-1" is left to
    // the ordered-date parser.
    if (!Digits(t, pos, 4, year) || !Char(t, pos, '-') || !Digits(t, pos, 2, month) ||
        !Char(t, pos, '-') || !Digits(t, pos, 2, day))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    std::int64_t offset = 0;
    bool hasZone = false;
    if (pos < t.size()) {
        // A fraction and a zone are only read after 'T'; after a blank, any such text is left over
        // and refuses the whole string.
        const bool iso = t[pos] == 'T';
        if (!iso && t[pos] != ' ') return std::nullopt;
        ++pos;
        if (!Digits(t, pos, 2, hour) || !Char(t, pos, ':') || !Digits(t, pos, 2, minute))
            return std::nullopt;
        if (Char(t, pos, ':')) {
            if (!Digits(t, pos, 2, second)) return std::nullopt;
            if (iso && Char(t, pos, '.')) {
                const std::size_t from = pos;
                while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9') ++pos;
                if (pos == from) return std::nullopt;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        if (iso && pos < t.size()) {
            if (Char(t, pos, 'Z')) {
                hasZone = true;
            } else if (t[pos] == '+' || t[pos] == '-') {
                const int sign = t[pos] == '-' ? -1 : 1;
                ++pos;
                int oh = 0, om = 0;
                if (!Digits(t, pos, 2, oh)) return std::nullopt;
                // Offset minutes are optional, so "+05" is accepted but "+05:" is refused.
                if (Char(t, pos, ':') && !Digits(t, pos, 2, om)) return std::nullopt;
                if (oh > 23 || om > 59) return std::nullopt;
                offset = sign * (oh * 3600 + om * 60);
                hasZone = true;
            }
        }
        if (pos != t.size()) return std::nullopt;
    }
    // zoned is only ever set to true, so the caller must start it at false.
    if (hasZone && zoned) *zoned = true;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The offset is subtracted to give UTC: "2024-03-01T12:00+05:30" gives 06:30 UTC.
    return days * 86400 + hour * 3600 + minute * 60 + second - offset;
}

std::optional<std::int64_t> ParseReadingDateAndTime(std::string_view date, std::string_view time,
                                                    bool* zoned) {
    constexpr std::size_t kDate = 10;  // YYYY-MM-DD
    constexpr std::size_t kMaxTime = 40;
    // The date must be exactly 10 bytes, and the time 1 to 40, so both fit the buffer with the 'T'
    // between them.
    if (date.size() != kDate || time.empty() || time.size() > kMaxTime) return std::nullopt;
    char joined[kDate + 1 + kMaxTime];
    date.copy(joined, kDate);
    // Joining with 'T' lets the time column carry a fraction and a zone, as the ISO form allows.
    joined[kDate] = 'T';
    time.copy(joined + kDate + 1, time.size());
    return ParseReadingTime(std::string_view(joined, kDate + 1 + time.size()), zoned);
}

std::string FormatReadingTime(std::int64_t seconds) {
    // civil_from_days, the inverse of DaysFromCivil.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const std::int64_t rest = seconds - days * 86400;
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Months 1 and 2 belong to the March-based year before, so one is added back for them.
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    const auto two = [](std::int64_t v) {
        return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
    };
    std::string year = std::to_string(y);
    while (year.size() < 4) year.insert(year.begin(), '0');
    // Seconds in rest are dropped, so the text shows the minute only.
    return year + "-" + two(m) + "-" + two(d) + " " + two(rest / 3600) + ":" + two(rest / 60 % 60);
}

std::optional<std::int64_t> ParseReadingTime(std::string_view text, DateOrder order, bool* zoned) {
    // Offsets and fractions only parse on the strict path; when it fails the text is tried again
    // as a loose year-first date.
    if (order == DateOrder::Iso)
        if (const auto t = ParseReadingTime(text, zoned)) return t;
    std::size_t pos = 0;
    int y = 0, m = 0, d = 0;
    if (!OrderedDate(text, pos, order, y, m, d)) return std::nullopt;
    std::int64_t clock = 0;
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
        ++pos;
        if (!ClockTime(text, pos, clock)) return std::nullopt;
    }
    // On this path no offset is applied and zoned is left as it was.
    return SecondsOf(y, m, d) + clock;
}

std::optional<std::int64_t> ParseReadingDateAndTime(std::string_view date, std::string_view time,
                                                    DateOrder order, bool* zoned) {
    if (order == DateOrder::Iso)
        if (const auto t = ParseReadingDateAndTime(date, time, zoned)) return t;
    std::size_t pos = 0;
    int y = 0, m = 0, d = 0;
    std::int64_t clock = 0;
    // The date cell must be used up entirely, and the time cell is read from its start to its end.
    if (!OrderedDate(date, pos, order, y, m, d) || pos != date.size() || !ClockTime(time, 0, clock))
        return std::nullopt;
    return SecondsOf(y, m, d) + clock;
}
