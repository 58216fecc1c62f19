#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/readings.h"

// A stretch of time chosen among timed readings, and the readings' values over time thinned
// to what a plot of a given width can show.

// Seconds as the readings hold them (see Readings::time), both ends included.
struct TimeRange {
    std::int64_t from = 0, to = 0;
    std::int64_t Span() const { return to - from; }
    bool operator==(const TimeRange&) const = default;
};

// The readings in time order: their times ascending and each one's index in the readings.
struct TimeOrder {
    std::vector<std::int64_t> time;
    std::vector<std::uint32_t> index;
};
TimeOrder TimeOrderOf(const Readings& r);

// The earliest and latest time; nothing for readings without times.
std::optional<TimeRange> WholeRange(const Readings& r);

// [first, last) of the ascending times that lie inside range.
std::pair<std::size_t, std::size_t> SpanIn(const std::vector<std::int64_t>& ascending,
                                           TimeRange range);

// The readings whose time lies inside range, in their order; readings without times all.
Readings ReadingsInRange(const Readings& r, TimeRange range);

// One point of a thinned series.
struct TimePoint {
    std::int64_t time;
    float value;
    bool operator==(const TimePoint&) const = default;
};

// The values (one per ascending time) inside range, thinned to `buckets` equal stretches of
// time: of each, the lowest and the highest value, in their time order (one point where they
// are the same reading), so a line through them shows every peak a pixel column can show.
std::vector<TimePoint> ThinMinMax(const std::vector<std::int64_t>& ascending,
                                  const std::vector<float>& values, TimeRange range, int buckets);

// The shortest stretch a plot zooms into.
inline constexpr std::int64_t kMinRangeSpan = 600;

// Zoom by factor (below 1 narrower) about the time `about`, and pan by a share of the span
// (negative earlier); both stay inside `whole`, and no narrower than kMinRangeSpan (or whole).
TimeRange ZoomRange(TimeRange shown, TimeRange whole, double factor, std::int64_t about);
TimeRange PanRange(TimeRange shown, TimeRange whole, double share);
// A range moved and cut to lie inside whole, at least kMinRangeSpan long where whole is.
TimeRange ClampRange(TimeRange r, TimeRange whole);
