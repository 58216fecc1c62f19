#include <gtest/gtest.h>

#include <string>

#include "core/number_format.h"
#include "core/property_info.h"

namespace {

// What a user sees of each property: the text of a value in its field, the text the change
// test compares (finer for H, so a retyped enthalpy is not taken for a change), and whether
// the field takes input.
TEST(PropertyInfoTest, EachPropertyShowsAndComparesItsValueAsTheStateSheetDoes) {
    struct Row {
        Property p;
        float value;
        const char *shown, *compared;
        bool input;
    };
    const Row rows[] = {
        {Property::Tdb, 20.456f, "20.46", "20.46", true},
        {Property::RH, 50.126f, "50.13", "50.13", true},
        {Property::Twb, -5.156f, "-5.16", "-5.16", true},
        {Property::Tdp, 12.5f, "12.5", "12.5", true},
        {Property::AH, 0.0072456f, "0.0072", "0.0072", true},
        {Property::H, 38.54326f, "38.543", "38.5433", true},
        {Property::SV, 0.84123f, "0.8412", "0.8412", true},
        {Property::Hfg, 2453.876f, "2453.88", "2453.88", false},
        {Property::DOS, 49.996f, "50", "50", true},
        {Property::Pws, 2.3388f, "2.339", "2.339", false},
        {Property::Pw, 1.16944f, "1.169", "1.169", true},
    };
    for (const Row& r : rows) {
        const PropertyInfo& info = InfoOf(r.p);
        SCOPED_TRACE(std::string(info.caption));
        EXPECT_EQ(info.property, r.p);
        EXPECT_EQ(FormatFloat(info.pattern, r.value), r.shown);
        EXPECT_EQ(FormatFloat(info.testPattern, r.value), r.compared);
        EXPECT_EQ(info.input, r.input);
    }
}

TEST(PropertyInfoTest, ShownValueIsTheFieldWithDegreeOfSaturationInPerCent) {
    const AirState s = StartState();
    EXPECT_EQ(ShownValue(s, Property::DOS), s.DOS * 100.0f);
    EXPECT_EQ(ShownValue(s, Property::H), s.H);
    EXPECT_EQ(ShownValue(s, Property::Tdb), s.Tdb);
    EXPECT_EQ(ShownValue(s, Property::Pw), s.Pw);
    EXPECT_EQ(ShownValue(s, Property::Pws), s.Pws);
    EXPECT_EQ(ShownValue(s, Property::AH), s.AH);
}

}  // namespace
