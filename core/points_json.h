#pragma once

#include <string>
#include <string_view>

#include "core/points_document.h"
#include "core/result.h"

// The points-and-processes document as JSON text. Numbers are written as the shortest text that
// reads back to the same 32-bit float, so a document survives writing and reading bit for bit.
// The completed states and the loads are written for other readers; this reader solves them
// again from the inputs.

inline constexpr std::string_view kPointsFormatName = "vaporlyn-points";
inline constexpr int kPointsFormatVersion = 1;
// Longer texts are refused before they are parsed.
inline constexpr std::size_t kMaxPointsTextSize = 4 * 1024 * 1024;

std::string WritePointsJson(const PointsDocument& d);

// The document, or a message saying what is wrong and where; never throws.
Result<PointsDocument> ReadPointsJson(std::string_view text);
