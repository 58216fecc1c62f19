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

// "YYYY-MM-DD HH:MM" of a time from ParseReadingTime.
std::string FormatReadingTime(std::int64_t seconds);
