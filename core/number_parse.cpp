#include "core/number_parse.h"

#include <charconv>
#include <system_error>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos;
}

// Where the parts of a number lie in its text.
struct FloatShape {
    std::size_t mantissa_begin = 0;  // after the sign
    std::size_t point = 0;           // position of the point, or the end of the integer digits
    std::size_t mantissa_end = 0;
    long long exponent = 0;  // saturated, so that a long exponent cannot overflow
};

// [+-]digits[.digits][(e|E)[+-]digits] with at least one mantissa digit.
bool MatchFloat(std::string_view text, FloatShape& shape) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    shape.mantissa_begin = pos;
    pos = SkipDigits(text, pos);
    shape.point = pos;
    std::size_t digits = pos - shape.mantissa_begin;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fraction_begin = pos + 1;
        pos = SkipDigits(text, fraction_begin);
        digits += pos - fraction_begin;
    }
    if (digits == 0) return false;
    shape.mantissa_end = pos;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos] == '-';
            ++pos;
        }
        const std::size_t exponent_begin = pos;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
            if (shape.exponent < 1'000'000'000)
                shape.exponent = shape.exponent * 10 + (text[pos] - '0');
        }
        if (pos == exponent_begin) return false;
        if (negative) shape.exponent = -shape.exponent;
    }
    return pos == text.size();
}

// Decimal exponent of the first non-zero mantissa digit (the mantissa is not zero).
long long LeadingExponent(std::string_view text, const FloatShape& shape) {
    long long position = static_cast<long long>(shape.point - shape.mantissa_begin) - 1;
    for (std::size_t i = shape.mantissa_begin; i < shape.mantissa_end; ++i) {
        if (text[i] == '.') continue;
        if (text[i] != '0') break;
        --position;
    }
    return position + shape.exponent;
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kMaxShown = 40;
    constexpr std::size_t kKept = 37;
    // Counts characters, not bytes, and never cuts one in two.
    std::size_t characters = 0;
    std::size_t cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0U) == 0x80U) continue;  // continuation byte
        if (characters == kKept) cut = i;
        ++characters;
    }
    std::string shown = "'";
    if (characters > kMaxShown) {
        shown.append(text.substr(0, cut));
        shown += "...";
    } else {
        shown.append(text);
    }
    return shown + "'";
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
    FloatShape shape;
    if (!MatchFloat(text, shape)) return std::nullopt;
    // from_chars takes no plus sign.
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    float value = 0.0F;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too small for a float is zero; too large is an error, never infinity.
        if (LeadingExponent(text, shape) >= 0) return std::nullopt;
        return text.front() == '-' ? -0.0F : 0.0F;
    }
    if (error != std::errc{}) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::size_t pos = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) pos = 1;
    if (pos == text.size() || SkipDigits(text, pos) != text.size()) return std::nullopt;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

std::string FloatConversionError(std::string_view text) {
    return Quoted(text) + " is not a valid floating point value";
}

std::string IntegerConversionError(std::string_view text) {
    return Quoted(text) + " is not a valid integer value";
}
