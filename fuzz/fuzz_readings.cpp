// The readings reader with any bytes as a file (a log or, after a weather header, a weather
// file) at any pressure the program takes, with or without an import layout chosen by the
// input's first bytes, then the statistics of what it read: no crash, no value outside the
// State sheet's limits, nothing that is not a finite number. The import dialog's first guess
// and the layout's text form are checked on the same input.
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "core/air_state.h"
#include "core/psy_property.h"
#include "core/reading_import.h"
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

// The layout of bytes d[0..6]: separator, decimal mark, date order and units, the lines before
// the readings, and the columns (0..4, or -1), some of them unusable on purpose.
ReadingImport LayoutOf(const std::uint8_t* d) {
    ReadingImport r;
    constexpr char kSeparators[] = {',', ';', '\t', ' '};
    r.separator = kSeparators[d[0] & 3];
    r.decimal = (d[0] & 4) != 0 ? ',' : '.';
    r.dateOrder = static_cast<DateOrder>((d[0] >> 3) % 3);
    r.tdbUnit = (d[0] & 0x20) != 0 ? TemperatureUnit::F : TemperatureUnit::C;
    r.humidityUnit = static_cast<HumidityUnit>(d[1] % kHumidityUnits);
    r.headerLines = d[2] % 4;
    const auto column = [](std::uint8_t b) { return static_cast<int>(b % 6) - 1; };
    r.time = column(d[3]);
    r.clock = column(d[4]);
    r.tdb = column(d[5]);
    r.humidity = column(d[6]);
    return r;
}

// The import dialog's helpers on the first lines of the text.
void CheckDialogHelpers(const std::string& text, float patm) {
    std::istringstream in(text);
    const std::vector<std::string> lines = FirstLines(in, 30, 4096);
    FUZZ_CHECK(lines.size() <= 30);
    for (const std::string& l : lines) FUZZ_CHECK(l.size() <= 4096);
    (void)NeedsDescription(lines, patm);
    const ReadingImport guess = ProposeImport(lines);
    FUZZ_CHECK(guess.headerLines >= 0 && guess.headerLines <= kMaxHeaderLines);
    if (ImportFault(guess).empty()) {
        const auto back = ParseImportText(ImportText(guess));
        FUZZ_CHECK(back && *back == guess);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // First byte: the pressure and whether a weather header comes first; second: leaf offset.
    const float patm = 40.0f + static_cast<float>(data[0] & 0x7F) * 2.0f;
    const bool weather = (data[0] & 0x80) != 0;
    const float offset = static_cast<float>(static_cast<int>(data[1]) - 128) / 10.0f;
    // A third byte with its high bit set (no ASCII text) and seven more: a layout.
    std::optional<ReadingImport> layout;
    std::size_t from = 2;
    if (size >= 10 && (data[2] & 0x80) != 0) {
        layout = LayoutOf(data + 3);
        from = 10;
    }
    std::string text = weather ? kWeatherHeader : "";
    text.append(reinterpret_cast<const char*>(data + from), size - from);
    if (layout) {
        const auto back = ParseImportText(ImportText(*layout));
        FUZZ_CHECK(ImportFault(*layout).empty() == back.has_value());
        if (back) FUZZ_CHECK(*back == *layout);
    } else if (!weather) {
        CheckDialogHelpers(text, patm);
    }
    std::istringstream in(text);
    const Result<ReadingsImport> r = ReadReadings(in, patm, layout ? &*layout : nullptr);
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
    for (const SkippedRow& row : im.firstSkipped)
        FUZZ_CHECK(row.column >= 0 && row.column <= kMaxImportColumns + 1);
    CheckReadings(im.readings);
    CheckStatistics(im.readings, offset);
    return 0;
}
