#include "core/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "core/exact_decimal.h"

namespace {

// Keeps widths and precisions taken from a format within reason.
constexpr int kMaxWidth = 256;
constexpr int kMaxPrecision = 64;

// Decimals and required integer digits the fast route takes; more go the exact route.
constexpr int kFastDecimals = 15, kFastIntDigits = 20;
constexpr std::array<std::uint64_t, kFastDecimals + 1> kPowersOfTen = [] {
    std::array<std::uint64_t, kFastDecimals + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// |value| x 10^decimals rounded half away from zero, when one double product decides it beyond
// doubt: the product is off the exact one by at most half a unit in its last place, so only a
// fraction that close to one half (a tie or near-tie) needs the exact value. Products past 2^52
// are left to the exact route too.
std::optional<std::uint64_t> RoundScaled(double value, int decimals) {
    const double scaled =
        std::fabs(value) * static_cast<double>(kPowersOfTen[static_cast<std::size_t>(decimals)]);
    if (!(scaled < 0x1p52)) return std::nullopt;
    const auto whole = static_cast<std::uint64_t>(scaled);        // rounded down, as it is positive
    const double fraction = scaled - static_cast<double>(whole);  // exact
    // the product's error is at most scaled x 2^-53; this margin is eight times that
    if (std::fabs(fraction - 0.5) <= scaled * 0x1p-50) return std::nullopt;
    return whole + (fraction > 0.5 ? 1U : 0U);
}

// Room WriteFast needs: sign, 20 integer digits, point and 15 decimals.
constexpr std::size_t kFastTextMax = 40;

// Writes `scaled` / 10^decimals at `dest` as the exact route lays out a rounded number: at least
// `min_int_digits` integer digits, trailing zeros of the decimals dropped down to
// `min_decimals`. Returns the end of the text.
char* WriteScaled(char* dest, bool negative, std::uint64_t scaled, int decimals, int min_int_digits,
                  int min_decimals) {
    // what is left above the decimals is the integer part
    std::uint64_t rest = scaled;
    int shown = decimals;
    while (shown > min_decimals && rest % 10 == 0) {
        rest /= 10;
        --shown;
    }
    // digits of `rest` counted on powers of ten, as a division by a varying power is slow;
    // below 2^52, so at most 16
    int digits = 1;
    while (digits <= kFastDecimals && rest >= kPowersOfTen[static_cast<std::size_t>(digits)]) {
        ++digits;
    }
    const int int_digits = std::max({digits - shown, min_int_digits, 1});
    // a value that rounds to zero has no sign
    if (negative && scaled != 0) *dest++ = '-';
    char* const end = dest + int_digits + (shown > 0 ? shown + 1 : 0);
    char* p = end;
    for (int k = 0; k < shown; ++k, rest /= 10) *--p = static_cast<char>('0' + rest % 10);
    if (shown > 0) *--p = '.';
    for (; p != dest; rest /= 10) *--p = static_cast<char>('0' + rest % 10);
    return end;
}

// Writes the fast route's text of a finite value at `dest` (kFastTextMax characters at most)
// and returns its end; null when the value needs the exact route.
char* WriteFast(char* dest, double value, int min_int_digits, int min_decimals, int max_decimals) {
    if (max_decimals < 0 || max_decimals > kFastDecimals || min_decimals > max_decimals ||
        min_int_digits > kFastIntDigits) {
        return nullptr;
    }
    const std::optional<std::uint64_t> scaled = RoundScaled(value, max_decimals);
    if (!scaled) return nullptr;
    return WriteScaled(dest, std::signbit(value), *scaled, max_decimals, min_int_digits,
                       min_decimals);
}

void AppendFixed(std::string& out, double value, int min_int_digits, int min_decimals,
                 int max_decimals) {
    char buffer[kFastTextMax];
    if (const char* end = WriteFast(buffer, value, min_int_digits, min_decimals, max_decimals)) {
        out.append(buffer, static_cast<std::size_t>(end - buffer));
        return;
    }
    ExactDecimal number = ToExactDecimal(value);
    RoundToDecimals(number, max_decimals);
    if (number.negative && !number.digits.empty()) out.push_back('-');
    out += FixedDigits(number, min_int_digits, min_decimals);
}

void PadLeft(std::string& text, int width) {
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
}

std::string FixedConversion(double value, int width, int precision) {
    if (!std::isfinite(value)) return "";
    std::string text;
    AppendFixed(text, value, 1, precision, precision);
    PadLeft(text, width);
    return text;
}

std::string IntegerConversion(double value, int width, int min_digits) {
    // Only finite values inside the 64-bit range are converted.
    std::int64_t whole = 0;
    if (std::isfinite(value) && value >= -0x1p63 && value < 0x1p63) {
        whole = static_cast<std::int64_t>(std::trunc(value));
    }
    const bool negative = whole < 0;
    std::string digits;
    auto magnitude =
        negative ? ~static_cast<std::uint64_t>(whole) + 1U : static_cast<std::uint64_t>(whole);
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10U));
        magnitude /= 10U;
    } while (magnitude != 0);
    if (static_cast<int>(digits.size()) < min_digits) {
        digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
    }
    if (negative) digits.insert(digits.begin(), '-');
    PadLeft(digits, width);
    return digits;
}

