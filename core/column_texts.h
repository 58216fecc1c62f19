#pragma once

#include <array>
#include <string>

#include "core/air_state.h"

// The eleven texts of one column of a sheet, indexed by Property (Tdb .. Pw).
using ColumnTexts = std::array<std::string, kPropertyCount>;

inline std::string& Cell(ColumnTexts& c, Property p) {
    return c[static_cast<int>(p)];
}
inline const std::string& Cell(const ColumnTexts& c, Property p) {
    return c[static_cast<int>(p)];
}

// The column a sheet shows for a state: each value through its display pattern,
// DOS in per cent.
ColumnTexts FormatStateColumn(const AirState& s);
