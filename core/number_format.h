#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Decimal display patterns such as "###0.##": '#' optional digit, '0' required digit,
// rounded half away from zero, trailing zeros and a bare point dropped, no "-0".
// A value that is not finite gives an empty text.
std::string FormatFloat(std::string_view pattern, double value);

// A display pattern read once, for many values.
struct DecimalPattern {
    int minIntDigits = 0, minDecimals = 0, maxDecimals = 0;
};
DecimalPattern ReadPattern(std::string_view pattern);
// Appends FormatFloat's text of `value` to `out`.
void AppendFloat(std::string& out, const DecimalPattern& pattern, double value);
// Appends each value through the pattern of the same index, each followed by `separator`.
void AppendFloats(std::string& out, std::span<const DecimalPattern> patterns,
                  std::span<const double> values, char separator);

// printf-like: %[w][.p]f (fixed, p decimals, padded to w), %[w]d (integer, the
// argument truncated toward zero), %% a percent sign; a lone % at the end prints
// nothing. Arguments are consumed in order; missing ones print as 0. %f rounds half
// away from zero (default 2 decimals) and prints nothing for a value that is not finite;
// %d prints 0 for a value that is not finite or outside the 64-bit range. Any other
// character after % is printed as it stands. Widths stop at 256, precisions at 64.
std::string FormatPrintf(std::string_view format, std::initializer_list<double> args);

// General format: at most 15 significant digits, trailing zeros and point removed,
// fixed notation unless the exponent is below -4 or at least 15 ("1.5E-5", "1E+15").
// -0 gives "0"; a value that is not finite gives an empty text.
std::string FormatGeneral(double value);

// The shortest decimal text that reads back as the same 32-bit float ("0.1", "25", "1e-05");
// a value that is not finite gives an empty text.
std::string FormatShortest(float value);