// Reads a decimal number at `pos`, saturating at `limit`.
int ReadCount(std::string_view format, std::size_t& pos, int limit) {
    int count = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        count = std::min(limit, count * 10 + (format[pos] - '0'));
        ++pos;
    }
    return count;
}

}  // namespace

DecimalPattern ReadPattern(std::string_view pattern) {
    DecimalPattern p;
    bool after_point = false;
    for (const char c : pattern) {
        if (c == '.') {
            after_point = true;
        } else if (after_point && (c == '#' || c == '0')) {
            ++p.maxDecimals;
            if (c == '0') p.minDecimals = p.maxDecimals;
        } else if (c == '0') {
            ++p.minIntDigits;
        }
    }
    return p;
}

void AppendFloat(std::string& out, const DecimalPattern& pattern, double value) {
    if (!std::isfinite(value)) return;
    AppendFixed(out, value, pattern.minIntDigits, pattern.minDecimals, pattern.maxDecimals);
}

void AppendFloats(std::string& out, std::span<const DecimalPattern> patterns,
                  std::span<const double> values, char separator) {
    // the fast route's texts are gathered and appended together, in pieces of 16
    constexpr std::size_t kPiece = 16;
    char buffer[kPiece * (kFastTextMax + 1)];
    char* end = buffer;
    for (std::size_t i = 0; i < values.size() && i < patterns.size(); ++i) {
        const DecimalPattern& p = patterns[i];
        if (std::isfinite(values[i])) {
            char* written = WriteFast(end, values[i], p.minIntDigits, p.minDecimals, p.maxDecimals);
            if (written == nullptr) {
                out.append(buffer, static_cast<std::size_t>(end - buffer));
                end = buffer;
                AppendFixed(out, values[i], p.minIntDigits, p.minDecimals, p.maxDecimals);
            } else {
                end = written;
            }
        }
        *end++ = separator;
        if ((i + 1) % kPiece == 0) {
            out.append(buffer, static_cast<std::size_t>(end - buffer));
            end = buffer;
        }
    }
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

std::string FormatFloat(std::string_view pattern, double value) {
    std::string text;
    AppendFloat(text, ReadPattern(pattern), value);
    return text;
}

std::string FormatPrintf(std::string_view format, std::initializer_list<double> args) {
    std::string text;
    auto next_arg = args.begin();
    auto take_arg = [&] { return next_arg != args.end() ? *next_arg++ : 0.0; };

    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos++];
        if (c != '%') {
            text.push_back(c);
            continue;
        }
        if (pos == format.size()) break;  // a lone % at the end prints nothing
        if (format[pos] == '%') {
            text.push_back('%');
            ++pos;
            continue;
        }
        const std::size_t spec_start = pos;
        const int width = ReadCount(format, pos, kMaxWidth);
        int precision = -1;
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            precision = ReadCount(format, pos, kMaxPrecision);
        }
        const char conversion = pos < format.size() ? format[pos] : '\0';
        if (conversion == 'f') {
            text += FixedConversion(take_arg(), width, precision < 0 ? 2 : precision);
            ++pos;
        } else if (conversion == 'd') {
            text += IntegerConversion(take_arg(), width, std::max(precision, 0));
            ++pos;
        } else {
            // Not a conversion: its characters are printed as they stand.
            pos = std::min(pos + 1, format.size());
            text.append(format.substr(spec_start, pos - spec_start));
        }
    }
    return text;
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) return "";
    constexpr int kSignificantDigits = 15;
    ExactDecimal number = ToExactDecimal(value);
    if (number.digits.empty()) return "0";
    RoundToDecimals(number, kSignificantDigits - 1 - number.exponent);

    std::string text = number.negative ? "-" : "";
    if (number.exponent >= -4 && number.exponent < kSignificantDigits) {
        return text + FixedDigits(number, 1, 0);
    }
    text.push_back(number.digits.front());
    if (number.digits.size() > 1) {
        text.push_back('.');
        text.append(number.digits, 1);
    }
    text += number.exponent < 0 ? "E-" : "E+";
    text += std::to_string(std::abs(number.exponent));
    return text;
}

std::string FormatShortest(float value) {
    if (!std::isfinite(value)) return "";
    if (value == 0.0f) return "0";  // no "-0"
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}
