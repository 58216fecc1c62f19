#include "core/exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

ExactDecimal ToExactDecimal(double value) {
    ExactDecimal result;
    result.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) return result;

    // magnitude = mantissa * 2^power with an odd mantissa; 2^-n needs exactly n decimals.
    int binary_exponent = 0;
    const double fraction = std::frexp(magnitude, &binary_exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int power = binary_exponent - 53;
    while ((mantissa & 1U) == 0) {
        mantissa >>= 1U;
        ++power;
    }
    const int decimals = power < 0 ? -power : 0;

    // Below 2^53 when decimals are needed, so at most 16 + 1 + 1074 characters;
    // otherwise an integer of at most 309 digits.
    std::array<char, 1200> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                   std::chars_format::fixed, decimals)
                         .ptr;

    // The exponent of the first significant digit is its distance from the units digit.
    long long units_index = -1;  // index of the units digit among all digits printed
    long long index = 0;
    for (const char* p = text.data(); p != end; ++p) {
        if (*p == '.') {
            units_index = index - 1;
            continue;
        }
        if (!result.digits.empty() || *p != '0') {
            if (result.digits.empty()) result.exponent = static_cast<int>(-index);
            result.digits.push_back(*p);
        }
        ++index;
    }
    if (units_index < 0) units_index = index - 1;  // no point printed
    result.exponent += static_cast<int>(units_index);
    while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
    return result;
}

void RoundToDecimals(ExactDecimal& number, int decimals) {
    if (number.digits.empty()) return;
    // Index of the first digit dropped; the digits before it are kept.
    const long long keep = static_cast<long long>(number.exponent) + 1 + decimals;
    if (keep >= static_cast<long long>(number.digits.size())) return;
    if (keep < 0) {
        number.digits.clear();
        return;
    }
    const bool round_up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    if (round_up) {
        std::size_t i = number.digits.size();
        while (i > 0 && number.digits[i - 1] == '9') {
            number.digits.pop_back();
            --i;
        }
        if (i == 0) {
            number.digits = "1";
            ++number.exponent;
        } else {
            ++number.digits[i - 1];
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
}

std::string FixedDigits(const ExactDecimal& number, int min_int_digits, int min_decimals) {
    const auto& digits = number.digits;
    const long long size = static_cast<long long>(digits.size());
    const long long exponent = digits.empty() ? -1 : number.exponent;
    auto digit_at = [&](long long position) {  // position 0 is the units digit
        const long long index = exponent - position;
        return index >= 0 && index < size ? digits[static_cast<std::size_t>(index)] : '0';
    };

    std::string text;
    const long long int_digits = std::max<long long>({exponent + 1, min_int_digits, 1});
    for (long long position = int_digits - 1; position >= 0; --position) {
        text.push_back(digit_at(position));
    }
    const long long decimals = std::max<long long>(size - 1 - exponent, min_decimals);
    if (decimals > 0) {
        text.push_back('.');
        for (long long position = -1; position >= -decimals; --position) {
            text.push_back(digit_at(position));
        }
    }
    return text;
}
