#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/readings_range.h"

namespace {

// n readings one minute apart from t0, Tdb following values (RH 50 %).
Readings Minutes(std::int64_t t0, const std::vector<float>& tdb) {
    Readings r;
    for (std::size_t i = 0; i < tdb.size(); ++i) {
        EXPECT_EQ(r.Add(tdb[i], ReadingHumidity::RH, 50.0f), Outcome::Accepted);
        r.time.push_back(t0 + 60 * static_cast<std::int64_t>(i));
    }
    r.hoursPerReading = 1.0 / 60.0;
    return r;
}

TEST(ReadingsRange, TimeOrderSortsAndKeepsIndices) {
    Readings r = Minutes(0, {1, 2, 3, 4});
    r.time = {180, 0, 120, 60};
    const TimeOrder o = TimeOrderOf(r);
    EXPECT_EQ(o.time, (std::vector<std::int64_t>{0, 60, 120, 180}));
    EXPECT_EQ(o.index, (std::vector<std::uint32_t>{1, 3, 2, 0}));
    EXPECT_EQ(WholeRange(r), (TimeRange{0, 180}));
    r.time.clear();
    EXPECT_TRUE(TimeOrderOf(r).time.empty());
    EXPECT_FALSE(WholeRange(r));
}

TEST(ReadingsRange, RangeKeepsBothEndsAndTheOrder) {
    Readings r = Minutes(1000, {10, 11, 12, 13, 14, 15});
    std::swap(r.time[1], r.time[4]);  // file order is not time order
    const struct {
        TimeRange range;
        std::vector<float> tdb;
    } cases[] = {
        {{1000, 1300}, {10, 11, 12, 13, 14, 15}},
        {{1060, 1180}, {12, 13, 14}},  // ends included; reading 1 now lies at 1240
        {{1001, 1059}, {}},
        {{1240, 1240}, {11}},
        {{0, 999}, {}},
    };
    for (const auto& c : cases) {
        const Readings in = ReadingsInRange(r, c.range);
        EXPECT_EQ(in.tdb, c.tdb) << c.range.from << ".." << c.range.to;
        EXPECT_EQ(in.time.size(), in.size());
        EXPECT_EQ(in.rh.size(), in.size());
    }
    const TimeOrder o = TimeOrderOf(r);
    EXPECT_EQ(SpanIn(o.time, {1060, 1180}), (std::pair<std::size_t, std::size_t>{1, 4}));
    EXPECT_EQ(SpanIn(o.time, {2000, 3000}), (std::pair<std::size_t, std::size_t>{6, 6}));
}

TEST(ReadingsRange, ThinningKeepsTheLowestAndHighestOfEachBucket) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-10.0f, 40.0f);
    std::vector<std::int64_t> time;
    std::vector<float> v;
    for (int i = 0; i < 10000; ++i) {
        time.push_back(i * 60);
        v.push_back(value(random));
    }
    const TimeRange range{60 * 1234, 60 * 8765};
    const int buckets = 97;
    const std::vector<TimePoint> thin = ThinMinMax(time, v, range, buckets);
    ASSERT_LE(thin.size(), 2u * buckets);
    EXPECT_TRUE(
        std::is_sorted(thin.begin(), thin.end(),
                       [](const TimePoint& a, const TimePoint& b) { return a.time < b.time; }));
    // Each bucket's extremes, worked out apart from the thinning: every one is among the points.
    const std::int64_t width = (range.Span() + buckets) / buckets;
    std::vector<float> lo(buckets, 1e9f), hi(buckets, -1e9f);
    for (std::size_t i = 0; i < time.size(); ++i) {
        if (time[i] < range.from || time[i] > range.to) continue;
        const auto b = static_cast<std::size_t>((time[i] - range.from) / width);
        lo[b] = std::min(lo[b], v[i]);
        hi[b] = std::max(hi[b], v[i]);
    }
    for (int b = 0; b < buckets; ++b) {
        const auto inBucket = [&](float want) {
            return std::any_of(thin.begin(), thin.end(), [&](const TimePoint& p) {
                return (p.time - range.from) / width == b && p.value == want;
            });
        };
        EXPECT_TRUE(inBucket(lo[static_cast<std::size_t>(b)])) << b;
        EXPECT_TRUE(inBucket(hi[static_cast<std::size_t>(b)])) << b;
    }
    EXPECT_GE(thin.front().time, range.from);
    EXPECT_LE(thin.back().time, range.to);
}

TEST(ReadingsRange, ThinningOfFewReadingsKeepsThemAll) {
    const std::vector<std::int64_t> time{0, 10, 20};
    const std::vector<float> v{3, 1, 2};
    EXPECT_EQ(ThinMinMax(time, v, {0, 20}, 1000),
              (std::vector<TimePoint>{{0, 3}, {10, 1}, {20, 2}}));
    // one bucket: the lowest, then the highest, in time order
    EXPECT_EQ(ThinMinMax(time, v, {0, 20}, 1), (std::vector<TimePoint>{{0, 3}, {10, 1}}));
    EXPECT_TRUE(ThinMinMax(time, v, {0, 20}, 0).empty());
    EXPECT_TRUE(ThinMinMax(time, v, {30, 20}, 5).empty());
    EXPECT_TRUE(ThinMinMax(time, {1.0f}, {0, 20}, 5).empty());  // sizes differ
}

TEST(ReadingsRange, ZoomAndPanStayInsideTheWhole) {
    const TimeRange whole{0, 86400};
    // zoom in about the middle, then out past the whole
    EXPECT_EQ(ZoomRange(whole, whole, 0.5, 43200), (TimeRange{21600, 64800}));
    EXPECT_EQ(ZoomRange({21600, 64800}, whole, 4.0, 43200), whole);
    // about the left end: the end stays
    EXPECT_EQ(ZoomRange(whole, whole, 0.5, 0), (TimeRange{0, 43200}));
    // never narrower than the least span
    EXPECT_EQ(ZoomRange({1000, 2000}, whole, 0.01, 1500).Span(), kMinRangeSpan);
    // a whole shorter than the least span is shown whole
    EXPECT_EQ(ZoomRange({0, 100}, {0, 100}, 0.1, 50), (TimeRange{0, 100}));
    // pan by a quarter, stopping at the ends with the span kept
    EXPECT_EQ(PanRange({21600, 64800}, whole, 0.25), (TimeRange{32400, 75600}));
    EXPECT_EQ(PanRange({21600, 64800}, whole, 1.0), (TimeRange{43200, 86400}));
    EXPECT_EQ(PanRange({21600, 64800}, whole, -1.0), (TimeRange{0, 43200}));
    EXPECT_EQ(PanRange(whole, whole, NAN), whole);
    EXPECT_EQ(ZoomRange(whole, whole, INFINITY, 0), whole);
}

}  // namespace
