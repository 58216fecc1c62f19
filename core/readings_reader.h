#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "core/readings.h"
#include "core/result.h"

// Reads readings from a stream, choosing the format by its first line:
// - an EnergyPlus weather file (first line "LOCATION,..."): eight header lines, then hourly
//   rows with the dry bulb in field 7, the dew point in 8, the RH in 9 and the station
//   pressure (Pa) in 10, counted from 1; the humidity comes from the dew point (up to 0.5 K
//   above the dry bulb: saturated air), or from the RH where the dew point is missing; 99.9,
//   999 and 999999 mark missing values;
// - a delimited log in the program's one CSV dialect (CsvReader: comma, semicolon or tab, blanks
//   around fields dropped): a header row naming the columns (ParseColumnName: any
//   case, with or without a unit in brackets or parentheses; RecogniseHeader gives the names and
//   units known): Tdb and one of RH, Tdp, Twb, AH (the first present in this order), and
//   optionally a time column (Timestamp, DateTime, or Time or Date alone), or a Date and a Time
//   column read together. A timed log's readings each stand for
//   the time to the next one, gaps counted as the step before them; repeated times are skipped.
// Values are read by the strict number parser and each reading is built by the State sheet's
// operation for its pair at the pressure patm. Every row that cannot be read is skipped and
// counted. A first line that is no text this reader takes (UTF-16, CR line ends, or longer
// than a line may be) refuses the file at once, without reading on.

inline constexpr std::size_t kMaxListedSkips = 20;
inline constexpr std::size_t kMaxReadings = 4'000'000;

struct SkippedRow {
    std::int64_t line;   // from 1
    std::string reason;  // "'abc' is not a number (Tdb)", ...
    int column = 0;      // of the cell at fault, from 1; 0: the whole row
};
// "Line 3, column 2: 'abc' is not a number (Tdb)"
std::string SkippedRowText(const SkippedRow& row);

struct ReadingsImport {
    Readings readings;
    std::int64_t skipped = 0;              // every row skipped
    std::vector<SkippedRow> firstSkipped;  // the first kMaxListedSkips of them
};

struct ReadingImport;

// The import, or why the file is refused and where. With a description (core/reading_import.h),
// a delimited log laid out as it says: its separator, decimal mark and date order, its lines
// before the readings passed over (and not checked), its columns and units; else the layout
// found from the first line as above.
Result<ReadingsImport> ReadReadings(std::istream& in, float patm,
                                    const ReadingImport* description = nullptr);

// Whether a file whose first lines (FirstLines) these are needs a description to be read: its
// header names no columns the reader knows, or most of the rows below it cannot be read as
// named (a comma decimal mark, dates in another order). A file that is no text this reader
// takes needs none: it is refused as it is.
bool NeedsDescription(const std::vector<std::string>& firstLines, float patm);
