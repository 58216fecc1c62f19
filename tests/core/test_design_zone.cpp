/*
 * Tests design zones: whether an air state lies within a zone's limits, and the polygon outline
 * drawn for a zone on the dry bulb against AH plane. They also cover the checks made before a
 * PointsDocument keeps a zone, adding, replacing, removing and finding zones, colour text, and the
 * JSON round trip with its error messages. A last test checks that counting readings in a zone
 * agrees with judging each state. The helpers build limits and states at a fixed pressure, kPatm,
 * and recompute a corner's properties to test an outline against its own limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/design_zone.h"
#include "core/points_json.h"
#include "core/psy_property.h"
#include "core/readings.h"

namespace {

constexpr float kPatm = 101.325f;

// Each pair sets one property's limit; properties not listed keep the limit of a default
// ZoneLimits. The leaf offset feeds VPD.
ZoneLimits Limits(std::initializer_list<std::pair<ZoneProperty, ZoneLimit>> limits,
                  float leafOffset = 0.0f) {
    ZoneLimits z;
    for (const auto& [p, l] : limits) z[p] = l;
    z.leafOffset = leafOffset;
    return z;
}

// Marks one side of a limit as open.
constexpr std::optional<float> kNone = std::nullopt;

// Fills in every other property from Tdb and RH at kPatm, as the membership and count tests need
// full states.
AirState TdbRH(float tdb, float rh) {
    AirState s{};
    s.Patm = kPatm;
    s.Tdb = tdb;
    s.RH = rh;
    CompleteFromTdbRH(s);
    return s;
}

// Every zone property of the air at (tdb, w).
std::array<double, kZonePropertyCount> PropertiesAt(double tdb, double w, float leafOffset) {
    // Values come back in ZoneProperty index order: Tdb, RH as 100 pw/pws, AH, VPD as saturation
    // pressure at the leaf (tdb plus the offset) less pw, and H. The outline test relies on this
    // order when it reads v[k] against limit k.
    const double pw = PsyProperty(Pw_AH, kPatm, static_cast<float>(w));
    const double pws = PsyProperty(Pws_T, static_cast<float>(tdb));
    return {tdb, 100.0 * pw / pws, w, PsyProperty(Pws_T, static_cast<float>(tdb) + leafOffset) - pw,
            PsyProperty(H_AH, static_cast<float>(tdb), static_cast<float>(w))};
}

// Shoelace sum, taken absolute so either winding gives a positive area. For the unit square
// (0,0),(1,0),(1,1),(0,1) the sum is 2, giving an area of 1.
double Area(const ZonePolygon& p) {
    double twice = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const PlanePoint& a = p[i];
        const PlanePoint& b = p[(i + 1) % p.size()];
        twice += a.tdb * b.w - b.tdb * a.w;
    }
    return std::fabs(twice) / 2.0;
}

}  // namespace

// Limits include their ends, and a state is judged at the digits shown: RH 95.004 counts as 95 and
// is inside, while 84.9 and Tdb 18.01 are outside. The greenhouse VPD is taken at a leaf 2 K
// warmer than the air.
TEST(DesignZone, MembershipOfAStateJudgedAtTheShownDigits) {
    const ZoneLimits ripening =
        Limits({{ZoneProperty::Tdb, {13.0f, 18.0f}}, {ZoneProperty::RH, {85.0f, 95.0f}}});
    const ZoneLimits office = Limits({{ZoneProperty::Tdb, {20.0f, 26.0f}},
                                      {ZoneProperty::H, {kNone, 55.0f}},
                                      {ZoneProperty::AH, {0.004f, kNone}}});
    const ZoneLimits greenhouse = Limits({{ZoneProperty::VPD, {0.8f, 1.2f}}}, 2.0f);
    const struct {
        const char* name;
        const ZoneLimits& zone;
        AirState state;
        bool inside;
    } cases[] = {
        {"ripening_inside", ripening, TdbRH(15, 90), true},
        {"ripening_on_both_limits", ripening, TdbRH(18, 85), true},
        {"ripening_rh_shown_as_95", ripening, TdbRH(15, 95.004f), true},
        {"ripening_too_dry", ripening, TdbRH(15, 84.9f), false},
        {"ripening_too_warm", ripening, TdbRH(18.01f, 90), false},
        {"office_inside", office, TdbRH(24, 50), true},          // H 47.7
        {"office_enthalpy_high", office, TdbRH(26, 65), false},  // H 60.9
        {"office_too_dry", office, TdbRH(22, 20), false},        // AH 0.0033
        {"greenhouse_vpd_1", greenhouse, TdbRH(25, 80), true},   // leaf at 27: VPD 1.03
        {"greenhouse_too_humid", greenhouse, TdbRH(25, 90), false},
        {"greenhouse_too_dry", greenhouse, TdbRH(25, 40), false},
    };
    for (const auto& c : cases) EXPECT_EQ(InZone(c.zone, c.state), c.inside) << c.name;
}

// Each outline is checked against the limits themselves: every corner meets every limit (to
// the walk's accuracy), the polygon spans the dry bulbs where the zone has air and encloses
// an area, and a zone without air has no outline.
TEST(DesignZone, OutlineFollowsEveryKindOfLimitAndSaturation) {
    // Saturation AH at 25 degC. As a low AH limit, only air at 25 degC or warmer can hold it, so
    // the outline starts there.
    const double wsat25 = PsyProperty(AH_Pw, kPatm, PsyProperty(Pws_T, 25.0f));
    // For no_air, RH of at least 90 leaves VPD at most a tenth of saturation pressure, about 0.42
    // kPa at 30 degC, so VPD 1 can never be met. With no Tdb limit, outlines span -40 to 70 degC.
    const struct {
        const char* name;
        ZoneLimits zone;
        std::size_t polygons;
        double left, right;  // dry bulbs the outline spans
    } cases[] = {
        {"tdb_rh_box",
         Limits({{ZoneProperty::Tdb, {20.0f, 30.0f}}, {ZoneProperty::RH, {40.0f, 60.0f}}}), 1, 20.0,
         30.0},
        // RH at least 50 % and AH at most 0.008: the two meet at about 21.55 degC
        {"rh_meets_ah",
         Limits({{ZoneProperty::RH, {50.0f, kNone}}, {ZoneProperty::AH, {kNone, 0.008f}}}), 1,
         -40.0, 21.55},
        // no air holds 0.0201 kg/kg below its dew point, about 25 degC
        {"clipped_to_saturation",
         Limits({{ZoneProperty::Tdb, {10.0f, 40.0f}},
                 {ZoneProperty::AH, {static_cast<float>(wsat25), kNone}}}),
         1, 25.0, 40.0},
        {"enthalpy_band",
         Limits({{ZoneProperty::Tdb, {15.0f, 35.0f}}, {ZoneProperty::H, {40.0f, 60.0f}}}), 1, 15.0,
         35.0},
        {"vpd_band",
         Limits({{ZoneProperty::Tdb, {18.0f, 30.0f}}, {ZoneProperty::VPD, {0.5f, 1.5f}}}, 1.0f), 1,
         18.0, 30.0},
        {"whole_chart_by_rh", Limits({{ZoneProperty::RH, {kNone, 100.0f}}}), 1, -40.0, 70.0},
        {"no_air",
         Limits({{ZoneProperty::Tdb, {10.0f, 30.0f}},
                 {ZoneProperty::RH, {90.0f, kNone}},
                 {ZoneProperty::VPD, {1.0f, kNone}}}),
         0, 0.0, 0.0},
        {"no_limits", ZoneLimits{}, 0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ZonePolygon> outline = ZoneOutline(c.zone, kPatm);
        // Each case checks the polygon count, a positive area and the dry bulb span to within
        // 0.02. Each corner must also lie at or under saturation and meet every limit within the
        // slack.
        ASSERT_EQ(outline.size(), c.polygons);
        if (outline.empty()) continue;
        const ZonePolygon& p = outline.front();
        EXPECT_GT(Area(p), 0.0);
        const auto [lo, hi] = std::minmax_element(
            p.begin(), p.end(),
            [](const PlanePoint& a, const PlanePoint& b) { return a.tdb < b.tdb; });
        EXPECT_NEAR(lo->tdb, c.left, 0.02);
        EXPECT_NEAR(hi->tdb, c.right, 0.02);
        for (const PlanePoint& corner : p) {
            const double wsat =
                PsyProperty(AH_Pw, kPatm, PsyProperty(Pws_T, static_cast<float>(corner.tdb)));
            EXPECT_LE(corner.w, wsat * (1 + 1e-5)) << corner.tdb;
            const auto v = PropertiesAt(corner.tdb, corner.w, c.zone.leafOffset);
            for (int k = 0; k < kZonePropertyCount; ++k) {
                const ZoneLimit& l = c.zone.limit[static_cast<std::size_t>(k)];
                // AH values are near 0.01 kg/kg, so a slack of 0.01 would pass any AH; it gets
                // 1e-6 instead.
                const double slack = k == static_cast<int>(ZoneProperty::AH) ? 1e-6 : 0.01;
                if (l.low) {
                    EXPECT_GE(v[k], *l.low - slack) << k << " at " << corner.tdb;
                }
                if (l.high) {
                    EXPECT_LE(v[k], *l.high + slack) << k << " at " << corner.tdb;
                }
            }
        }
    }
}

TEST(DesignZone, OutlineStaysInsideTheDryBulbsAskedFor) {
    const ZoneLimits z = Limits({{ZoneProperty::RH, {30.0f, 60.0f}}});
    // Dry bulbs 10 to 12 in steps of 0.5 give 10, 10.5, 11, 11.5 and 12, each with a corner on the
    // RH 30 and RH 60 edges.
    const auto outline = ZoneOutline(z, kPatm, 10.0f, 12.0f, 0.5f);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].size(), 10u);  // 5 dry bulbs, each on both edges
    for (const PlanePoint& p : outline[0]) EXPECT_TRUE(p.tdb >= 10.0 && p.tdb <= 12.0);
    // A zero step or a NaN bound gives no outline.
    EXPECT_TRUE(ZoneOutline(z, kPatm, 10.0f, 12.0f, 0.0f).empty());
    EXPECT_TRUE(ZoneOutline(z, kPatm, NAN, 12.0f).empty());
}

TEST(DesignZone, CheckedBeforeTheDocumentKeepsIt) {
    const auto zone = [](std::string name, ZoneLimits limits) {
        return DesignZone{std::move(name), 0x336699, limits};
    };
    const ZoneLimits room = Limits({{ZoneProperty::Tdb, {20.0f, 24.0f}}});
    const struct {
        DesignZone zone;
        std::string message;
    } cases[] = {
        {zone("Clean room", room), ""},
        {zone("", room), "A design zone needs a name."},
        {zone(" Room", room), "may not begin or end with a blank"},
        {zone("Tab\there", room), "control characters"},
        {zone(std::string(101, 'x'), room), "at most 100 bytes"},
        {zone("Empty", ZoneLimits{}), "The design zone \"Empty\" has no limits."},
        {zone("Upside down", Limits({{ZoneProperty::RH, {60.0f, 40.0f}}})),
         "The lowest RH lies above the highest."},
        {zone("Wet", Limits({{ZoneProperty::RH, {kNone, 120.0f}}})),
         "The RH limit 120 lies outside 0 .. 100 %."},
        {zone("Hot",
              Limits({{ZoneProperty::Tdb, {kNone, std::numeric_limits<float>::infinity()}}})),
         "A Tdb limit is not a finite number."},
        {zone("Leaf", Limits({{ZoneProperty::VPD, {1.0f, kNone}}}, 25.0f)),
         "The leaf offset lies between -20 and 20 K."},
        {DesignZone{"Colour", 0x1000000, room}, "is no colour"},
    };
    for (const auto& c : cases) {
        // An empty message means the zone passes; otherwise the expected text need only appear
        // inside the message.
        const std::string e = CheckDesignZone(c.zone);
        if (c.message.empty())
            EXPECT_EQ(e, "");
        else
            EXPECT_NE(e.find(c.message), std::string::npos) << e;
    }

    PointsDocument d;
    // AddZone refuses a second zone of the same name and any zone the check refuses.
    ASSERT_EQ(AddZone(d, zone("Clean room", room)), "");
    EXPECT_NE(AddZone(d, zone("Clean room", room)).find("already a design zone named"),
              std::string::npos);
    EXPECT_NE(AddZone(d, zone("Bad", ZoneLimits{})), "");
    ASSERT_EQ(AddZone(d, zone("Store", room)), "");
    // Zone 1 may not take the name held by zone 0, but zone 0 may keep its own name while its
    // limits change.
    EXPECT_NE(ReplaceZone(d, 1, zone("Clean room", room)), "");  // another's name
    EXPECT_EQ(ReplaceZone(d, 1, zone("Store room", room)), "");
    EXPECT_EQ(ReplaceZone(d, 0, zone("Clean room", Limits({{ZoneProperty::RH, {30.0f, 50.0f}}}))),
              "");
    // Index 2 is past the two zones, so nothing is removed.
    EXPECT_NE(RemoveZone(d, 2), "");
    ASSERT_EQ(d.zones.size(), 2u);
    EXPECT_EQ(d.zones[1].name, "Store room");
    EXPECT_EQ(FindZone(d, "Clean room"), 0);
    EXPECT_EQ(RemoveZone(d, 0), "");
    EXPECT_EQ(FindZone(d, "Clean room"), -1);
}

TEST(DesignZone, ColourTextBothWays) {
    EXPECT_EQ(ColourText(0x2E8B57), "#2E8B57");
    EXPECT_EQ(ParseColourText("#2e8b57"), 0x2E8B57u);
    // Parsing accepts lowercase hex but needs the hash, exactly six hex digits and no blanks.
    for (const char* bad : {"", "#", "2E8B57", "#2E8B5", "#2E8B570", "#2E8G57", " #2E8B57"})
        EXPECT_FALSE(ParseColourText(bad)) << bad;
}

TEST(DesignZoneJson, ZonesRoundTripAndOldDocumentsOpen) {
    PointsDocument d;
    ASSERT_EQ(AddPoint(d, "Room", {Property::Tdb, 22, Property::RH, 50}), "");
    ASSERT_EQ(
        AddZone(
            d, {"Ripening room", 0xE07000,
                Limits({{ZoneProperty::Tdb, {13.0f, 18.0f}}, {ZoneProperty::RH, {85.0f, 95.0f}}})}),
        "");
    // A name with non-ASCII bytes and an AH limit with many digits test that names and floats
    // survive writing and reading.
    ASSERT_EQ(AddZone(d, {"Greenhouse \xE2\x9C\x93", 0x2E8B57,
                          Limits({{ZoneProperty::AH, {kNone, 0.0123456789f}},
                                  {ZoneProperty::H, {30.1f, kNone}},
                                  {ZoneProperty::VPD, {0.4f, 1.6f}}},
                                 1.5f)}),
              "");
    const std::string text = WritePointsJson(d);
    const Result<PointsDocument> back = ReadPointsJson(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().zones, d.zones);
    // Writing the read document gives the same text, so the output is stable.
    EXPECT_EQ(WritePointsJson(back.value()), text);
    EXPECT_NE(text.find("\"colour\": \"#E07000\""), std::string::npos);

    // a document of before the zones
    std::string old = text;
    // Cuts everything from the comma before the zones key to the end, then closes the top object.
    // This leaves a document written without zones.
    old.erase(old.find(",\n  \"zones\""), std::string::npos);
    old += "\n}\n";
    const Result<PointsDocument> opened = ReadPointsJson(old);
    ASSERT_TRUE(opened.ok()) << opened.error() << old;
    EXPECT_TRUE(opened.value().zones.empty());
    EXPECT_EQ(opened.value().points.size(), 1u);
}

TEST(DesignZoneJson, BadZonesAreRefusedSayingWhatAndWhere) {
    PointsDocument d;
    ASSERT_EQ(AddZone(d, {"A", 0x112233, Limits({{ZoneProperty::Tdb, {10.0f, 20.0f}}})}), "");
    ASSERT_EQ(AddZone(d, {"B", 0x445566, Limits({{ZoneProperty::RH, {kNone, 80.0f}}})}), "");
    const std::string good = WritePointsJson(d);
    // Replaces the first occurrence of from in the good text and flags a pattern that is missing.
    // Zone A is written before zone B, so messages name B as zone 2.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {with("\"zones\": [", "\"zones\": {\"x\": ["), "not valid JSON"},
        {with("\"zones\": [", "\"zones\": 3, \"z\": ["), "\"zones\" must be a list"},
        {with("\"name\": \"B\"", "\"name\": \"A\""),
         "Zone 2 \"A\": There is already a design zone named \"A\"."},
        {with("\"colour\": \"#445566\"", "\"colour\": \"blue\""),
         "Zone 2, \"colour\": expected a colour as \"#RRGGBB\", not \"blue\"."},
        {with("\"RH\": {", "\"Twb\": {"),
         "Zone 2, \"limits\": \"Twb\" is not a property a zone limits"},
        {with("\"high\": 80.0", "\"top\": 80.0"),
         "Zone 2, \"limits\", \"RH\": expected \"low\" or \"high\", not \"top\"."},
        {with("\"high\": 80.0", "\"high\": \"80\""),
         "Zone 2, \"limits\", \"RH\", \"high\": expected a number."},
        {with("\"high\": 80.0", "\"high\": 180.0"),
         "Zone 2 \"B\": The RH limit 180 lies outside 0 .. 100 %."},
        {with("\"low\": 10.0", "\"low\": 30.0"),
         "Zone 1 \"A\": The lowest Tdb lies above the highest."},
        {with("\"name\": \"A\"", "\"title\": \"A\""), "Zone 1: \"name\" is missing."},
        {with("\"leaf_offset\": 0.0", "\"leaf_offset\": 99.0"), "Zone 1 \"A\": The leaf offset"},
        {with("\"limits\": {\n        \"Tdb\": {\n          \"low\": 10.0,\n          \"high\": "
              "20.0\n        }\n      }",
              "\"limits\": {}"),
         "Zone 1 \"A\": The design zone \"A\" has no limits."},
    };
    for (const auto& c : cases) {
        const Result<PointsDocument> r = ReadPointsJson(c.text);
        EXPECT_FALSE(r.ok()) << c.message;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

// The readings' count and the membership of a state judge alike, enthalpy limits too: a
// reading counts inside exactly when its state is in the zone.
TEST(DesignZone, ReadingsCountAgreesWithMembership) {
    // 25 dry bulbs from 10 to 34 times 15 RH values from 20 to 90 give 375 readings.
    Readings r;
    for (int t = 10; t <= 34; ++t)
        for (int rh = 20; rh <= 90; rh += 5)
            ASSERT_EQ(r.Add(static_cast<float>(t), ReadingHumidity::RH, static_cast<float>(rh)),
                      Outcome::Accepted);
    const ZoneLimits zones[] = {
        Limits({{ZoneProperty::H, {40.0f, 55.0f}}}),
        Limits({{ZoneProperty::Tdb, {18.0f, 28.0f}},
                {ZoneProperty::H, {kNone, 50.0f}},
                {ZoneProperty::RH, {30.0f, kNone}}}),
        Limits({{ZoneProperty::VPD, {0.5f, 1.5f}}, {ZoneProperty::AH, {0.006f, kNone}}}, 1.0f),
    };
    for (const ZoneLimits& z : zones) {
        const ZoneCounts c = CountZone(r, z);
        double inside = 0.0;
        for (std::size_t i = 0; i < r.size(); ++i) {
            AirState s = TdbRH(r.tdb[i], r.rh[i]);
            inside += InZone(z, s) ? 1.0 : 0.0;
        }
        // The per-reading tally from InZone must match CountZone, and each zone must hold some but
        // not all of the 375 readings.
        EXPECT_EQ(c.inside, inside);
        EXPECT_GT(c.inside, 0.0);
        EXPECT_LT(c.inside, static_cast<double>(r.size()));
    }
    // below and above the enthalpy band, each reading on one side
    const ZoneCounts h = CountZone(r, zones[0]);
    const std::size_t k = static_cast<std::size_t>(ZoneProperty::H);
    // For the enthalpy-only band, each reading lands in exactly one of inside, below H or above H.
    EXPECT_EQ(h.inside + h.below[k] + h.above[k], static_cast<double>(r.size()));
}
