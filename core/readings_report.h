#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/readings.h"
#include "core/readings_stats.h"
#include "core/unit_system.h"

// The statistics of a series of readings as rows of text cells, every number through the
// display patterns: what the Readings window shows, Copy puts on the clipboard and
// "Save as CSV..." writes.

std::string_view ReadingPropertyName(ReadingProperty p);  // "Tdb", ..., "VPD"
std::string_view ReadingPropertyUnit(ReadingProperty p);  // "degree C", ...
std::string FormatReadingValue(ReadingProperty p, double v);
// The same in unit system u (SI: as above); VPD in psi in IP, as the VPD sheet shows it.
Quantity ReadingQuantity(ReadingProperty p);
Quantity ZoneQuantity(ZoneProperty p);
std::string_view ReadingPropertyUnit(ReadingProperty p, UnitSystem u);
std::string FormatReadingValue(ReadingProperty p, double v, UnitSystem u);

std::string_view ZonePropertyName(ZoneProperty p);  // "Tdb", "RH", "AH", "VPD", "H"
int ZonePropertyDecimals(ZoneProperty p);           // the digits its values are shown with

// An amount of readings (hours where the readings are timed, else readings) as a number, and
// its unit to follow it ("h", "reading" or "readings").
std::string FormatAmount(const Readings& r, double amount);
std::string_view AmountUnit(const Readings& r);  // "h" or "readings", for a column's heading
std::string_view AmountUnit(const Readings& r, double amount);

// "1 reading", "24 readings": a count with the word it counts.
std::string CountText(double n, std::string_view one, std::string_view many);

// The window's line on the readings: "24 readings, from 2024-06-01 00:00 to 2024-06-01
// 23:00, one every 60 min. Rows skipped: 2." (a weather file: "8760 hourly readings of a
// weather file", or "... readings of a weather file, one every 15 min"; times in UTC say so).
std::string ReadingsSummaryText(const Readings& r, const ReadingsSummary& s, std::int64_t skipped);

// "Design dry bulb 0.4 %: 29 °C, mean coincident wet bulb 20.5 °C".
std::string DesignValueText(const DesignValue& d, UnitSystem u = UnitSystem::SI);

struct ReadingsReportInput {
    const Readings& readings;
    std::int64_t skipped;
    const ReadingsSummary& summary;
    const ZoneLimits& zone;
    const ZoneCounts& counts;
    const std::vector<DesignValue>& design;  // empty for logs
    UnitSystem units = UnitSystem::SI;       // of every value and unit written
};
using ReportRows = std::vector<std::vector<std::string>>;
ReportRows ReadingsReportRows(const ReadingsReportInput& in);

// The rows as CSV (separator ',') or tab-separated text for the clipboard ('\t'), as every
// table export writes them (core/grid_text).
std::string JoinReportRows(const ReportRows& rows, char separator);
