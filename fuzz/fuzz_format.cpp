// Every number the program shows goes through these three functions: whatever the
// value (NaN and infinities included) and whatever the pattern or format, no crash,
// a bounded text, and no "nan" or "inf" for a finite value.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "fuzz_check.h"

namespace {

constexpr std::array<std::string_view, 6> kPatterns = {"###0.##",   "##0.##", "###0.###",
                                                       "###0.####", "###0.",  "##0.###"};

constexpr std::array<std::string_view, 8> kFormats = {
    "Range : %2.2f C <--> %2.2f C",
    "Range : %1d kg/kg <--> %1.4f kg/kg",
    "Range : %1.3f  <--> %1.3f kJ/kg",
    "Range : %1.4f <--> %1.4f m3/kg",
    "Range : %1d kPa <--> %1.4f kPa",
    "Current:Tdb:%2.2f,RH:%3.2f,Twb:%2.2f,Tdp:%2.2f,AH:%1.4f,H:%1.3f,SV:%1.4f,Hfg:%3.2f,"
    "DOS:%3.2f,Pw:%2.2f",
    "Crosshair: Tdb:%2.2f ,RH:%3.2f",
    "Crosshair: Tdb:%2.2f ,RH:%3.2f%",
};

// Most digits a finite double has before its point, with the sign.
constexpr std::size_t kMaxIntegerText = 310;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool NamesNonFinite(std::string_view text) {
    const std::string lower = Lower(text);
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// Any double: raw bits (NaN, infinities, subnormals), a float widened, or a value
// of the size the program shows.
double AnyValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
        case 1:
            return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
        case 2:
            return in.ConsumeFloatingPointInRange(-1e6, 1e6);
        default:
            return in.ConsumeFloatingPoint<double>();
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A program pattern writes [-]digits[.digits], rounded to its decimals, with no
// trailing zero, no bare point and no "-0".
void CheckPatternText(std::string_view pattern, double value, const std::string& text) {
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text.empty());
        return;
    }
    FUZZ_CHECK(!text.empty() && text.size() <= kMaxIntegerText + 1 + pattern.size());
    std::size_t i = text[0] == '-' ? 1 : 0;
    const std::size_t int_begin = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    FUZZ_CHECK(i > int_begin);
    if (i < text.size()) {
        FUZZ_CHECK(text[i] == '.');
        const std::size_t frac_begin = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        FUZZ_CHECK(i == text.size() && i > frac_begin && text.back() != '0');
        const std::size_t decimals = pattern.size() - pattern.find('.') - 1;
        FUZZ_CHECK(i - frac_begin <= decimals);
    }
    if (text[0] == '-') FUZZ_CHECK(text.find_first_of("123456789") != std::string::npos);

    const std::size_t decimals = pattern.size() - pattern.find('.') - 1;
    const double shown = std::strtod(text.c_str(), nullptr);
    const double half_step = 0.5 * std::pow(10.0, -static_cast<double>(decimals));
    FUZZ_CHECK(std::fabs(shown - value) <= half_step * (1 + 1e-9) + std::fabs(value) * 1e-15);
}

void FuzzPattern(FuzzedDataProvider& in) {
    const bool arbitrary = in.ConsumeBool();
    const std::string pattern =
        arbitrary ? in.ConsumeRandomLengthString(64) : std::string(in.PickValueInArray(kPatterns));
    const double value = AnyValue(in);
    const std::string text = FormatFloat(pattern, value);
    FUZZ_CHECK(text.size() < 1000);
    if (std::isfinite(value)) {
        FUZZ_CHECK(!NamesNonFinite(text));
    } else {
        FUZZ_CHECK(text.empty());
    }
    if (!arbitrary) CheckPatternText(pattern, value, text);
}

std::string Printf(std::string_view format, const std::array<double, 10>& a, int count) {
    switch (count) {
        case 0:
            return FormatPrintf(format, {});
        case 1:
            return FormatPrintf(format, {a[0]});
        case 2:
            return FormatPrintf(format, {a[0], a[1]});
        case 3:
            return FormatPrintf(format, {a[0], a[1], a[2]});
        default:
            return FormatPrintf(format,
                                {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]});
    }
}

void FuzzPrintf(FuzzedDataProvider& in) {
    const bool arbitrary = in.ConsumeBool();
    const int count = in.ConsumeIntegralInRange(0, 4);
    std::array<double, 10> args{};
    for (double& a : args) a = AnyValue(in);
    const std::string format =
        arbitrary ? in.ConsumeRandomLengthString(128) : std::string(in.PickValueInArray(kFormats));
    const std::string text = Printf(format, args, count);

    // Each conversion writes at most a double's integer digits plus its capped
    // decimals or width; the rest is the format's own text.
    const auto conversions =
        static_cast<std::size_t>(std::count(format.begin(), format.end(), '%'));
    FUZZ_CHECK(text.size() <= format.size() + conversions * 400);

    const int used = count == 4 ? 10 : count;
    const bool all_finite =
        std::all_of(args.begin(), args.begin() + used, [](double a) { return std::isfinite(a); });
    // Only a format without an 'n' cannot spell "nan" or "inf" by itself.
    const bool format_spells = Lower(format).find('n') != std::string::npos;
    if (all_finite && !format_spells) FUZZ_CHECK(!NamesNonFinite(text));

    if (!arbitrary) {
        const bool state_sized = std::all_of(args.begin(), args.begin() + used,
                                             [](double a) { return std::fabs(a) < 1e6; });
        if (state_sized) FUZZ_CHECK(text.size() < 1000);
        // A trailing lone % prints nothing.
        FUZZ_CHECK(text.empty() || text.back() != '%');
    }
}

void FuzzGeneral(FuzzedDataProvider& in) {
    const double value = AnyValue(in);
    const std::string text = FormatGeneral(value);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text.empty());
        return;
    }
    FUZZ_CHECK(!text.empty() && text.size() < 32 && !NamesNonFinite(text));
    // 15 significant digits: what the strict parser reads back is the same number.
    const double back = std::strtod(text.c_str(), nullptr);
    if (std::isinf(back)) {
        FUZZ_CHECK(std::fabs(value) > 1.79769313486231e308);  // rounds up past the largest double
    } else {
        FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * 1e-14);
    }
    const std::optional<float> parsed = ParseFloat(text);
    const float narrow = static_cast<float>(value);
    if (value == static_cast<double>(narrow) && std::isfinite(narrow)) {
        FUZZ_CHECK(parsed.has_value() && *parsed == narrow);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            FuzzPattern(in);
            break;
        case 1:
            FuzzPrintf(in);
            break;
        default:
            FuzzGeneral(in);
            break;
    }
    return 0;
}
