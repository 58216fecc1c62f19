/*
 * Turns a TextGrid into TSV or CSV through one row loop, Join, which takes the per-cell writer as
 * a parameter.
 */
#include "core/grid_text.h"

#include "core/csv_fields.h"

namespace {
void AppendTsvCell(std::string& out, const std::string& text) {
    // Each tab or line break is replaced by exactly one blank.
    for (const char c : text) out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

template <typename Cell>
std::string Join(const TextGrid& grid, char separator, Cell cell) {
    // Every row ends in '\n', the last one included, and an empty row gives an empty line.
    std::string out;
    for (const auto& row : grid) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += separator;
            cell(out, row[i]);
        }
        out += '\n';
    }
    return out;
}
}  // namespace

std::string GridAsTsv(const TextGrid& grid) {
    return Join(grid, '\t', AppendTsvCell);
}

std::string GridAsCsv(const TextGrid& grid) {
    return Join(grid, ',',
                [](std::string& out, const std::string& text) { AppendCsvField(out, text); });
}
