#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/readings.h"

// What a series of readings says: the spread of each property, the share inside a target
// zone and, for a weather file, the dry-bulb design values.

enum class ReadingProperty { Tdb, RH, Twb, Tdp, AH, H, VPD };
inline constexpr int kReadingPropertyCount = 7;

// Every property of reading i, as its state holds them; VPD is that of a leaf leafOffset
// kelvin warmer than the air, as the VPD sheet computes it.
struct ReadingValues {
    std::array<float, kReadingPropertyCount> v;
    float operator[](ReadingProperty p) const { return v[static_cast<std::size_t>(p)]; }
};
ReadingValues ValuesOf(const Readings& r, std::size_t i, float leafOffset);

struct MinMeanMax {
    double min = 0.0, mean = 0.0, max = 0.0;
};

struct ReadingsSummary {
    std::size_t count = 0;
    std::optional<std::int64_t> first, last;  // earliest and latest time, when the file has times
    std::array<MinMeanMax, kReadingPropertyCount> values{};
    const MinMeanMax& operator[](ReadingProperty p) const {
        return values[static_cast<std::size_t>(p)];
    }
};
ReadingsSummary Summarise(const Readings& r, float leafOffset);

// A target zone: optional lower and upper limits on Tdb (degC), RH (%), AH (kg/kg) and VPD (kPa,
// of a leaf leafOffset kelvin warmer than the air). A reading is inside when it meets them all,
// judged at the digits its value is shown with or the limit has, whichever are finer: an RH
// shown as 85 is not above 85.
enum class ZoneProperty { Tdb, RH, AH, VPD };
inline constexpr int kZonePropertyCount = 4;

struct ZoneLimit {
    std::optional<float> low, high;
};

struct ZoneLimits {
    std::array<ZoneLimit, kZonePropertyCount> limit{};
    float leafOffset = 0.0f;
    ZoneLimit& operator[](ZoneProperty p) { return limit[static_cast<std::size_t>(p)]; }
    const ZoneLimit& operator[](ZoneProperty p) const { return limit[static_cast<std::size_t>(p)]; }
    bool any() const;
};

// Amounts of readings: hours where the readings are timed (each its own hours), else readings.
struct ZoneCounts {
    double inside = 0.0;
    // Below a property's lower limit and above its upper one; a reading may fall outside on
    // several properties at once.
    std::array<double, kZonePropertyCount> below{}, above{};
};
ZoneCounts CountZone(const Readings& r, const ZoneLimits& z);

// The humidity ratios at dry bulb tdb that lie inside the zone at pressure patm, as one
// interval [low, high]; nothing where the zone has no air at that dry bulb.
struct AHInterval {
    float low, high;
};
std::optional<AHInterval> ZoneAt(const ZoneLimits& z, float tdb, float patm);

// Dry-bulb design value: the temperature exceeded by no more than `percent` of the readings,
// with the mean wet bulb of the readings within 0.5 K of it.
struct DesignValue {
    double percent;
    float tdb;
    float meanCoincidentTwb;
};
inline constexpr std::array<double, 3> kDesignPercents{0.4, 1.0, 2.0};
std::vector<DesignValue> DesignValues(const Readings& r);
