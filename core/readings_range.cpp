/*
 * Picks stretches of time out of timed readings for a plot and thins the values inside them.
 * TimeOrderOf sorts reading indices by time so that SpanIn can binary-search the ascending times.
 * ThinMinMax then reduces the values in that span to a lowest and a highest value per stretch.
 * ClampRange is the last step of both ZoomRange and PanRange, keeping any view inside the whole
 * range and at least kMinRangeSpan long.
 */
#include "core/readings_range.h"

#include <algorithm>
#include <cmath>
#include <numeric>

TimeOrder TimeOrderOf(const Readings& r) {
    TimeOrder o;
    // Readings that lack a time for each entry get an empty order.
    if (r.time.size() != r.size()) return o;
    o.index.resize(r.size());
    std::iota(o.index.begin(), o.index.end(), 0u);
    // a logger writes in time order: sorted already, most often
    if (!std::is_sorted(r.time.begin(), r.time.end()))
        std::stable_sort(o.index.begin(), o.index.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return r.time[a] < r.time[b]; });
    o.time.reserve(r.size());
    for (const std::uint32_t i : o.index) o.time.push_back(r.time[i]);
    return o;
}

std::optional<TimeRange> WholeRange(const Readings& r) {
    if (r.time.empty() || r.time.size() != r.size()) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(r.time.begin(), r.time.end());
    return TimeRange{*lo, *hi};
}

std::pair<std::size_t, std::size_t> SpanIn(const std::vector<std::int64_t>& ascending,
                                           TimeRange range) {
    const auto first = std::lower_bound(ascending.begin(), ascending.end(), range.from);
    // The search starts at first, and since upper_bound is used a time equal to range.to is still
    // inside.
    const auto last = std::upper_bound(first, ascending.end(), range.to);
    return {static_cast<std::size_t>(first - ascending.begin()),
            static_cast<std::size_t>(last - ascending.begin())};
}

Readings ReadingsInRange(const Readings& r, TimeRange range) {
    Readings out = r;
    if (r.time.size() != r.size()) return out;
    std::vector<bool> keep(r.size());
    for (std::size_t i = 0; i < r.size(); ++i)
        keep[i] = r.time[i] >= range.from && r.time[i] <= range.to;
    out.Keep(keep);
    return out;
}

std::vector<TimePoint> ThinMinMax(const std::vector<std::int64_t>& ascending,
                                  const std::vector<float>& values, TimeRange range, int buckets) {
    std::vector<TimePoint> out;
    if (buckets < 1 || range.to < range.from || values.size() != ascending.size()) return out;
    const auto [first, last] = SpanIn(ascending, range);
    if (first == last) return out;
    const auto n = static_cast<std::int64_t>(buckets);
    // whole seconds per bucket, rounded up, so the last time lands in the last bucket
    const std::int64_t width = std::max<std::int64_t>(1, (range.Span() + n) / n);
    out.reserve(std::min<std::size_t>(last - first, 2 * static_cast<std::size_t>(buckets)));
    std::size_t i = first;
    while (i < last) {
        // The bucket is taken from each point, so a stretch with no points adds nothing to the
        // output.
        const std::int64_t bucket = (ascending[i] - range.from) / width;
        const std::int64_t end = range.from + (bucket + 1) * width;
        std::size_t lo = i, hi = i;
        for (++i; i < last && ascending[i] < end; ++i) {
            if (values[i] < values[lo]) lo = i;
            if (values[i] > values[hi]) hi = i;
        }
        // Indices rise with time, so ordering the two by index keeps the line in time order.
        const std::size_t a = std::min(lo, hi), b = std::max(lo, hi);
        out.push_back({ascending[a], values[a]});
        if (b != a) out.push_back({ascending[b], values[b]});
    }
    return out;
}

TimeRange ClampRange(TimeRange r, TimeRange whole) {
    const std::int64_t wholeSpan = whole.Span();
    // With whole 0..10000, the range 9800..9900 widens to 600 s and then moves back to
    // 9400..10000.
    std::int64_t span = std::clamp(r.Span(), std::min(kMinRangeSpan, wholeSpan), wholeSpan);
    std::int64_t from = std::clamp(r.from, whole.from, whole.to - span);
    return {from, from + span};
}

TimeRange ZoomRange(TimeRange shown, TimeRange whole, double factor, std::int64_t about) {
    // A factor of zero or less, NaN or infinity leaves the view as it is, apart from clamping.
    if (!(factor > 0.0) || !std::isfinite(factor)) return ClampRange(shown, whole);
    about = std::clamp(about, shown.from, shown.to);
    const auto scaled = [factor](std::int64_t d) {
        return static_cast<std::int64_t>(std::llround(static_cast<double>(d) * factor));
    };
    // Both sides around about are scaled, so shown 0..1000 about 250 at factor 0.5 gives 125..625.
    TimeRange r{about - scaled(about - shown.from), about + scaled(shown.to - about)};
    // keeps its span when cut at one end of whole
    const std::int64_t span = std::max(r.Span(), std::min(kMinRangeSpan, whole.Span()));
    // A view narrowed below the minimum is recentred on about: 450..550 becomes 200..800.
    if (r.Span() < span) {
        const std::int64_t mid = about - span / 2;
        r = {mid, mid + span};
    }
    return ClampRange(r, whole);
}

TimeRange PanRange(TimeRange shown, TimeRange whole, double share) {
    if (!std::isfinite(share)) return ClampRange(shown, whole);
    const auto step =
        static_cast<std::int64_t>(std::llround(static_cast<double>(shown.Span()) * share));
    return ClampRange({shown.from + step, shown.to + step}, whole);
}
