#pragma once

#include <string>
#include <vector>

// A grid of texts, row by row (the header row first, each row starting with its header).
using TextGrid = std::vector<std::vector<std::string>>;

// Tab-separated text, one line per row ending in "\n"; tabs and line breaks inside a
// cell become blanks so the grid keeps its shape.
std::string GridAsTsv(const TextGrid& grid);

// RFC 4180 CSV with "\n" line ends, each cell as AppendCsvField (core/csv_fields) writes it.
std::string GridAsCsv(const TextGrid& grid);
