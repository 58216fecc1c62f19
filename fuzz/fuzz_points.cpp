// The reader of points documents takes any bytes: it refuses with a message or gives a document
// whose every state is a number, whose zones have finite outlines, and which survives writing and
// reading again unchanged.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/points_json.h"
#include "core/property_info.h"
#include "fuzz_check.h"

namespace {

bool Finite(const AirState& s) {
    for (float AirState::*f : kStateMembers)
        if (!std::isfinite(s.*f)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<PointsDocument> r = ReadPointsJson(text);
    FUZZ_CHECK(r.ok() == r.error().empty());
    if (!r.ok()) return 0;
    for (const DocPoint& p : r.value().points) FUZZ_CHECK(Finite(p.state));
    for (const DocProcess& p : r.value().processes)
        FUZZ_CHECK(std::isfinite(p.loads.total) && std::isfinite(p.loads.sensible) &&
                   std::isfinite(p.loads.water));
    for (const DesignZone& z : r.value().zones) {
        FUZZ_CHECK(CheckDesignZone(z).empty());
        for (const ZonePolygon& polygon :
             ZoneOutline(z.limits, r.value().patm, kTdbLow, kTdbHigh, 1.0f))
            for (const PlanePoint& p : polygon)
                FUZZ_CHECK(std::isfinite(p.tdb) && std::isfinite(p.w) && p.w >= 0.0);
    }
    const std::string written = WritePointsJson(r.value());
    const Result<PointsDocument> again = ReadPointsJson(written);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(WritePointsJson(again.value()) == written);
    return 0;
}
