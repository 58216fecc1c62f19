#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/exact_decimal.h"
#include "core/number_format.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

struct PatternCase {
    const char* pattern;
    double value;
    const char* expected;
};

TEST(FormatFloat, PatternsRoundHalfAwayOnTheExactDecimalValue) {
    const PatternCase cases[] = {
        {"###0.##", 20.0, "20"},
        {"###0.##", 9.14678, "9.15"},
        {"###0.####", 0.0072621, "0.0073"},
        {"###0.###", 38.54475, "38.545"},
        {"###0.###", -38.54475, "-38.545"},
        // Values stored as 32-bit floats, as the state holds them.
        {"###0.##", static_cast<double>(2452.5999F), "2452.6"},
        {"##0.##", static_cast<double>(0.49416F * 100.0F), "49.42"},
        {"###0.####", static_cast<double>(0.84023F), "0.8402"},
        {"###0.###", static_cast<double>(2.3388F), "2.339"},
        {"###0.##", static_cast<double>(13.7912F), "13.79"},
        // Ties go away from zero, also when exact in binary.
        {"###0.", 0.5, "1"},
        {"###0.", -1.5, "-2"},
        {"###0.", 2.5, "3"},
        {"###0.##", 0.125, "0.13"},
        {"###0.##", -0.125, "-0.13"},
        // The exact value decides: 1.005 and 0.285 lie just below their ties.
        {"###0.##", 1.005, "1"},
        {"###0.##", 0.285, "0.28"},
        {"###0.##", -0.005, "-0.01"},
        // Carries through trailing nines and into a new integer digit.
        {"###0.##", 9.9951, "10"},
        {"###0.##", 99.996, "100"},
        {"###0.####", 0.99999, "1"},
        // Zero has no sign.
        {"###0.##", 0.0001, "0"},
        {"###0.##", -0.004, "0"},
        {"###0.##", -0.0, "0"},
        {"###0.####", -kTiny, "0"},
        // Required digits pad; at least one integer digit.
        {"000.00", 1.5, "001.50"},
        {"#.##", 0.25, "0.25"},
        {"0.0#", 2.0, "2.0"},
        {"###0", 1234.5, "1235"},
        {"##0.###", 1e20, "100000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
    }
}

TEST(FormatFloat, NonFiniteIsEmptyAndExtremesStayBounded) {
    EXPECT_EQ(FormatFloat("###0.##", kNaN), "");
    EXPECT_EQ(FormatFloat("###0.##", kInf), "");
    EXPECT_EQ(FormatFloat("###0.##", -kInf), "");
    const std::string largest = FormatFloat("###0.####", -kMax);
    EXPECT_EQ(largest.size(), 310U);
    EXPECT_EQ(largest.substr(0, 6), "-17976");
}

// Short values are rounded on value x 10^d in a double, ties and near-ties on the exact value.
TEST(FormatFloat, RoundingEdgesOfTheScaledProduct) {
    const PatternCase cases[] = {
        {"###0.##", 0.125, "0.13"},
        {"###0.##", -0.125, "-0.13"},
        {"###0.##", 0.145, "0.14"},  // 0.14499999999999999
        {"###0.##", -0.145, "-0.14"},
        {"###0.##", 1.115, "1.11"},  // x 100 gives 111.5 in a double, exactly below it
        {"###0.##", 1.125, "1.13"},
        {"###0.", 2.5, "3"},
        {"###0.", -2.5, "-3"},
        {"###0.", 0.49999999999999994, "0"},  // the largest double below a half
        {"###0.##", -0.001, "0"},
        {"###0.##", -0.005, "-0.01"},
        {"###0.##", 1e9, "1000000000"},
        {"###0.##", 1e9 + 0.125, "1000000000.13"},
        {"###0.####", 4503599627370495.5, "4503599627370495.5"},  // past 2^52 x 10^d
        {"###0.", 4503599627370495.5, "4503599627370496"},
        {"###0.##", 9007199254740993.0, "9007199254740992"},
        {"000.00", 0.995, "000.99"},  // x 100 gives 99.5 in a double
        {"0.0#", -0.0, "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
    }
    EXPECT_EQ(FormatFloat("###0.##", kNaN), "");
    EXPECT_EQ(FormatPrintf("%.30f", {0.125}), "0.125000000000000000000000000000");
}

// Many values in one go: each as FormatFloat gives it, the exact route's among the fast ones,
// more values than one piece of the gathering buffer.
TEST(FormatFloat, ManyValuesAppendedAsOneByOne) {
    const DecimalPattern two = ReadPattern("###0.##"), none = ReadPattern("000.");
    std::vector<DecimalPattern> patterns;
    std::vector<double> values;
    std::string expected = "row:";
    for (int i = 0; i < 40; ++i) {
        const double v = i % 7 == 3 ? 0.125 * i : i % 11 == 5 ? kNaN : i == 20 ? 1e300 : i * 1.37;
        patterns.push_back(i % 2 == 0 ? two : none);
        values.push_back(v);
        expected += FormatFloat(i % 2 == 0 ? "###0.##" : "000.", v) + ";";
    }
    std::string text = "row:";
    AppendFloats(text, patterns, values, ';');
    EXPECT_EQ(text, expected);
}

// The exact route alone: the full decimal value rounded on its digits.
std::string ExactFixed(double value, int min_int_digits, int min_decimals, int max_decimals) {
    ExactDecimal number = ToExactDecimal(value);
    RoundToDecimals(number, max_decimals);
    std::string text = FixedDigits(number, min_int_digits, min_decimals);
    if (number.negative && !number.digits.empty()) text.insert(text.begin(), '-');
    return text;
}

// `value` moved `steps` units in its last place.
template <typename T>
T Nudged(T value, int steps) {
    for (; steps != 0; steps += steps < 0 ? 1 : -1) {
        value = std::nextafter(value, steps < 0 ? T(-1e30) : T(1e30));
    }
    return value;
}

// Seeded, so a failure repeats: floats of every size, shown-sized values and values a few units
// in the last place from a tie, at every number of decimals a pattern shows.
TEST(FormatFloat, SameTextAsTheExactRouteForRandomValues) {
    std::mt19937_64 random(20261217);
    const struct {
        const char* pattern;
        int minIntDigits, minDecimals, maxDecimals;
    } patterns[] = {
        {"###0.", 1, 0, 0},     {"###0.#", 1, 0, 1}, {"###0.##", 1, 0, 2}, {"###0.###", 1, 0, 3},
        {"###0.####", 1, 0, 4}, {"000.00", 3, 2, 2}, {"#.0##", 0, 1, 3},
    };
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_real_distribution<float> shown(-100.0f, 3000.0f);
    std::uniform_int_distribution<int> whole(-300000, 300000), nudge(-4, 4);
    int mismatches = 0;
    for (int i = 0; i < 600000 && mismatches < 10; ++i) {
        const auto& p = patterns[static_cast<std::size_t>(i) % std::size(patterns)];
        const double tie = (whole(random) + 0.5) / std::pow(10.0, p.maxDecimals);
        const float any = std::bit_cast<float>(bits(random));
        const double values[] = {
            std::isfinite(any) ? any : 0.0,
            shown(random),
            // a float and a double near a tie
            Nudged(static_cast<float>(tie), nudge(random)),
            Nudged(tie, nudge(random)),
        };
        for (const double v : values) {
            const std::string fast = FormatFloat(p.pattern, v);
            const std::string exact = ExactFixed(v, p.minIntDigits, p.minDecimals, p.maxDecimals);
            if (fast != exact) {
                ++mismatches;
                ADD_FAILURE() << p.pattern << " " << std::hexfloat << v << ": " << fast
                              << " != " << exact;
            }
        }
    }
}

struct PrintfCase {
    const char* format;
    std::initializer_list<double> args;
    const char* expected;
};

TEST(FormatPrintf, HintAndReadoutTexts) {
    const PrintfCase cases[] = {
        {"Range : %2.2f C <--> %2.2f C", {5.9536, 20.0}, "Range : 5.95 C <--> 20.00 C"},
        {"Range : %2.2f C <--> %2.2f C", {-30.7712, 20.0}, "Range : -30.77 C <--> 20.00 C"},
        {"Range : %1.3f  <--> %1.3f kJ/kg",
         {1.006 * 20.0, 57.4054},
         "Range : 20.120  <--> 57.405 kJ/kg"},
        {"Range : %1d kg/kg <--> %1.4f kg/kg",
         {0.0, 0.014659},
         "Range : 0 kg/kg <--> 0.0147 kg/kg"},
        {"Range : %1.4f <--> %1.4f m3/kg", {0.83049, 0.85012}, "Range : 0.8305 <--> 0.8501 m3/kg"},
        {"Range : %1d kPa <--> %1.4f kPa", {0.0, 2.33881}, "Range : 0 kPa <--> 2.3388 kPa"},
        {"Crosshair: Tdb:%2.2f ,RH:%3.2f%", {20.0, 50.0}, "Crosshair: Tdb:20.00 ,RH:50.00"},
        {"Crosshair: Tdb:%2.2f ,RH:%3.2f", {-5.004, 0.001}, "Crosshair: Tdb:-5.00 ,RH:0.00"},
        {"Current:Tdb:%2.2f,RH:%3.2f,Twb:%2.2f,Tdp:%2.2f,AH:%1.4f,H:%1.3f,SV:%1.4f,Hfg:%3.2f,"
         "DOS:%3.2f,Pw:%2.2f",
         {20.0, 50.0, 13.7912, 9.1464, 0.0072621, 38.54475, 0.84023, 2452.6, 49.416, 1.1694},
         "Current:Tdb:20.00,RH:50.00,Twb:13.79,Tdp:9.15,AH:0.0073,H:38.545,SV:0.8402,"
         "Hfg:2452.60,DOS:49.42,Pw:1.17"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPrintf(c.format, c.args), c.expected) << c.format;
    }
}

TEST(FormatPrintf, Conversions) {
    const PrintfCase cases[] = {
        {"[%6.2f]", {3.14159}, "[  3.14]"},
        {"[%f]", {1.0}, "[1.00]"},
        {"[%.0f]", {2.5}, "[3]"},
        {"[%.2f]", {0.125}, "[0.13]"},
        {"[%.2f]", {-0.001}, "[0.00]"},
        {"[%8d]", {-42.9}, "[     -42]"},
        {"[%d]", {-0.5}, "[0]"},
        {"[%.3d]", {7.0}, "[007]"},
        {"[%d]", {-9223372036854775808.0}, "[-9223372036854775808]"},
        // Nothing outside the integer range or not finite is converted.
        {"[%d]", {9223372036854775808.0}, "[0]"},
        {"[%d]", {1e300}, "[0]"},
        {"[%d]", {kNaN}, "[0]"},
        {"[%d]", {-kInf}, "[0]"},
        // Not-a-number never reaches the text.
        {"[%6.2f]", {kNaN}, "[]"},
        {"[%f|%f]", {kInf, 1.0}, "[|1.00]"},
        // Percent signs and stray characters.
        {"100%%", {}, "100%"},
        {"50 %", {}, "50 "},
        {"%q%5x", {}, "q5x"},
        {"end %5", {}, "end 5"},
        // Missing arguments print as 0, extra ones are ignored.
        {"%d and %.1f", {}, "0 and 0.0"},
        {"%d", {1.0, 2.0}, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPrintf(c.format, c.args), c.expected) << c.format;
    }
}

TEST(FormatPrintf, HugeWidthsPrecisionsAndValuesStayBounded) {
    EXPECT_EQ(FormatPrintf("%99999999999999999999d", {1.0}).size(), 256U);
    EXPECT_EQ(FormatPrintf("%.99999999999999999999f", {1.0}).size(), 2U + 64U);
    EXPECT_EQ(FormatPrintf("%.2f", {kMax}).size(), 309U + 3U);
}

TEST(FormatGeneral, FifteenSignificantDigitsTrimmed) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.5, "0.5"},
        {14.7, "14.7"},
        {123.456000, "123.456"},
        {3.0, "3"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {static_cast<double>(0.1F), "0.100000001490116"},
        {0.0001, "0.0001"},
        {1.5e-5, "1.5E-5"},
        {-1.5e-5, "-1.5E-5"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {999999999999999.9, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e100, "1E+100"},
        {kMax, "1.79769313486232E+308"},
        {kTiny, "4.94065645841247E-324"},
        {0.0, "0"},
        {-0.0, "0"},
        {kNaN, ""},
        {kInf, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatGeneral(c.value), c.expected) << c.value;
    }
}

}  // namespace
