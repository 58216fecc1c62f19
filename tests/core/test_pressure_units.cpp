/*
 * Tests the conversions behind the pressure dialog. LeavePressureField takes the stored values,
 * the field just left and its text, and returns an outcome, a message, new values and texts for
 * the other three fields. PressureText formats any field from stored values alone.
 * PressureFromElevation and ElevationFromPressure are the two conversions between elevation and
 * pressure, bounded by kElevationLowest/kElevationHighest and kPatmLow/kPatmHigh.
 * CheckAppliedPressure checks the pressure that is finally applied. Most tests start from
 * StartValues, the result of the dialog's start run, so each case is one step away from sea level.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/pressure_units.h"

namespace {
using F = PressureField;

// The dialog's stored values after its start run on "101.325".
PressureFields StartValues() {
    // The run starts from default-constructed PressureFields, so "101.325" counts as a change and
    // is accepted. If this expectation fails, the failure is reported, but the values are still
    // returned to the caller.
    const PressureExit e = LeavePressureField(PressureFields{}, F::Patm, "101.325");
    EXPECT_EQ(e.outcome, Outcome::Accepted);
    return e.values;
}

// Rebuilds the four texts from the stored values alone, in order kPa, psi, m, ft. Comparing two
// such arrays shows whether the values changed, independent of the texts a PressureExit carries.
std::array<std::string, 4> Texts(const PressureFields& v) {
    return {PressureText(v, F::Patm), PressureText(v, F::Psi), PressureText(v, F::M),
            PressureText(v, F::Ft)};
}

TEST(PressureUnits, StartRunShowsSeaLevel) {
    const PressureExit e = LeavePressureField(PressureFields{}, F::Patm, "101.325");
    ASSERT_EQ(e.outcome, Outcome::Accepted);
    EXPECT_TRUE(e.texts[0].empty());  // the left field keeps its text
    EXPECT_EQ(e.texts[1], "14.695");
    EXPECT_EQ(e.texts[2], "0");
    EXPECT_EQ(e.texts[3], "0");
    // The polynomials are not exact inverses of each other.
    ASSERT_TRUE(e.values.m);
    EXPECT_NEAR(*e.values.m, 0.034f, 0.0005f);
    // Zero elevation maps back to 101.325127 rather than 101.325. This is why the metres computed
    // from 101.325 come out near 0.034 and not exactly 0.
    EXPECT_NEAR(*PressureFromElevation(0.0f), 101.325127f, 1e-5f);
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
    ASSERT_EQ(e.outcome, Outcome::Accepted);
    const auto texts = Texts(e.values);
    for (int i = 0; i < 4; ++i) {
        // The left field's slot in e.texts stays empty because that field keeps what the user
        // typed. Its entry in shown is therefore compared only through the other fields.
        if (i == static_cast<int>(c.field)) {
            EXPECT_TRUE(e.texts[i].empty());
        } else {
            EXPECT_EQ(e.texts[i], c.shown[i]) << "field " << i;
            // PressureText on the returned values must give the same text as the returned texts,
            // so values and texts agree field by field.
            EXPECT_EQ(texts[i], c.shown[i]);
        }
    }
}

// 14.7 psi lies just above sea-level pressure, so its elevations come out negative (-3 m, -9 ft).
// 90 kPa lies below it and gives positive ones.
INSTANTIATE_TEST_SUITE_P(
    Conversions, PressureExitTable,
    ::testing::Values(ExitCase{F::M, "1000", {"89.874", "13.034", "1000", "3281"}},
                      ExitCase{F::Ft, "5000", {"84.307", "12.227", "1524", "5000"}},
                      ExitCase{F::Patm, "90", {"90", "13.053", "988", "3243"}},
                      ExitCase{F::Psi, "14.7", {"101.358", "14.7", "-3", "-9"}},
                      ExitCase{F::M, "-500", {"107.478", "15.588", "-500", "-1640"}}));

// After going up 1000 m and back to 0, the pressure is 101.325127, which formats as 101.325. So
// the round trip shows exactly the start texts.
TEST(PressureUnits, ElevationBackToZeroRestoresSeaLevel) {
    const PressureExit up = LeavePressureField(StartValues(), F::M, "1000");
    const PressureExit down = LeavePressureField(up.values, F::M, "0");
    ASSERT_EQ(down.outcome, Outcome::Accepted);
    EXPECT_EQ(down.texts[0], "101.325");
    EXPECT_EQ(down.texts[1], "14.695");
    EXPECT_EQ(down.texts[3], "0");
}

// Each pair is the text a field already shows after the start run, plus an empty metres field. All
// of them give Nothing and leave every stored value as it was.
TEST(PressureUnits, UnchangedOrEmptyFieldDoesNothing) {
    const PressureFields start = StartValues();
    for (auto [field, text] : {std::pair{F::Patm, "101.325"}, std::pair{F::Psi, "14.695"},
                               std::pair{F::M, "0"}, std::pair{F::Ft, "0"}, std::pair{F::M, ""}}) {
        const PressureExit e = LeavePressureField(start, field, text);
        EXPECT_EQ(e.outcome, Outcome::Nothing) << text;
        EXPECT_EQ(Texts(e.values), Texts(start));
    }
    // The same number written differently counts as a change.
    EXPECT_EQ(LeavePressureField(start, F::Patm, "101.3250").outcome, Outcome::Accepted);
}

TEST(PressureUnits, BadTextsChangeNothing) {
    const PressureFields start = StartValues();
    // Each refused text must appear inside the message. A leading space, a comma as decimal point,
    // "nan" and "inf" are all refused as NotANumber.
    for (const char* text : {"-", "1,5", "abc", " 90", "nan", "inf"}) {
        const PressureExit e = LeavePressureField(start, F::Patm, text);
        EXPECT_EQ(e.outcome, Outcome::NotANumber) << text;
        EXPECT_NE(e.message.find(text), std::string::npos) << e.message;
    }
    // A pressure beyond a float is refused; no infinity reaches a field.
    for (const char* text : {"3e38", "-3e38"}) {
        const PressureExit e = LeavePressureField(start, F::Psi, text);
        // The sign of the text picks the outcome. Although the psi field was left, the message
        // names Patm, because the refusal is of the pressure the psi value gives.
        EXPECT_EQ(e.outcome, *text == '-' ? Outcome::TooLow : Outcome::TooHigh) << text;
        EXPECT_EQ(Texts(e.values), Texts(start));
    }
    EXPECT_EQ(LeavePressureField(start, F::Psi, "3e38").message,
              "Patm is too high. Please reinput!!");
    EXPECT_EQ(LeavePressureField(start, F::Psi, "-3e38").message,
              "Patm is too low. Please reinput!!");
}

// The polynomials only hold where they fall monotonically onto the pressures "OK" accepts.
TEST(PressureUnits, ElevationsOutsideTheirRangeAreRefused) {
    const PressureFields start = StartValues();
    struct Case {
        F field;
        const char* text;
        const char* message;  // empty: accepted
    };
    // 8905 m and 29217 ft are the last whole numbers accepted upward, and -64336 m and -211078 ft
    // the last accepted downward; the next whole number out is refused. The 1e15 and -1e20 cases
    // check that huge values take the same path.
    const Case cases[] = {
        {F::M, "100000", "Elevation is too high. Please reinput!!"},
        {F::M, "8906", "Elevation is too high. Please reinput!!"},
        {F::M, "8905", ""},
        {F::M, "-64336", ""},
        {F::M, "-64337", "Elevation is too low. Please reinput!!"},
        {F::M, "1e15", "Elevation is too high. Please reinput!!"},
        {F::Ft, "29217", ""},
        {F::Ft, "29218", "Elevation is too high. Please reinput!!"},
        {F::Ft, "-211078", ""},
        {F::Ft, "-211079", "Elevation is too low. Please reinput!!"},
        {F::Ft, "-1e20", "Elevation is too low. Please reinput!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PressureExit e = LeavePressureField(start, c.field, c.text);
        // An empty message marks a case that must be accepted. For a refused case, the expected
        // outcome is TooHigh when the message contains "high" and TooLow otherwise.
        if (*c.message) {
            EXPECT_EQ(e.outcome, std::string_view(c.message).find("high") != std::string_view::npos
                                     ? Outcome::TooHigh
                                     : Outcome::TooLow);
            EXPECT_EQ(e.message, c.message);
            EXPECT_EQ(Texts(e.values), Texts(start));
        } else {
            ASSERT_EQ(e.outcome, Outcome::Accepted);
            // An accepted elevation yields a pressure above kPatmLow and at most kPatmHigh.
            EXPECT_GT(e.values.patm, kPatmLow);
            EXPECT_LE(e.values.patm, kPatmHigh);
        }
    }
    // the ends of the range
    EXPECT_EQ(PressureFromElevation(kElevationLowest), kPatmHigh);
    EXPECT_GT(*PressureFromElevation(kElevationHighest), kPatmLow);
    EXPECT_FALSE(PressureFromElevation(std::nextafter(kElevationHighest, 1e9f)));
    EXPECT_FALSE(PressureFromElevation(std::nextafter(kElevationLowest, -1e9f)));
    // In the other direction, the first float above kPatmLow stays at or under the highest
    // elevation, and kElevationPressureHighest stays at or above the lowest.
    EXPECT_LE(*ElevationFromPressure(std::nextafter(kPatmLow, 1e9f)), kElevationHighest);
    EXPECT_GE(*ElevationFromPressure(kElevationPressureHighest), kElevationLowest);
}

// The loops step by 7 m across the elevation range and by 0.01 kPa across the pressure range. Each
// value may equal the one before but never exceed it, and value() would throw if a point inside a
// range returned none.
TEST(PressureUnits, BothConversionsFallMonotonicallyOverTheirRange) {
    float last = PressureFromElevation(kElevationLowest).value();
    for (float z = kElevationLowest; z <= kElevationHighest; z += 7.0f) {
        const float p = PressureFromElevation(z).value();
        ASSERT_LE(p, last) << z;
        last = p;
    }
    last = ElevationFromPressure(std::nextafter(kPatmLow, 1e9f)).value();
    for (float p = std::nextafter(kPatmLow, 1e9f); p <= kElevationPressureHighest; p += 0.01f) {
        const float z = ElevationFromPressure(p).value();
        ASSERT_LE(z, last) << p;
        ASSERT_GE(z, kElevationLowest);
        last = z;
    }
}

// A pressure the elevation conversion does not reach leaves both elevation fields empty.
TEST(PressureUnits, PressureOutsideTheElevationRangeEmptiesTheElevations) {
    const PressureFields start = StartValues();
    // The cases are pressures above the conversion's reach (1000, 272.37 and 1e9 kPa, 100 psi) and
    // below it (31.198, 0, -5). All are accepted as pressures, but no elevation can be shown for
    // them.
    const std::pair<F, const char*> cases[] = {
        {F::Patm, "1000"}, {F::Patm, "272.37"}, {F::Patm, "31.198"}, {F::Patm, "0"},
        {F::Patm, "-5"},   {F::Patm, "1e9"},    {F::Psi, "100"},
    };
    for (auto [field, text] : cases) {
        SCOPED_TRACE(text);
        const PressureExit e = LeavePressureField(start, field, text);
        ASSERT_EQ(e.outcome, Outcome::Accepted);
        EXPECT_EQ(e.texts[2], "");
        EXPECT_EQ(e.texts[3], "");
        EXPECT_FALSE(e.values.m);
        EXPECT_FALSE(e.values.ft);
        // The other pressure field is still filled, because kPa and psi convert into each other
        // even where the elevations cannot.
        EXPECT_FALSE(e.texts[field == F::Patm ? 1 : 0].empty());
        // leaving an emptied field does nothing; typing an elevation again fills every field
        EXPECT_EQ(LeavePressureField(e.values, F::M, "").outcome, Outcome::Nothing);
        const PressureExit back = LeavePressureField(e.values, F::M, "0");
        ASSERT_EQ(back.outcome, Outcome::Accepted);
        // Typing 0 m takes the pressure from the elevation, not from the emptied state, so the
        // sea-level texts come back.
        EXPECT_EQ(back.texts[0], "101.325");
        EXPECT_EQ(back.texts[3], "0");
    }
    const PressureExit high = LeavePressureField(start, F::Patm, "272.36");
    EXPECT_EQ(high.texts[2], "-64336");
}

// CheckAppliedPressure only parses the text and checks its range: 31.199 through 10000 is
// accepted, while 31.198 and 10000.001 are refused. A nullptr message marks an empty or unparsable
// text, whose message must be non-empty but is not pinned.
TEST(PressureUnits, AppliedPressureRange) {
    struct Case {
        const char* text;
        Outcome kind;
        const char* message;
    };
    const Case cases[] = {
        {"89.874", Outcome::Accepted, ""},
        {"31.199", Outcome::Accepted, ""},
        {"10000", Outcome::Accepted, ""},
        {"31.198", Outcome::TooLow, "Patm is too low. Please reinput!!"},
        {"0", Outcome::TooLow, "Patm is too low. Please reinput!!"},
        {"-101.325", Outcome::TooLow, "Patm is too low. Please reinput!!"},
        {"10000.001", Outcome::TooHigh, "Patm is too high. Please reinput!!"},
        {"", Outcome::NotANumber, nullptr},
        {"-", Outcome::NotANumber, nullptr},
    };
    for (const Case& c : cases) {
        const PressureCheck r = CheckAppliedPressure(c.text);
        EXPECT_EQ(r.outcome, c.kind) << c.text;
        if (c.message) {
            EXPECT_EQ(r.message, c.message) << c.text;
        } else {
            EXPECT_FALSE(r.message.empty()) << c.text;
        }
    }
    // The accepted value is the parsed float of the text.
    EXPECT_FLOAT_EQ(CheckAppliedPressure("89.874").value, 89.874f);
}
}  // namespace
