/*
 * Pins down the exact text grammar that ParseFloat and ParseInteger accept, and the wording of the
 * conversion error messages. Each table-driven test feeds every entry to the parser and streams
 * the text into the failure message so a failing case names itself. Float cases cover signs, an
 * optional integer or fraction part, exponents, underflow to zero and refusal past the float
 * maximum. Integer cases cover the exact int64 limits, and the long-text cases check that the
 * parsers judge a text by its value, not its length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/number_parse.h"

namespace {

// EXPECT_EQ needs the parse to round to the very float the compiler gives each literal. Texts too
// small for a float, such as 1e-50, must parse as zero rather than fail. The negative ones pass
// whether or not the sign survives, because -0.0F == 0.0F.
TEST(ParseFloat, AcceptsTheDecimalGrammar) {
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"20", 20.0F},
        {"20.0", 20.0F},
        {"1.", 1.0F},
        {".5", 0.5F},
        {"-0.5", -0.5F},
        {"+7", 7.0F},
        {"007", 7.0F},
        {"1e3", 1000.0F},
        {"2.5E-3", 0.0025F},
        {"1E+2", 100.0F},
        {"-0", 0.0F},
        {"0.0072621", 0.0072621F},
        {"3.4e38", 3.4e38F},
        {"-3.4e38", -3.4e38F},
        {"1e-50", 0.0F},
        {"-1e-50", 0.0F},
        {"0e999999999999", 0.0F},
        {"1e-99999999999999999999", 0.0F},
    };
    for (const auto& c : cases) {
        const auto value = ParseFloat(c.text);
        // ASSERT ends the test at the first unparsed entry, so the dereference below never reads
        // an empty optional.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
    // Denormals are kept.
    const auto tiny = ParseFloat("1e-45");
    // 1e-45 lies below the smallest normal float, so a positive result shows denormals are not
    // flushed to zero.
    ASSERT_TRUE(tiny.has_value());
    EXPECT_GT(*tiny, 0.0F);
}

// Texts that only partly follow the grammar: lone signs or dots, doubled signs or exponents, words
// for NaN and infinity, hex, a comma decimal, whitespace anywhere, a non-ASCII byte sequence, and
// magnitudes just above the float maximum such as 3.5e38.
TEST(ParseFloat, RejectsEverythingElse) {
    const char* const cases[] = {
        "",
        "-",
        ".",
        "+",
        "--1",
        "+-1",
        "1.2.3",
        "1e",
        "1e+",
        "e5",
        ".e5",
        "1e5.0",
        "1e2e3",
        "nan",
        "NaN",
        "inf",
        "-inf",
        "infinity",
        "0x10",
        "1,5",
        " 20",
        "20 ",
        "2 0",
        "\t1",
        "1\n",
        "20a",
        "\xEF\xBC\x91",
        "1e39",
        "-1e39",
        "3.5e38",
        "3.4028236e38",
        "1e99999999999999999999",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(ParseFloat(text).has_value()) << '"' << text << '"';
    }
    // The explicit length keeps an embedded NUL after "20", which a C-string literal would end at.
    // This checks that the parser reads the whole length.
    EXPECT_FALSE(ParseFloat(std::string("20\0", 3)).has_value());
}

TEST(ParseFloat, LongTexts) {
    // Ten thousand threes after the point must still round to exactly 1.0F / 3.0F, so digits past
    // float precision may not pull the result off.
    const std::string thirds = "0." + std::string(10'000, '3');
    ASSERT_TRUE(ParseFloat(thirds).has_value());
    EXPECT_EQ(*ParseFloat(thirds), 1.0F / 3.0F);

    // A one and 9,999 zeros is 1e9999, far past the float range, so it is refused.
    EXPECT_FALSE(ParseFloat("1" + std::string(9'999, '0')).has_value());
    // This is -1e-9998, which underflows to zero and is not refused.
    EXPECT_EQ(ParseFloat("-0." + std::string(9'997, '0') + "1"), 0.0F);
    // Leading zeros count toward the magnitude: this is 1e4.
    EXPECT_EQ(ParseFloat("0." + std::string(5'000, '0') + "1e5005"), 1e4F);
    // Leading zeros before the integer part add nothing: ten thousand of them ahead of 1.5 still
    // give 1.5.
    EXPECT_EQ(ParseFloat(std::string(10'000, '0') + "1.5"), 1.5F);
    EXPECT_FALSE(ParseFloat(std::string(10'000, '1') + "x").has_value());
}

// Only an optional sign and decimal digits are taken. One past either int64 end is refused rather
// than wrapped.
TEST(ParseInteger, AcceptsSignedDigitsWithinRange) {
    const struct {
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {"0", 0},
        {"+5", 5},
        {"-12", -12},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInteger(c.text), c.expected) << c.text;
    }
    const char* const bad[] = {
        "",
        "+",
        "-",
        "+-1",
        "20.5",
        "1e3",
        "1.",
        " 1",
        "1 ",
        "0x1",
        "abc",
        "9223372036854775808",
        "-9223372036854775809",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(ParseInteger(text).has_value()) << '"' << text << '"';
    }
    // Ten thousand nines overflow int64 and are refused. Ten thousand leading zeros before 42 do
    // not count against the length.
    EXPECT_FALSE(ParseInteger(std::string(10'000, '9')).has_value());
    EXPECT_EQ(ParseInteger(std::string(10'000, '0') + "42"), 42);
}

// The text is quoted in single quotes. Up to forty characters it appears whole; a longer text
// keeps 37 characters plus "...", so the quoted part stays forty long. A 41-character text of x's
// shows 37 x's and the dots.
TEST(ConversionError, NamesTheTextShortenedToFortyCharacters) {
    EXPECT_EQ(FloatConversionError("abc"), "'abc' is not a valid floating point value");
    EXPECT_EQ(IntegerConversionError("20.5"), "'20.5' is not a valid integer value");
    EXPECT_EQ(FloatConversionError(""), "'' is not a valid floating point value");

    const std::string forty(40, 'x');
    EXPECT_EQ(FloatConversionError(forty), "'" + forty + "' is not a valid floating point value");
    EXPECT_EQ(FloatConversionError(forty + "y"),
              "'" + std::string(37, 'x') + "...' is not a valid floating point value");
    EXPECT_EQ(IntegerConversionError(std::string(10'000, '1')),
              "'" + std::string(37, '1') + "...' is not a valid integer value");

    // Characters, not bytes: a multi-byte character is never cut in two.
    std::string accents;
    // Forty-one copies is one over the limit, so the expected text keeps 37 whole copies.
    for (int i = 0; i < 41; ++i) accents += "\xC3\xA9";
    std::string kept;
    for (int i = 0; i < 37; ++i) kept += "\xC3\xA9";
    EXPECT_EQ(FloatConversionError(accents),
              "'" + kept + "...' is not a valid floating point value");
}

}  // namespace
