// Text typed into a field of the State sheet: through the parser into one state
// operation, from a random valid state. A rejected value must change nothing; an
// accepted one must leave a state every sheet and the chart can show.
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "core/air_state.h"
#include "core/number_parse.h"
#include "core/pressure_units.h"
#include "core/property_info.h"
#include "fuzz_check.h"

namespace {

// Slack for rounding in the derived fields.
constexpr float kRHSlack = 1e-3f;
constexpr float kTempSlack = 1e-3f;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// [+-]digits[.digits][(e|E)[+-]digits], at least one mantissa digit.
bool MatchesGrammar(const std::string& t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const std::size_t from = i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        if (i == from) return false;
    }
    return i == t.size();
}

// The parser against the C library: same language, same value, never infinity.
std::optional<float> ParseChecked(const std::string& text) {
    const std::optional<float> parsed = ParseFloat(text);
    if (!MatchesGrammar(text)) {
        FUZZ_CHECK(!parsed.has_value());
        return parsed;
    }
    const float reference = std::strtof(text.c_str(), nullptr);
    if (std::isinf(reference)) {
        FUZZ_CHECK(!parsed.has_value());
        return parsed;
    }
    FUZZ_CHECK(parsed.has_value());
    FUZZ_CHECK(std::isfinite(*parsed));
    // Below the normal range a flush to zero is fine too.
    if (std::fabs(reference) < FLT_MIN) {
        FUZZ_CHECK(*parsed == reference || *parsed == 0.0f);
    } else {
        FUZZ_CHECK(*parsed == reference);
    }
    return parsed;
}

bool SameBits(const AirState& a, const AirState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckSound(const AirState& s) {
    for (float AirState::*f : kStateMembers) FUZZ_CHECK(std::isfinite(s.*f));
    FUZZ_CHECK(s.RH >= -kRHSlack && s.RH <= 100.0f + kRHSlack);
    FUZZ_CHECK(s.Tdp <= s.Tdb + kTempSlack);
    FUZZ_CHECK(s.Twb <= s.Tdb + kTempSlack);
    FUZZ_CHECK(s.Tdb >= -40.0f && s.Tdb <= 70.0f);
}

// The limits the operation tests, as the entry hints show them (none for Hfg and Pws).
void ExpectedLimits(const AirState& s, Property p, float& low, float& high) {
    const std::optional<PropertyLimits> l = LimitsOf(s, p);
    low = l ? l->low : -INFINITY;
    high = l ? l->high : INFINITY;
}

AirState RandomState(FuzzedDataProvider& in) {
    AirState s = StartState();
    if (in.ConsumeBool()) {
        const float patm = in.ConsumeFloatingPointInRange(kPatmLow, kPatmHigh);
        FUZZ_CHECK((SetPatm(s, patm) == Outcome::Accepted) == (patm > kPatmLow));
        CheckSound(s);
    }
    const float tdb = in.ConsumeFloatingPointInRange(-40.0f, 70.0f);
    const float rh = in.ConsumeFloatingPointInRange(0.0f, 100.0f);
    FUZZ_CHECK(SetTdb(s, tdb) == Outcome::Accepted);
    CheckSound(s);
    FUZZ_CHECK(SetRH(s, rh) == Outcome::Accepted);
    CheckSound(s);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    AirState s = RandomState(in);
    // A few fields left one after the other, each from the state the last one left.
    for (int step = 0; step < 4 && in.remaining_bytes() > 0; ++step) {
        const int which = in.ConsumeIntegralInRange(0, kPropertyCount);
        const std::string text = in.ConsumeRandomLengthString(40);
        if (which == kPropertyCount) {  // "OK" of the pressure dialog
            const PressureCheck c = CheckAppliedPressure(text);
            if (!c.accepted()) continue;
            const AirState before = s;
            FUZZ_CHECK(SetPatm(s, c.value) == Outcome::Accepted);
            CheckSound(s);
            FUZZ_CHECK(s.Tdb == before.Tdb && s.RH == before.RH && s.Patm == c.value);
            continue;
        }
        const auto p = static_cast<Property>(which);
        (void)ParseInteger(text);
        const std::optional<float> v = ParseChecked(text);
        if (!v) continue;

        float low = 0.0f, high = 0.0f;
        ExpectedLimits(s, p, low, high);
        const AirState before = s;
        const Outcome r = SetProperty(s, p, *v);
        FUZZ_CHECK(LimitMessage(p, r).empty() == (r == Outcome::Accepted));
        if (r != Outcome::Accepted) {
            FUZZ_CHECK(SameBits(before, s));
            FUZZ_CHECK(r == Outcome::TooHigh ? *v > high : *v < low && *v <= high);
            continue;
        }
        FUZZ_CHECK(*v >= low && *v <= high);
        CheckSound(s);
        FUZZ_CHECK(s.Patm == before.Patm);
        if (p != Property::Tdb) FUZZ_CHECK(s.Tdb == before.Tdb);
        if (p == Property::Hfg || p == Property::Pws) {
            FUZZ_CHECK(SameBits(before, s));
        } else if (p == Property::RH) {
            FUZZ_CHECK(s.RH == (*v == 0.0f ? 0.001f : *v));
        } else if (p != Property::DOS) {  // DOS is recomputed from the vapour pressure
            FUZZ_CHECK(ShownValue(s, p) == *v);
        }
    }
    return 0;
}
