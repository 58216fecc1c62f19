#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/air_state.h"
#include "core/readings_stats.h"

// A design zone: a named, coloured target region of the user's own (a ripening room, a clean
// room, a greenhouse by day) given by limits on Tdb, RH, AH, H and VPD, the same limits the
// readings' target zone has.
struct DesignZone {
    std::string name;
    std::uint32_t colour = 0x2E8B57;  // 0xRRGGBB
    ZoneLimits limits;
};

bool operator==(const ZoneLimits& a, const ZoneLimits& b);
bool operator==(const DesignZone& a, const DesignZone& b);

// The range each limit may take, and the unit it is given in.
struct ZoneLimitRange {
    float low, high;
    std::string_view unit;
};
ZoneLimitRange LimitRangeOf(ZoneProperty p);
inline constexpr float kZoneLeafOffsetLimit = 20.0f;  // kelvin either way
inline constexpr std::size_t kMaxZones = 100;
inline constexpr std::size_t kMaxZoneNameLength = 100;

// Empty when the zone may be kept: a name (at most kMaxZoneNameLength bytes, no control characters,
// no blank at either end), at least one limit, every limit finite and within its range, no
// lowest limit above the highest, a leaf offset within kZoneLeafOffsetLimit.
std::string CheckDesignZone(const DesignZone& z);

// Whether the state meets every limit, judged at the digits its values are shown with or the
// limit has, whichever are finer (as the readings are judged).
bool InZone(const ZoneLimits& z, const AirState& s);

// A point of the state plane: dry bulb (degC) and humidity ratio (kg/kg).
struct PlanePoint {
    double tdb, w;
};
using ZonePolygon = std::vector<PlanePoint>;

// The zone's outline in the state plane at pressure patm between the dry bulbs from and to,
// clipped to saturation: one closed polygon (the first point is not repeated) for each run of
// dry bulbs where the zone has air, its upper edge from left to right and its lower edge back.
// The boundary is walked in steps of at most `step` kelvin; where a run begins or ends between
// the zone's dry-bulb limits, the end is found by bisection, so the outline closes on the
// corner where its upper and lower edges meet.
std::vector<ZonePolygon> ZoneOutline(const ZoneLimits& z, float patm, float from = kTdbLow,
                                     float to = kTdbHigh, float step = 0.1f);

// "#2E8B57" and back; the reading takes exactly '#' and six hexadecimal digits.
std::string ColourText(std::uint32_t rgb);
std::optional<std::uint32_t> ParseColourText(std::string_view text);
