#include <gtest/gtest.h>

#include "core/column_units.h"
#include "core/state_text.h"

namespace {

// Texts of a sheet between the units shown and the SI the calculations read.
TEST(ColumnUnits, TextsConvertByTheirQuantity) {
    const struct {
        Property p;
        ColumnKind kind;
        const char* shown;  // in IP
        const char* si;
    } kCases[] = {
        {Property::Tdb, ColumnKind::State, "68", "20"},
        {Property::Tdb, ColumnKind::State, "-40", "-40"},
        {Property::Tdb, ColumnKind::Difference, "9", "5"},    // no 32 F offset
        {Property::H, ColumnKind::Difference, "1", "2.326"},  // no 0 F reference
        {Property::RH, ColumnKind::State, "50", "50"},
        {Property::AH, ColumnKind::State, "70", "0.01"},
        {Property::Tdb, ColumnKind::State, "", ""},  // empty, and no number: as typed
        {Property::Tdb, ColumnKind::State, "abc", "abc"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(TextToSi(c.p, UnitSystem::IP, c.shown, c.kind), c.si);
        EXPECT_EQ(TextFromSi(c.p, UnitSystem::IP, c.si, c.kind), c.shown);
        // SI texts pass as they are
        EXPECT_EQ(TextToSi(c.p, UnitSystem::SI, c.shown, c.kind), c.shown);
        EXPECT_EQ(TextFromSi(c.p, UnitSystem::SI, c.si, c.kind), c.si);
    }
}

// Copy State in IP: IP numbers and units, the pressure in psi.
TEST(ColumnUnits, StateTextInIp) {
    const std::string text = StateAsText(StartState(), UnitSystem::IP);
    EXPECT_NE(text.find("Tdb 68 degree F\n"), std::string::npos) << text;
    EXPECT_NE(text.find("RH 50 %\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Patm 14.696 psi\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("kPa"), std::string::npos) << text;
}

}  // namespace
