#pragma once

#include <string>

// The exact decimal value of a finite double, for rounding on decimal digits
// rather than on the binary approximation.
struct ExactDecimal {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    int exponent = 0;    // value = d1.d2d3... x 10^exponent
};

// `value` must be finite. -0 gives a negative zero (empty digits).
ExactDecimal ToExactDecimal(double value);

// Rounds half away from zero, keeping `decimals` places after the point
// (a negative count rounds to tens, hundreds...).
void RoundToDecimals(ExactDecimal& number, int decimals);

// Fixed notation of an already rounded number: at least `min_int_digits` integer
// digits, at least `min_decimals` decimals (zero padded), no sign.
std::string FixedDigits(const ExactDecimal& number, int min_int_digits, int min_decimals);
