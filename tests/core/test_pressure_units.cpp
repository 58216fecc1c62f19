#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/pressure_units.h"

namespace {
using F = PressureField;

// The dialog's stored values after its start run on "101.325".
PressureFields StartValues() {
    const PressureExit e = LeavePressureField(PressureFields{}, F::Patm, "101.325");
    EXPECT_EQ(e.kind, PressureExit::Kind::Updated);
    return e.values;
}

std::array<std::string, 4> Texts(const PressureFields& v) {
    return {PressureText(v, F::Patm), PressureText(v, F::Psi), PressureText(v, F::M),
            PressureText(v, F::Ft)};
}

TEST(PressureUnits, StartRunShowsSeaLevel) {
    const PressureExit e = LeavePressureField(PressureFields{}, F::Patm, "101.325");
    ASSERT_EQ(e.kind, PressureExit::Kind::Updated);
    EXPECT_TRUE(e.texts[0].empty());  // the left field keeps its text
    EXPECT_EQ(e.texts[1], "14.695");
    EXPECT_EQ(e.texts[2], "0");
    EXPECT_EQ(e.texts[3], "0");
    // The polynomials are not exact inverses of each other.
    EXPECT_NEAR(e.values.m, 0.034f, 0.0005f);
    EXPECT_NEAR(PressureFromElevation(0.0f), 101.325127f, 1e-5f);
}

struct ExitCase {
    F field;
    const char* text;
    std::array<const char*, 4> shown;  // kPa, psi, m, ft
};

class PressureExitTable : public ::testing::TestWithParam<ExitCase> {};

TEST_P(PressureExitTable, WritesTheOtherThreeFields) {
    const ExitCase& c = GetParam();
    const PressureExit e = LeavePressureField(StartValues(), c.field, c.text);
    ASSERT_EQ(e.kind, PressureExit::Kind::Updated);
    const auto texts = Texts(e.values);
    for (int i = 0; i < 4; ++i) {
        if (i == static_cast<int>(c.field)) {
            EXPECT_TRUE(e.texts[i].empty());
        } else {
            EXPECT_EQ(e.texts[i], c.shown[i]) << "field " << i;
            EXPECT_EQ(texts[i], c.shown[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, PressureExitTable,
    ::testing::Values(ExitCase{F::M, "1000", {"89.874", "13.034", "1000", "3281"}},
                      ExitCase{F::Ft, "5000", {"84.307", "12.227", "1524", "5000"}},
                      ExitCase{F::Patm, "90", {"90", "13.053", "988", "3243"}},
                      ExitCase{F::Psi, "14.7", {"101.358", "14.7", "-3", "-9"}},
                      ExitCase{F::M, "-500", {"107.478", "15.588", "-500", "-1640"}}));

TEST(PressureUnits, ElevationBackToZeroRestoresSeaLevel) {
    const PressureExit up = LeavePressureField(StartValues(), F::M, "1000");
    const PressureExit down = LeavePressureField(up.values, F::M, "0");
    ASSERT_EQ(down.kind, PressureExit::Kind::Updated);
    EXPECT_EQ(down.texts[0], "101.325");
    EXPECT_EQ(down.texts[1], "14.695");
    EXPECT_EQ(down.texts[3], "0");
}

TEST(PressureUnits, UnchangedOrEmptyFieldDoesNothing) {
    const PressureFields start = StartValues();
    for (auto [field, text] : {std::pair{F::Patm, "101.325"}, std::pair{F::Psi, "14.695"},
                               std::pair{F::M, "0"}, std::pair{F::Ft, "0"}, std::pair{F::M, ""}}) {
        const PressureExit e = LeavePressureField(start, field, text);
        EXPECT_EQ(e.kind, PressureExit::Kind::Nothing) << text;
        EXPECT_EQ(Texts(e.values), Texts(start));
    }
    // The same number written differently counts as a change.
    EXPECT_EQ(LeavePressureField(start, F::Patm, "101.3250").kind, PressureExit::Kind::Updated);
}

TEST(PressureUnits, BadTextsChangeNothing) {
    const PressureFields start = StartValues();
    for (const char* text : {"-", "1,5", "abc", " 90", "nan", "inf"}) {
        const PressureExit e = LeavePressureField(start, F::Patm, text);
        EXPECT_EQ(e.kind, PressureExit::Kind::NotANumber) << text;
        EXPECT_NE(e.message.find(text), std::string::npos) << e.message;
    }
    // Inputs the polynomials cannot map to a float never yield an infinity.
    const std::pair<F, const char*> huge[] = {
        {F::Patm, "1e9"}, {F::Patm, "-1e9"}, {F::Psi, "3e38"}, {F::M, "1e15"}, {F::Ft, "-1e20"}};
    for (auto [field, text] : huge) {
        const PressureExit e = LeavePressureField(start, field, text);
        EXPECT_EQ(e.kind, PressureExit::Kind::OutOfRange) << text;
        EXPECT_EQ(Texts(e.values), Texts(start));
    }
    EXPECT_EQ(LeavePressureField(start, F::Patm, "1e9").message,
              "Patm is too high. Please reinput!!");
    EXPECT_EQ(LeavePressureField(start, F::Ft, "-1e20").message,
              "Elevation is too low. Please reinput!!");
}

TEST(PressureUnits, AppliedPressureRange) {
    struct Case {
        const char* text;
        PressureCheck::Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"89.874", PressureCheck::Kind::Accepted, ""},
        {"31.199", PressureCheck::Kind::Accepted, ""},
        {"10000", PressureCheck::Kind::Accepted, ""},
        {"31.198", PressureCheck::Kind::TooLow, "Patm is too low. Please reinput!!"},
        {"0", PressureCheck::Kind::TooLow, "Patm is too low. Please reinput!!"},
        {"-101.325", PressureCheck::Kind::TooLow, "Patm is too low. Please reinput!!"},
        {"10000.001", PressureCheck::Kind::TooHigh, "Patm is too high. Please reinput!!"},
        {"", PressureCheck::Kind::NotANumber, nullptr},
        {"-", PressureCheck::Kind::NotANumber, nullptr},
    };
    for (const Case& c : cases) {
        const PressureCheck r = CheckAppliedPressure(c.text);
        EXPECT_EQ(r.kind, c.kind) << c.text;
        if (c.message) {
            EXPECT_EQ(r.message, c.message) << c.text;
        } else {
            EXPECT_FALSE(r.message.empty()) << c.text;
        }
    }
    EXPECT_FLOAT_EQ(CheckAppliedPressure("89.874").value, 89.874f);
}
}  // namespace
