#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one way text becomes a number: C locale, point as decimal separator,
// [+-]digits[.digits][(e|E)[+-]digits] with at least one digit in the mantissa,
// nothing else (no blanks, comma, hex, nan, inf). A value beyond the float range
// is an error, not infinity.
std::optional<float> ParseFloat(std::string_view text);

// A whole number: [+-]digits only, within the 64-bit range.
std::optional<std::int64_t> ParseInteger(std::string_view text);

// Texts of the conversion error box, naming the (shortened) text.
// "'abc' is not a valid floating point value"
std::string FloatConversionError(std::string_view text);
// "'20.5' is not a valid integer value"
std::string IntegerConversionError(std::string_view text);
