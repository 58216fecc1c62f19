#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/readings.h"

// Reads readings from a stream, choosing the format by its first line:
// - an EnergyPlus weather file (first line "LOCATION,..."): eight header lines, then hourly
//   rows with the dry bulb in field 7, the dew point in 8, the RH in 9 and the station
//   pressure (Pa) in 10, counted from 1; the humidity comes from the dew point, or from the RH
//   where the dew point is missing; 99.9, 999 and 999999 mark missing values;
// - a delimited log (comma or semicolon): a header row naming the columns, case-insensitive,
//   with or without a unit in brackets: Tdb and one of RH, Tdp, Twb, AH (the first present in
//   this order), and optionally a time column (Time, Timestamp, Date, DateTime).
// Values are read by the strict number parser and must lie within the limits of the State
// sheet at the pressure patm. Every row that cannot be read is skipped and counted.

inline constexpr std::size_t kMaxListedSkips = 20;
inline constexpr std::size_t kMaxReadings = 4'000'000;

struct SkippedRow {
    std::int64_t line;   // from 1
    std::string reason;  // "'abc' is not a number (Tdb)", ...
};

struct ReadingsImport {
    Readings readings;
    std::int64_t skipped = 0;              // every row skipped
    std::vector<SkippedRow> firstSkipped;  // the first kMaxListedSkips of them
};

struct ReadingsFileResult {
    std::optional<ReadingsImport> import;  // nothing when the file is refused
    std::string error;                     // why, and where
};

ReadingsFileResult ReadReadings(std::istream& in, float patm);
