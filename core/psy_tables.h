#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calc_outcome.h"
#include "core/unit_system.h"

// The four tables of the tables window: one property over a grid of two others.
enum class TableKind { Twb, WBD, RH, VPD };

// Cell values for a column value T (dry bulb) and a row value R (RH, or Twb on the RH table), at
// pressure patm (the wet bulb follows it).
float TableTwb(float T, float R, float patm = 101.325f);
float TableWBD(float T, float R, float patm = 101.325f);
float TableTwbMin(float T, float patm = 101.325f);  // the wet bulb of the column at RH 0.01 %
// none: "N/A"
std::optional<float> TableRH(float T, float R, float twbMin, float patm = 101.325f);
float TableVPD(float T, float R, float patm = 101.325f);

// The text of one cell ("N/A" where there is no value).
std::string TableCellText(TableKind kind, float T, float R, float twbMin, float patm = 101.325f);

// The quantity of a table's rows: "RH", or "Twb" on the RH table.
std::string_view TableRowName(TableKind kind);

// Limits and intervals of one listing; intervals are the bar positions 1..10.
struct TableRequest {
    TableKind kind = TableKind::Twb;
    std::int64_t colLow = 0, colHigh = 0, rowLow = 0, rowHigh = 0;
    int colStep = 1, rowStep = 1;
    float patm = 101.325f;  // kPa
    // The units of the limits (whole degrees F in IP) and of the cells.
    UnitSystem units = UnitSystem::SI;
};

inline constexpr std::int64_t kTableMaxColumns = 1000;
inline constexpr std::int64_t kTableMaxRows = 1000;

// A listed table. Its cells are worked out when asked for, so a grid of a million cells
// costs only the cells read. Grid cell (column i, row j): row 0 and column 0 hold the
// limits, the corner stays empty. A table that was never listed has no lines at all.
struct PsyTable {
    TableKind kind = TableKind::Twb;
    int columns = 0, rows = 0;  // grid lines, the header column and row included
    std::int64_t colLow = 0, rowLow = 0;
    int colStep = 1, rowStep = 1;
    float patm = 101.325f;              // kPa
    std::vector<float> twbMin;          // RH table: the lowest wet bulb of each data column
    UnitSystem units = UnitSystem::SI;  // of the limits and the cells

    // The value of data column i or data row j (1-based, as in the grid).
    std::int64_t ColumnValue(int col) const { return colLow + (col - 1) * std::int64_t{colStep}; }
    std::int64_t RowValue(int row) const { return rowLow + (row - 1) * std::int64_t{rowStep}; }

    std::string at(int col, int row) const;

    // Text shapes at least as wide as any text data columns show, their headers included,
    // when each digit is as wide as the widest: the texts of the first and last column
    // headers and of the cells along the table's edges (the RH table: the widest an RH of
    // 0 to 100 % can be), each number also with all its decimal places, every digit
    // written as '0', each shape once.
    std::vector<std::string> WidthSamples() const;
};

// Accepted with the table, or Rejected with the text of the box (reversed limits, too large).
struct TableListing : Verdict {
    PsyTable table;
};

// Grid size of a request, including the header row and column; none when it would
// exceed the limits above (or a limit pair is reversed).
std::optional<int> TableSpan(std::int64_t low, std::int64_t high, int step, std::int64_t max);

TableListing ListTable(const TableRequest& r);

// Warning for a limit field that was left, from the parsed text truncated toward
// zero; empty when within range.
enum class LimitQuantity { Tdb, RH, Twb };
std::string LimitWarning(LimitQuantity q, float value, UnitSystem u = UnitSystem::SI);
