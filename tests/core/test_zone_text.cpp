/*
 * Tests the text form of zone limits and of day hours. A zone is written as semicolon-separated
 * lowest and highest values for each property, with the leaf offset last. The text must parse back
 * and re-serialise to the same text. Malformed fields, limits out of range, crossed limits and
 * malformed hour ranges must all parse to nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/zone_text.h"

namespace {

// The text of the empty zone with field `field` (from 0) set to t.
std::string EmptyWith(std::size_t field, const std::string& t) {
    // There are 2 * kZonePropertyCount empty limit fields, followed by the leaf offset "0". So the
    // text has one more field than the number of semicolons.
    std::vector<std::string> fields(2 * kZonePropertyCount, "");
    fields.push_back("0");
    fields[field] = t;
    std::string out = fields[0];
    for (std::size_t k = 1; k < fields.size(); ++k) out += ";" + fields[k];
    return out;
}

TEST(ZoneText, ZonesAndDayHoursComeBackAsKept) {
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {18.0f, 28.5f};
    z[ZoneProperty::RH] = {std::nullopt, 85.0f};
    z[ZoneProperty::VPD] = {0.4f, std::nullopt};
    z.leafOffset = -2.0f;
    // An unset limit is written as an empty field between semicolons.
    const std::string text = ZoneText(z);
    // Tdb, RH, AH and VPD, each lowest and highest, then the leaf offset last
    EXPECT_EQ(text.rfind("18;28.5;;85;;;0.4;;", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 3), ";-2");
    EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 2 * kZonePropertyCount);
    const auto back = ParseZoneText(text);
    ASSERT_TRUE(back);
    // Parsing and writing again must give back the same characters.
    EXPECT_EQ(ZoneText(*back), text);
    EXPECT_EQ(ZoneText(ZoneLimits{}), EmptyWith(0, ""));
    // Field 1 is the highest limit of the first property, Tdb.
    EXPECT_EQ(ParseZoneText(EmptyWith(1, "28"))->limit[0].high, 28.0f);
    // Hours are kept as minutes since midnight: 360 is 06:00, 1200 is 20:00 and 1350 is 22:30. An
    // end earlier than the start, as in 22:30-06:00, is accepted.
    EXPECT_EQ(DayHoursText({360, 1200}), "06:00-20:00");
    EXPECT_EQ(ParseDayHoursText("22:30-06:00"), (DayHours{1350, 360}));
}

TEST(ZoneText, BadTextsGiveNothing) {
    // The leaf offset is the last field, directly after all the limit pairs.
    const std::size_t leaf = 2 * kZonePropertyCount;
    const std::string bad[] = {"",
                               "18;28",
                               EmptyWith(0, "") + ";5",  // a field more
                               EmptyWith(0, "a"),
                               EmptyWith(2, "1,5"),
                               EmptyWith(3, "1e40"),
                               EmptyWith(leaf, "21"),  // leaf offset beyond 20 K
                               EmptyWith(leaf, "nan"),
                               EmptyWith(leaf, " 1"),
                               EmptyWith(leaf, "")};
    for (const std::string& t : bad) EXPECT_FALSE(ParseZoneText(t)) << t;
    // a lowest above its highest
    std::string crossed = EmptyWith(0, "28");
    // Inserting 18 into field 1 gives a Tdb lowest of 28 above a highest of 18.
    crossed.insert(crossed.find(';') + 1, "18");
    EXPECT_FALSE(ParseZoneText(crossed)) << crossed;
    // Hours must have two digits and stay below 24, and minutes below 60. Exactly one dash may
    // separate the two times, with nothing after the second.
    for (const char* t : {"", "06:00", "6:00-20:00", "24:00-20:00", "06:60-20:00", "06:00-20:00-",
                          "06:00--20:00", "0a:00-20:00"})
        EXPECT_FALSE(ParseDayHoursText(t)) << t;
}

}  // namespace
