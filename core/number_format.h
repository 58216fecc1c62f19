#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Decimal display patterns such as "###0.##": '#' optional digit, '0' required digit,
// rounded half away from zero, trailing zeros and a bare point dropped, no "-0".
// A value that is not finite gives an empty text.
std::string FormatFloat(std::string_view pattern, double value);

// printf-like: %[w][.p]f (fixed, p decimals, padded to w), %[w]d (integer, the
// argument truncated toward zero), %% a percent sign; a lone % at the end prints
// nothing. Arguments are consumed in order; missing ones print as 0.
std::string FormatPrintf(std::string_view format, std::initializer_list<double> args);

// General format: at most 15 significant digits, trailing zeros and point removed,
// fixed notation unless the exponent is below -4 or at least 15.
std::string FormatGeneral(double value);
