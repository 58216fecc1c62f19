#include "core/grid_text.h"

namespace {
std::string TsvCell(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return out;
}

std::string CsvCell(const std::string& text) {
    const bool quote = text.find_first_of(",\"\n\r") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

template <typename Cell>
std::string Join(const TextGrid& grid, char separator, Cell cell) {
    std::string out;
    for (const auto& row : grid) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += separator;
            out += cell(row[i]);
        }
        out += '\n';
    }
    return out;
}
}  // namespace

std::string GridAsTsv(const TextGrid& grid) {
    return Join(grid, '\t', TsvCell);
}

std::string GridAsCsv(const TextGrid& grid) {
    return Join(grid, ',', CsvCell);
}
