/*
 * Writes the target-zone limits and the day hours as the one-line texts of the settings and reads
 * them back strictly. ZoneText gives each limit's low and high, each followed by ';' and empty for
 * no limit, then the leaf offset; ParseZoneText splits on ';', needs the exact field count and
 * rebuilds the limits. Day hours are two clock texts joined by '-', each read as two-digit hours
 * and minutes into minutes of the day.
 */
#include "core/zone_text.h"

#include <cmath>
#include <vector>

#include "core/number_format.h"
#include "core/number_parse.h"

namespace {

constexpr float kLeafOffsetLimit = 20.0f;

// Keeps empty pieces, so n separators give n + 1 fields: "18;;0" gives "18", "", "0"; a substr
// length of npos takes the rest.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

// Only exactly two ASCII digits, with no sign or space: "07" gives 7, while "7", or "24" when most
// is 23, gives none.
std::optional<int> TwoDigits(std::string_view t, int most) {
    if (t.size() != 2 || t[0] < '0' || t[0] > '9' || t[1] < '0' || t[1] > '9') return std::nullopt;
    const int v = (t[0] - '0') * 10 + (t[1] - '0');
    return v <= most ? std::optional(v) : std::nullopt;
}

// Needs exactly one colon and two-digit parts: "6:00" fails, and "23:59" gives 23 * 60 + 59 =
// 1439.
std::optional<int> Clock(std::string_view t) {
    const std::vector<std::string_view> parts = Split(t, ':');
    if (parts.size() != 2) return std::nullopt;
    const auto h = TwoDigits(parts[0], 23), m = TwoDigits(parts[1], 59);
    if (!h || !m) return std::nullopt;
    return *h * 60 + *m;
}

}  // namespace

std::string ZoneText(const ZoneLimits& z) {
    std::string out;
    // Two fields per limit plus the offset give the 2 * kZonePropertyCount + 1 fields the parser
    // needs.
    for (const ZoneLimit& l : z.limit) {
        out += (l.low ? FormatShortest(*l.low) : "") + ";";
        out += (l.high ? FormatShortest(*l.high) : "") + ";";
    }
    return out + FormatShortest(z.leafOffset);
}

std::optional<ZoneLimits> ParseZoneText(std::string_view text) {
    const std::vector<std::string_view> f = Split(text, ';');
    if (f.size() != 2 * kZonePropertyCount + 1) return std::nullopt;
    ZoneLimits z;
    for (std::size_t k = 0; k < z.limit.size(); ++k) {
        ZoneLimit& l = z.limit[k];
        for (int side = 0; side < 2; ++side) {
            const std::string_view t = f[2 * k + static_cast<std::size_t>(side)];
            // An empty field leaves that side unset, meaning no limit.
            if (t.empty()) continue;
            const auto v = ParseFloat(t);
            if (!v) return std::nullopt;
            (side == 0 ? l.low : l.high) = *v;
        }
        // Equal low and high pass; only a low above its high is refused.
        if (l.low && l.high && *l.low > *l.high) return std::nullopt;
    }
    const auto leaf = ParseFloat(f.back());
    // The offset must be present and a number; 20 itself passes, 20.1 is refused.
    if (!leaf || std::fabs(*leaf) > kLeafOffsetLimit) return std::nullopt;
    z.leafOffset = *leaf;
    return z;
}

std::string DayHoursText(const DayHours& h) {
    return ClockText(h.from) + "-" + ClockText(h.to);
}

std::optional<DayHours> ParseDayHoursText(std::string_view text) {
    // Splitting on '-' means a signed part fails as a clock; a from later than to, such as
    // "20:00-06:00", is accepted.
    const std::vector<std::string_view> parts = Split(text, '-');
    if (parts.size() != 2) return std::nullopt;
    const auto from = Clock(parts[0]), to = Clock(parts[1]);
    if (!from || !to) return std::nullopt;
    return DayHours{*from, *to};
}
