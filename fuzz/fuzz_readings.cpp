// The readings reader with any bytes as a file (a log or, after a weather header, a weather
// file) at any pressure the program takes, then the statistics of what it read: no crash, no
// value outside the State sheet's limits, nothing that is not a finite number.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/air_state.h"
#include "core/psy_property.h"
#include "core/readings_reader.h"
#include "core/readings_stats.h"
#include "fuzz_check.h"

namespace {

constexpr char kWeatherHeader[] =
    "LOCATION,X\nDESIGN CONDITIONS\nTYPICAL/EXTREME PERIODS\nGROUND TEMPERATURES\n"
    "HOLIDAYS/DAYLIGHT SAVINGS\nCOMMENTS 1\nCOMMENTS 2\nDATA PERIODS,1,2,Data\n";

void CheckReadings(const Readings& r) {
    FUZZ_CHECK(r.pw.size() == r.size() && r.ah.size() == r.size());
    FUZZ_CHECK(r.time.empty() || r.time.size() == r.size());
    FUZZ_CHECK(r.hours.empty() || r.hours.size() == r.size());
    for (std::size_t i = 1; i < r.time.size() && r.source == ReadingsSource::Log; ++i)
        for (std::size_t j = 0; j < i && i < 64; ++j) FUZZ_CHECK(r.time[i] != r.time[j]);
    for (const float h : r.hours) FUZZ_CHECK(std::isfinite(h) && h >= 0.0f);
    FUZZ_CHECK(std::isfinite(r.hoursPerReading) && r.hoursPerReading >= 0.0);
    if (r.stationPressure)
        FUZZ_CHECK(*r.stationPressure > kPatmLow && *r.stationPressure <= kPatmHigh);
    for (std::size_t i = 0; i < r.size(); ++i) {
        FUZZ_CHECK(r.tdb[i] >= kTdbLow && r.tdb[i] <= kTdbHigh);
        FUZZ_CHECK(r.pw[i] >= 0.0f && r.pw[i] <= PsyProperty(Pws_T, r.tdb[i]));
        FUZZ_CHECK(r.tdp[i] <= r.tdb[i] && r.twb[i] <= r.tdb[i]);
        FUZZ_CHECK(r.rh[i] >= 0.0f && r.rh[i] <= 100.0f);
        FUZZ_CHECK(std::isfinite(r.ah[i]) && r.ah[i] >= 0.0f);
    }
}

void CheckStatistics(const Readings& r, float offset) {
    const ReadingsSummary s = Summarise(r, offset);
    for (const MinMeanMax& m : s.values) {
        FUZZ_CHECK(std::isfinite(m.min) && std::isfinite(m.mean) && std::isfinite(m.max));
        FUZZ_CHECK(m.min <= m.max);
    }
    ZoneLimits z;
    z[ZoneProperty::Tdb] = {10.0f, 30.0f};
    z[ZoneProperty::VPD] = {0.4f, 1.6f};
    z.leafOffset = offset;
    const ZoneCounts c = CountZone(r, z);
    FUZZ_CHECK(c.inside >= 0.0 && c.inside <= r.TotalAmount() * (1.0 + 1e-9));
    if (r.source == ReadingsSource::Weather)
        for (const DesignValue& d : DesignValues(r))
            FUZZ_CHECK(std::isfinite(d.tdb) && std::isfinite(d.meanCoincidentTwb));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // First byte: the pressure and whether a weather header comes first; second: leaf offset.
    const float patm = 40.0f + static_cast<float>(data[0] & 0x7F) * 2.0f;
    const bool weather = (data[0] & 0x80) != 0;
    const float offset = static_cast<float>(static_cast<int>(data[1]) - 128) / 10.0f;
    std::string text = weather ? kWeatherHeader : "";
    text.append(reinterpret_cast<const char*>(data + 2), size - 2);
    std::istringstream in(text);
    const Result<ReadingsImport> r = ReadReadings(in, patm);
    if (!r.ok()) {
        FUZZ_CHECK(!r.error().empty());
        return 0;
    }
    const ReadingsImport& im = r.value();
    FUZZ_CHECK(!im.readings.empty());
    FUZZ_CHECK(im.firstSkipped.size() <= kMaxListedSkips);
    FUZZ_CHECK(im.skipped >= static_cast<std::int64_t>(im.firstSkipped.size()));
    for (std::size_t i = 1; i < im.firstSkipped.size(); ++i)
        FUZZ_CHECK(im.firstSkipped[i].line > im.firstSkipped[i - 1].line);
    CheckReadings(im.readings);
    CheckStatistics(im.readings, offset);
    return 0;
}
