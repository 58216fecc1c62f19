/*
 * Checks the pressure dialog's entry state. StartPressureEntry gives the four field texts at sea
 * level, and LeaveEntryField applies the text of the field just left to that state. Each parameter
 * case starts from a fresh StartPressureEntry, so no case depends on another. The test compares
 * the outcome, all four texts, the field recorded as typed last and the stored Patm; Patm follows
 * the returned values only when the exit is accepted.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "core/pressure_entry.h"

namespace {
using F = PressureField;
using Texts = std::array<std::string, kPressureFieldCount>;

TEST(PressureEntry, StartsAtSeaLevelAsTheDialogDoes) {
    const PressureEntry e = StartPressureEntry();
    // The texts are in field order kPa, psi, m, ft. The metres field shows 0 although the stored
    // metres after the start run are about 0.034, as the units test shows.
    EXPECT_EQ(e.texts, (Texts{"101.325", "14.695", "0", "0"}));
    EXPECT_EQ(e.stored.patm, 101.325f);
    EXPECT_EQ(e.lastChanged, F::Patm);
}

// Leaving a field: the field keeps its text whatever the outcome; only an accepted text moves
// the stored values, the other fields and the field typed last.
struct LeaveCase {
    F field;
    const char* text;
    Outcome outcome;
    Texts texts;
    std::optional<F> lastChanged;
};

// names the case in the test list
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << "field " << static_cast<int>(c.field) << " '" << c.text << "'";
}

class LeaveEntry : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveEntry, FollowsTheOutcome) {
    const LeaveCase& c = GetParam();
    PressureEntry e = StartPressureEntry();
    const PressureFields before = e.stored;
    // LeaveEntryField changes e in place and also returns the exit. The stored values are copied
    // into before first, so a refused case can be checked against the untouched Patm.
    const PressureExit exit = LeaveEntryField(e, c.field, c.text);
    EXPECT_EQ(exit.outcome, c.outcome);
    EXPECT_EQ(e.texts, c.texts);
    EXPECT_EQ(e.lastChanged, c.lastChanged);
    if (exit.accepted())
        EXPECT_EQ(e.stored.patm, exit.values.patm);
    else
        EXPECT_EQ(e.stored.patm, before.patm);
}

// In the refused cases the left field still shows what was typed ("abc", "1e9"), while the other
// fields keep their start texts and lastChanged stays Patm. The unchanged "101.325" counts as
// Nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveEntry,
    ::testing::Values(
        LeaveCase{F::M, "1000", Outcome::Accepted, {"89.874", "13.034", "1000", "3281"}, F::M},
        LeaveCase{F::Ft, "5000", Outcome::Accepted, {"84.307", "12.227", "1524", "5000"}, F::Ft},
        LeaveCase{F::Patm, "101.325", Outcome::Nothing, {"101.325", "14.695", "0", "0"}, F::Patm},
        LeaveCase{F::Psi, "abc", Outcome::NotANumber, {"101.325", "abc", "0", "0"}, F::Patm},
        LeaveCase{F::M, "1e9", Outcome::TooHigh, {"101.325", "14.695", "1e9", "0"}, F::Patm}));

}  // namespace
