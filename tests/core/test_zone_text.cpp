#include <gtest/gtest.h>

#include "core/zone_text.h"

namespace {

TEST(ZoneText, ZonesAndDayHoursComeBackAsKept) {
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {18.0f, 28.5f};
    z[ZoneProperty::RH] = {std::nullopt, 85.0f};
    z[ZoneProperty::VPD] = {0.4f, std::nullopt};
    z.leafOffset = -2.0f;
    const std::string text = ZoneText(z);
    EXPECT_EQ(text, "18;28.5;;85;;;0.4;;-2");
    const auto back = ParseZoneText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(ZoneText(*back), text);
    EXPECT_EQ(ZoneText(ZoneLimits{}), ";;;;;;;;0");
    EXPECT_EQ(DayHoursText({360, 1200}), "06:00-20:00");
    EXPECT_EQ(ParseDayHoursText("22:30-06:00"), (DayHours{1350, 360}));
}

TEST(ZoneText, BadTextsGiveNothing) {
    for (const char* bad :
         {"", "18;28", "18;28;;85;;;0.4;;-2;5", "a;28;;85;;;0.4;;-2", "28;18;;;;;;;0", ";;;;;;;;21",
          ";;;;;;;;nan", ";;;;;;;; 1", "1e40;;;;;;;;0"})
        EXPECT_FALSE(ParseZoneText(bad)) << bad;
    for (const char* bad : {"", "06:00", "6:00-20:00", "24:00-20:00", "06:60-20:00", "06:00-20:00-",
                            "06:00--20:00", "0a:00-20:00"})
        EXPECT_FALSE(ParseDayHoursText(bad)) << bad;
}

}  // namespace
