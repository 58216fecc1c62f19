#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (month 1..12, day 1..31).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day);

// Seconds since 1970-01-01 UTC of "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS]" or ISO 8601
// "YYYY-MM-DDTHH:MM[:SS[.fraction]]" with an optional "Z" or "+HH:MM"/"-HH:MM" offset
// (fractions of a second are dropped). Fields out of range give nothing. *zoned is set when the
// text gives an offset or "Z" (the time is then in UTC), and left as it is otherwise.
std::optional<std::int64_t> ParseReadingTime(std::string_view text, bool* zoned = nullptr);

// The same of a date "YYYY-MM-DD" and a time of day "HH:MM[:SS[.fraction]]" with an optional
// offset as above, given in two columns.
std::optional<std::int64_t> ParseReadingDateAndTime(std::string_view date, std::string_view time,
                                                    bool* zoned = nullptr);

// The order of a date's fields in a file: ISO (year, month, day), day-month-year (01.03.2024,
// 1/3/2024) or month-day-year (03/01/2024).
enum class DateOrder : std::uint8_t { Iso, DayMonthYear, MonthDayYear };

// The same as ParseReadingTime, the date's fields in `order`: after the ISO forms above, a
// date of one- or two-digit day and month and a four-digit year separated by '.', '/' or '-'
// (the year first for Iso), then optionally a blank or 'T' and a time of day "H:MM[:SS[.f]]"
// with an optional "AM"/"PM" (12-hour clock).
std::optional<std::int64_t> ParseReadingTime(std::string_view text, DateOrder order,
                                             bool* zoned = nullptr);
// The same of a date and a time of day given in two columns.
std::optional<std::int64_t> ParseReadingDateAndTime(std::string_view date, std::string_view time,
                                                    DateOrder order, bool* zoned = nullptr);

// "YYYY-MM-DD HH:MM" of a time from ParseReadingTime.
std::string FormatReadingTime(std::int64_t seconds);
