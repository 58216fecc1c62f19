#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/day_night.h"
#include "core/readings_stats.h"

// A target zone and the day hours as one line of text, as the settings keep them:
// "low;high" of Tdb, RH, AH and VPD (empty: no limit), then the leaf offset, nine fields in all,
// e.g. "18;28;;85;;;0.4;1.2;0". Read back through the strict number parser; a text that is not
// such a line, a limit that is no number, a lowest above its highest or a leaf offset beyond
// 20 K gives nothing.
std::string ZoneText(const ZoneLimits& z);
std::optional<ZoneLimits> ParseZoneText(std::string_view text);

// "06:00-20:00"; read back the same way (minutes 0..59, hours 0..23).
std::string DayHoursText(const DayHours& h);
std::optional<DayHours> ParseDayHoursText(std::string_view text);
