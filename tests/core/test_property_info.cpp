#include <gtest/gtest.h>

#include "core/property_info.h"

namespace {

TEST(PropertyInfoTest, EachPropertyAsTheStateSheetShowsIt) {
    struct Row {
        Property p;
        const char *caption, *unit, *pattern, *testPattern;
        bool input;
    };
    const Row rows[] = {
        {Property::Tdb, "Tdb", "degree C", "###0.##", "###0.##", true},
        {Property::RH, "RH", "%", "##0.##", "##0.##", true},
        {Property::Twb, "Twb", "degree C", "###0.##", "###0.##", true},
        {Property::Tdp, "Tdp", "degree C", "###0.##", "###0.##", true},
        {Property::AH, "AH", "kg/kg DA", "###0.####", "###0.####", true},
        {Property::H, "H", "kJ/kg DA", "###0.###", "###0.####", true},
        {Property::SV, "SV", "m3/kg DA", "###0.####", "###0.####", true},
        {Property::Hfg, "Hfg", "kJ/kg", "###0.##", "###0.##", false},
        {Property::DOS, "DOS", "%", "##0.##", "##0.##", true},
        {Property::Pws, "Pws", "kPa", "###0.###", "###0.###", false},
        {Property::Pw, "Pw", "kPa", "###0.###", "###0.###", true},
    };
    static_assert(std::size(rows) == kPropertyCount);
    for (const Row& r : rows) {
        const PropertyInfo& info = InfoOf(r.p);
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(info.property, r.p);
        EXPECT_EQ(info.caption, r.caption);
        EXPECT_EQ(info.unit, r.unit);
        EXPECT_EQ(info.pattern, r.pattern);
        EXPECT_EQ(info.testPattern, r.testPattern);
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
