#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/air_processes.h"
#include "core/air_state.h"
#include "core/number_format.h"
#include "core/property_info.h"
#include "core/psy_property.h"
#include "core/readings.h"
#include "core/readings_reader.h"
#include "core/readings_stats.h"

namespace {

double RoundTo(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

bool SameState(const AirState& a, const AirState& b) {
    return std::memcmp(&a, &b, sizeof(AirState)) == 0;
}

std::vector<float> Fields(const AirState& s) {
    std::vector<float> v;
    for (float AirState::*f : kStateMembers) v.push_back(s.*f);
    return v;
}

PropertyLimits Limits(const AirState& s, Property p) {
    const std::optional<PropertyLimits> l = LimitsOf(s, p);
    EXPECT_TRUE(l.has_value());
    return l.value_or(PropertyLimits{0.0f, 0.0f});
}

// Within a limit to float rounding, which the closed-form inversions amplify where Patm - Pws
// is small (at the lowest pressure and the highest temperature).
bool AtMost(double v, double limit) {
    return v <= limit + 1e-3 * std::max(1.0, std::fabs(limit));
}

void ExpectSound(const AirState& s) {
    for (float f : Fields(s)) ASSERT_TRUE(std::isfinite(f));
    EXPECT_GE(s.RH, 0.0f);
    EXPECT_PRED2(AtMost, s.RH, 100.0);
    EXPECT_GE(s.AH, 0.0f);
    EXPECT_GE(s.Pw, 0.0f);
    EXPECT_GE(s.DOS, 0.0f);
    EXPECT_PRED2(AtMost, s.DOS, 1.0);
    EXPECT_LE(s.Twb, s.Tdb);
    EXPECT_LE(s.Tdp, s.Twb);
    EXPECT_EQ(s.Pws, PsyProperty(Pws_T, s.Tdb));
    EXPECT_EQ(s.Hfg, PsyProperty(Hfg_T, s.Tdb));
    // the fields that can be entered lie within their own limits
    EXPECT_GE(s.Tdp, Limits(s, Property::Tdp).low);
    EXPECT_GE(s.Twb, Limits(s, Property::Twb).low);
    EXPECT_PRED2(AtMost, s.AH, Limits(s, Property::AH).high);
    EXPECT_PRED2(AtMost, Limits(s, Property::H).low, s.H);
    EXPECT_PRED2(AtMost, s.H, Limits(s, Property::H).high);
    EXPECT_PRED2(AtMost, Limits(s, Property::SV).low, s.SV);
    EXPECT_PRED2(AtMost, s.SV, Limits(s, Property::SV).high);
    EXPECT_PRED2(AtMost, s.Pw, s.Pws);
}

AirState StateAt(float patm, float tdb) {
    AirState s = StartState();
    EXPECT_EQ(SetPatm(s, patm), Outcome::Accepted);
    EXPECT_EQ(SetTdb(s, tdb), Outcome::Accepted);
    return s;
}

struct InputCase {
    Property property;
    const char* name;  // as the rejection texts spell it
};

const InputCase kInputs[] = {
    {Property::Tdb, "Tdb"}, {Property::RH, "RH"},   {Property::Twb, "Twb"},
    {Property::Tdp, "Tdp"}, {Property::AH, "AH"},   {Property::H, "H"},
    {Property::SV, "SV"},   {Property::DOS, "dos"}, {Property::Pw, "Pw"},
};

float LowestPressure() {
    return std::nextafter(kPatmLow, kPatmHigh);
}

std::vector<float> SweepTemperatures() {
    std::vector<float> t;
    for (int i = -40; i <= 70; i += 5) t.push_back(static_cast<float>(i));
    for (float extra : {-0.01f, 0.01f, 9.99f, 10.01f}) t.push_back(extra);
    return t;
}

// Every input property across its limits, at every temperature and at three pressures.
class DomainSweep : public testing::TestWithParam<std::tuple<float, float>> {};

TEST_P(DomainSweep, EveryInputWithinItsLimitsGivesASoundState) {
    const auto [patm, tdb] = GetParam();
    const AirState base = StateAt(patm, tdb);
    ExpectSound(base);
    for (const InputCase& in : kInputs) {
        const PropertyLimits r = Limits(base, in.property);
        for (double f : {0.0, 0.001, 0.1, 0.25, 0.5, 0.75, 0.9, 0.999, 1.0}) {
            float v = static_cast<float>(r.low + (static_cast<double>(r.high) - r.low) * f);
            v = std::clamp(v, r.low, r.high);
            SCOPED_TRACE(testing::Message() << in.name << " = " << v);
            AirState s = base;
            ASSERT_EQ(SetProperty(s, in.property, v), Outcome::Accepted);
            ExpectSound(s);
            EXPECT_EQ(s.Patm, base.Patm);
            if (in.property != Property::Tdb) {
                EXPECT_EQ(s.Tdb, base.Tdb);
            }
            if (in.property == Property::DOS) {
                // recomputed through a 32-bit Pw: the error grows as Patm nears Pws
                const double conditioning = s.Patm / (static_cast<double>(s.Patm) - s.Pws);
                EXPECT_NEAR(s.DOS * 100.0f, v, 0.02 + 100 * 1.2e-7 * conditioning);
            } else if (in.property == Property::RH && v == 0.0f) {
                EXPECT_EQ(s.RH, 0.001f);
            } else {
                EXPECT_EQ(ShownValue(s, in.property), v);
            }
        }
    }
}

TEST_P(DomainSweep, TheNextValueBeyondALimitIsRejectedAndChangesNothing) {
    const auto [patm, tdb] = GetParam();
    const AirState base = StateAt(patm, tdb);
    const float inf = std::numeric_limits<float>::infinity();
    for (const InputCase& in : kInputs) {
        SCOPED_TRACE(in.name);
        const PropertyLimits r = Limits(base, in.property);
        AirState s = base;
        EXPECT_EQ(SetProperty(s, in.property, std::nextafter(r.high, inf)), Outcome::TooHigh);
        EXPECT_EQ(SetProperty(s, in.property, std::nextafter(r.low, -inf)), Outcome::TooLow);
        EXPECT_EQ(SetProperty(s, in.property, std::nanf("")), Outcome::TooHigh);
        EXPECT_TRUE(SameState(s, base));
        EXPECT_EQ(LimitMessage(in.property, Outcome::TooHigh),
                  std::string(in.name) + " is too high. Please reinput!!");
        EXPECT_EQ(LimitMessage(in.property, Outcome::TooLow),
                  std::string(in.name) + " is too low. Please reinput!!");
        EXPECT_EQ(LimitMessage(in.property, Outcome::Accepted), "");
    }
}

INSTANTIATE_TEST_SUITE_P(AllTemperatures, DomainSweep,
                         testing::Combine(testing::Values(LowestPressure(), 101.325f, kPatmHigh),
                                          testing::ValuesIn(SweepTemperatures())));

TEST(AirStateTest, StartStateToDisplayedDigits) {
    const AirState s = StartState();
    EXPECT_EQ(s.Patm, 101.325f);
    EXPECT_EQ(s.Tdb, 20.0f);
    EXPECT_EQ(s.RH, 50.0f);
    EXPECT_DOUBLE_EQ(RoundTo(s.Pws, 4), 2.3388);
    EXPECT_DOUBLE_EQ(RoundTo(s.Pw, 4), 1.1694);
    EXPECT_DOUBLE_EQ(RoundTo(s.AH, 7), 0.0072621);
    EXPECT_DOUBLE_EQ(RoundTo(s.Tdp, 3), 9.147);
    EXPECT_DOUBLE_EQ(RoundTo(s.SV, 4), 0.8402);
    EXPECT_DOUBLE_EQ(RoundTo(s.Twb, 3), 13.787);
    EXPECT_DOUBLE_EQ(RoundTo(s.Hfg, 1), 2452.6);
    EXPECT_DOUBLE_EQ(RoundTo(s.DOS, 5), 0.49416);
    EXPECT_DOUBLE_EQ(RoundTo(s.H, 3), 38.545);
}

TEST(AirStateTest, LimitsAtTheStartState) {
    const AirState s = StartState();
    const struct {
        Property p;
        float low, high;
        int decimals;
    } cases[] = {
        {Property::Tdb, -40, 70, 0},       {Property::RH, 0, 100, 0},
        {Property::DOS, 0, 100, 0},        {Property::Twb, 5.71f, 20, 2},
        {Property::Tdp, -36.71f, 20, 2},   {Property::AH, 0, 0.014696f, 6},
        {Property::H, 20.12f, 57.405f, 3}, {Property::SV, 0.8305f, 0.8501f, 4},
        {Property::Pw, 0, 2.3388f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(InfoOf(c.p).caption);
        const PropertyLimits l = Limits(s, c.p);
        EXPECT_DOUBLE_EQ(RoundTo(l.low, c.decimals), RoundTo(c.low, c.decimals));
        EXPECT_DOUBLE_EQ(RoundTo(l.high, c.decimals), RoundTo(c.high, c.decimals));
    }
    EXPECT_FALSE(LimitsOf(s, Property::Hfg).has_value());
    EXPECT_FALSE(LimitsOf(s, Property::Pws).has_value());
}

TEST(AirStateTest, DryBulbEndsKeepRH) {
    AirState s = StartState();
    EXPECT_EQ(SetTdb(s, 70.01f), Outcome::TooHigh);
    EXPECT_EQ(SetTdb(s, -40.01f), Outcome::TooLow);
    EXPECT_EQ(SetTdb(s, -40.0f), Outcome::Accepted);
    EXPECT_EQ(SetTdb(s, 70.0f), Outcome::Accepted);
    EXPECT_EQ(s.RH, 50.0f);
    EXPECT_DOUBLE_EQ(RoundTo(s.Pws, 3), 31.198);
    EXPECT_EQ(s.Pw, PsyProperty(Pw_RH, s.Pws, 50.0f));
    EXPECT_NEAR(s.Pw, s.Pws / 2, 1e-5);
}

TEST(AirStateTest, SaturationBySetRHAndBySetPatmDiffer) {
    AirState s = StartState();
    ASSERT_EQ(SetRH(s, 100.0f), Outcome::Accepted);
    EXPECT_EQ(s.Pw, s.Pws);
    EXPECT_EQ(s.Tdp, 20.0f);
    EXPECT_EQ(s.Twb, 20.0f);
    // completion has no special case for saturation: the dew-point equation gives 19.86
    ASSERT_EQ(SetPatm(s, 101.325f), Outcome::Accepted);
    EXPECT_DOUBLE_EQ(RoundTo(s.Tdp, 2), 19.86);
    EXPECT_EQ(s.Twb, 20.0f);
}

TEST(AirStateTest, SaturationByWetBulbAndByDewPoint) {
    AirState s = StartState();
    ASSERT_EQ(SetTwb(s, 20.0f), Outcome::Accepted);
    EXPECT_EQ(s.RH, 100.0f);
    EXPECT_DOUBLE_EQ(RoundTo(s.Tdp, 2), 19.86);
    EXPECT_EQ(s.Twb, 20.0f);
    s = StartState();
    ASSERT_EQ(SetTdp(s, 20.0f), Outcome::Accepted);
    EXPECT_EQ(s.RH, 100.0f);
    EXPECT_EQ(s.Twb, 20.0f);
}

TEST(AirStateTest, RHZeroIsStoredAsAThousandth) {
    AirState s = StartState();
    ASSERT_EQ(SetRH(s, 0.0f), Outcome::Accepted);
    EXPECT_EQ(s.RH, 0.001f);
    EXPECT_DOUBLE_EQ(RoundTo(s.RH, 2), 0.0);
}

TEST(AirStateTest, DegreeOfSaturationIsRecomputed) {
    AirState s = StartState();
    ASSERT_EQ(SetDOS(s, 50.0f), Outcome::Accepted);
    EXPECT_DOUBLE_EQ(RoundTo(s.DOS * 100.0f, 2), 50.0);
    EXPECT_GT(s.RH, 50.0f);
    EXPECT_LT(s.RH, 51.0f);
}

TEST(AirStateTest, WetBulbBelowTenDegreesGivesTheRHItCameFrom) {
    AirState s = StartState();
    ASSERT_EQ(SetTdb(s, 5.0f), Outcome::Accepted);
    ASSERT_EQ(SetTwb(s, 4.443f), Outcome::Accepted);
    EXPECT_DOUBLE_EQ(RoundTo(s.RH, 2), 90.0);
    ASSERT_EQ(SetTdb(s, -10.0f), Outcome::Accepted);
    ASSERT_EQ(SetRH(s, 60.0f), Outcome::Accepted);
    const float twb = s.Twb;
    ASSERT_EQ(SetTwb(s, twb), Outcome::Accepted);
    EXPECT_NEAR(s.RH, 60.0f, 0.01f);
}

TEST(AirStateTest, DewPointNeverAboveTheWetBulbFromTheHighTemperatureFit) {
    AirState s = StartState();
    ASSERT_EQ(SetTdb(s, 70.0f), Outcome::Accepted);
    ASSERT_EQ(SetTwb(s, 60.84f), Outcome::Accepted);
    EXPECT_EQ(s.Twb, 60.84f);
    EXPECT_LE(s.Tdp, s.Twb);
}

// Where the RH fit would put the fit's dew point over the typed wet bulb, the dew point is held at
// the wet bulb (the README's case: Tdb 69.99 / Twb 68.02, the plain fit 68.86).
TEST(AirStateTest, TypedWetBulbCapsTheDewPoint) {
    struct Case {
        float patm, tdb, twb;
        bool capped;
    };
    const Case cases[] = {{101.325f, 69.99f, 68.02f, true},
                          {101.325f, 70.0f, 60.84f, true},
                          {101.325f, 45.0f, 30.0f, false},
                          {101.325f, 20.0f, 15.0f, false},
                          {84.556f, 69.99f, 68.02f, true}};
    for (const Case& c : cases) {
        AirState s = StateAt(c.patm, c.tdb);
        ASSERT_EQ(SetTwb(s, c.twb), Outcome::Accepted);
        const float fit = DewPointAt(s.Tdb, s.Pws, s.Pw);
        EXPECT_EQ(s.Tdp, std::min(fit, s.Twb)) << c.tdb << " " << c.twb;
        EXPECT_EQ(fit > s.Twb, c.capped) << c.tdb << " " << c.twb << ": " << fit;
        if (c.patm == 101.325f && c.tdb == 69.99f) {
            EXPECT_EQ(RoundTo(s.Tdp, 2), 68.02);
            EXPECT_EQ(RoundTo(fit, 2), 68.86);
        }
    }
}

// The operations that drive the vapour pressure to 0, where the dew point has no value.
TEST(AirStateTest, DryAirHasTheDewPointOfTheDriestInput) {
    const AirState base = StartState();
    const std::tuple<Property, float> dry[] = {
        {Property::AH, 0.0f},
        {Property::Pw, 0.0f},
        {Property::DOS, 0.0f},
        {Property::H, Limits(base, Property::H).low},
        {Property::SV, Limits(base, Property::SV).low},
    };
    for (const auto& [p, v] : dry) {
        SCOPED_TRACE(static_cast<int>(p));
        AirState s = base;
        ASSERT_EQ(SetProperty(s, p, v), Outcome::Accepted);
        ExpectSound(s);
        EXPECT_LT(s.AH, 1e-9f);
        EXPECT_LT(s.RH, 1e-5f);
        EXPECT_EQ(s.Tdp, Limits(base, Property::Tdp).low);
        EXPECT_EQ(s.Twb, Limits(base, Property::Twb).low);
    }
}

// Dry air shows the dew point of the fit down to its lowest value, -36.707 degC, which is also the
// lower limit of Tdp at every dry bulb from 0 to 62 degC.
TEST(AirStateTest, DryAirShowsTheDewPointOfTheFit) {
    struct Case {
        float tdb, rh;
        double tdp;  // two decimals, as shown
    };
    const Case cases[] = {
        {20, 0.5f, -33.49},  {0, 1, -35.52},      {0, 10, -23.89},
        {0, 0.5f, -36.59},   {0, 0, -36.71},      {40, 0.01f, -36.71},
        {62, 0.01f, -36.71}, {70, 0.01f, -36.57}, {-10, 1, -53.40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Tdb " << c.tdb << " RH " << c.rh);
        AirState s = StartState();
        ASSERT_EQ(SetTdb(s, c.tdb), Outcome::Accepted);
        ASSERT_EQ(SetRH(s, c.rh), Outcome::Accepted);
        EXPECT_DOUBLE_EQ(RoundTo(s.Tdp, 2), c.tdp);
        ExpectSound(s);
        // the dew point shown can be typed back
        AirState t = s;
        EXPECT_EQ(SetTdp(t, s.Tdp), Outcome::Accepted);
    }
}

TEST(AirStateTest, RejectedValueChangesNoField) {
    AirState s = StartState();
    const AirState before = s;
    EXPECT_EQ(SetPw(s, 3.0f), Outcome::TooHigh);
    EXPECT_EQ(LimitMessage(Property::Pw, Outcome::TooHigh), "Pw is too high. Please reinput!!");
    EXPECT_TRUE(SameState(s, before));
}

TEST(AirStateTest, ShowOnlyPropertiesHaveNoOperation) {
    AirState s = StartState();
    const AirState before = s;
    EXPECT_EQ(SetProperty(s, Property::Hfg, 1.0f), Outcome::Accepted);
    EXPECT_EQ(SetProperty(s, Property::Pws, 1.0f), Outcome::Accepted);
    EXPECT_TRUE(SameState(s, before));
    EXPECT_EQ(LimitMessage(Property::Pws, Outcome::TooHigh), "");
}

TEST(AirStateTest, PressureChangeKeepsDryBulbAndRH) {
    AirState s = StartState();
    const AirState before = s;
    ASSERT_EQ(SetPatm(s, 89.874f), Outcome::Accepted);
    EXPECT_EQ(s.Patm, 89.874f);
    EXPECT_EQ(s.Tdb, before.Tdb);
    EXPECT_EQ(s.RH, before.RH);
    EXPECT_EQ(s.Pw, before.Pw);
    EXPECT_GT(s.AH, before.AH);
    EXPECT_GT(s.H, before.H);
    EXPECT_GT(s.SV, before.SV);
    ExpectSound(s);
}

TEST(AirStateTest, PressureOutsideItsRangeIsRejected) {
    AirState s = StartState();
    ASSERT_EQ(SetTdb(s, 70.0f), Outcome::Accepted);
    ASSERT_EQ(SetRH(s, 100.0f), Outcome::Accepted);
    const AirState before = s;
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(SetPatm(s, kPatmLow), Outcome::TooLow);
    EXPECT_EQ(SetPatm(s, std::nextafter(kPatmHigh, inf)), Outcome::TooHigh);
    for (float v : {0.0f, -101.325f, s.Pws, -inf}) EXPECT_EQ(SetPatm(s, v), Outcome::TooLow);
    for (float v : {inf, std::nanf("")}) EXPECT_EQ(SetPatm(s, v), Outcome::TooHigh);
    EXPECT_TRUE(SameState(s, before));
    EXPECT_EQ(LimitMessage("Patm", Outcome::TooLow), "Patm is too low. Please reinput!!");
    EXPECT_EQ(LimitMessage("Patm", Outcome::TooHigh), "Patm is too high. Please reinput!!");
    // the lowest pressure still holds saturated air at the top of the range
    ASSERT_EQ(SetPatm(s, LowestPressure()), Outcome::Accepted);
    ExpectSound(s);
    ASSERT_EQ(SetPatm(s, kPatmHigh), Outcome::Accepted);
    ExpectSound(s);
}

}  // namespace

namespace {

// ---- the wet bulb at a pressure ----

// The ASHRAE wet bulb's change from 101.325 kPa to 84.556, 70 and 50 kPa for air at a dry bulb
// and vapour pressure, from tests/core/wet_bulb_reference.py: the Handbook's equations written
// apart from the program and solved by Newton's method in Python (run once, printed here).
struct PressureShift {
    float tdb, pw;
    double shift[3];
};
constexpr float kAltitudes[3] = {84.556f, 70.0f, 50.0f};
const PressureShift kReferenceShifts[] = {
    {24.0f, 2.0896f, {-0.2188, -0.4312, -0.7649}},   // 24 degC, 70 %
    {35.0f, 1.1248f, {-0.9491, -1.9030, -3.4835}},   // 35 degC, 20 %
    {-20.0f, 0.0516f, {-0.1279, -0.2796, -0.5991}},  // over ice
    {5.0f, 0.3f, {-0.8658, -1.4171, -2.4083}},       // crosses 0 degC as it falls
    {45.0f, 3.0f, {-0.6220, -1.2170, -2.1370}},     {60.0f, 1.0f, {-1.5880, -3.1885, -5.8654}},
    {0.5f, 0.5f, {-0.1280, -0.2626, -0.4983}},      {-35.0f, 0.01f, {-0.0388, -0.0868, -0.1949}},
    {10.0f, 1.0f, {-0.1341, -0.2711, -0.5010}},     {69.0f, 20.0f, {-0.0982, -0.1859, -0.3106}},
    {30.0f, 0.05f, {-1.5278, -3.1573, -6.1251}},  // very dry
};

AirState TdbPwAt(float patm, float tdb, float pw) {
    AirState s = StartState();
    EXPECT_EQ(SetPatm(s, patm), Outcome::Accepted);
    EXPECT_EQ(SetTdb(s, tdb), Outcome::Accepted);
    EXPECT_EQ(SetPw(s, pw), Outcome::Accepted);
    return s;
}

TEST(WetBulbAtPressure, FallsWithThePressureAsTheReferenceDoes) {
    for (const PressureShift& c : kReferenceShifts) {
        const AirState sea = TdbPwAt(101.325f, c.tdb, c.pw);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message()
                         << c.tdb << " degC, " << c.pw << " kPa at " << kAltitudes[i] << " kPa");
            const AirState s = TdbPwAt(kAltitudes[i], c.tdb, c.pw);
            EXPECT_NEAR(static_cast<double>(s.Twb) - sea.Twb, c.shift[i], 0.01);
            EXPECT_NEAR(
                ashrae::WetBulb(c.tdb, c.pw, kAltitudes[i]) - ashrae::WetBulb(c.tdb, c.pw, 101.325),
                c.shift[i], 1e-4);
        }
    }
}

// Typing the shown wet bulb back at a pressure gives the RH the same round trip gives at
// 101.325 kPa (whose fits move it by a few tenths: 35 degC / 20 % -> 18.83 -> 20.25). The two
// decimals typed pin the RH to 0.05 % only where the wet bulb moves enough with the RH (warm air,
// the first cases); elsewhere the typing error of the altitude's text is carried to sea level too.
struct RoundTripCase {
    float tdb, rh;
};
const RoundTripCase kRoundTrips[] = {{24, 70},  {35, 20},  {20, 50},  {30, 10}, {45, 30},
                                     {60, 10},  {65, 95},  {12, 85},  {5, 50},  {0, 80},
                                     {-10, 60}, {-30, 90}, {-20, 50}, {69, 1}};
constexpr int kPinnedRoundTrips = 7;

// The state at tdb / rh and pressure patm whose wet bulb is typed back as its own plus error.
float TypedBackRH(float patm, const RoundTripCase& c, double typingError) {
    AirState s = StartState();
    EXPECT_EQ(SetPatm(s, patm), Outcome::Accepted);
    EXPECT_EQ(SetTdb(s, c.tdb), Outcome::Accepted);
    EXPECT_EQ(SetRH(s, c.rh), Outcome::Accepted);
    const float typed = static_cast<float>(s.Twb + typingError);
    EXPECT_EQ(SetTwb(s, typed), Outcome::Accepted);
    EXPECT_EQ(s.Twb, typed);
    return s.RH;
}

float ShownTwbAt(float patm, const RoundTripCase& c) {
    AirState s = StartState();
    EXPECT_EQ(SetPatm(s, patm), Outcome::Accepted);
    EXPECT_EQ(SetTdb(s, c.tdb), Outcome::Accepted);
    EXPECT_EQ(SetRH(s, c.rh), Outcome::Accepted);
    return s.Twb;
}

// the RH when the two decimals shown are typed back
float ShownTypedBackRH(float patm, const RoundTripCase& c) {
    const float twb = ShownTwbAt(patm, c);
    return TypedBackRH(patm, c, RoundTo(twb, 2) - twb);
}

TEST(WetBulbAtPressure, TypedBackGivesTheRoundTripOfSeaLevel) {
    EXPECT_FLOAT_EQ(static_cast<float>(RoundTo(ShownTwbAt(101.325f, {35, 20}), 2)), 18.83f);
    EXPECT_NEAR(ShownTypedBackRH(101.325f, {35, 20}), 20.25, 0.005);
    int i = 0;
    for (const RoundTripCase& c : kRoundTrips) {
        for (float patm : kAltitudes) {
            SCOPED_TRACE(testing::Message() << c.tdb << " degC, " << c.rh << " % at " << patm);
            const float twb = ShownTwbAt(patm, c);
            const double error = RoundTo(twb, 2) - twb;
            EXPECT_NEAR(TypedBackRH(patm, c, error), TypedBackRH(101.325f, c, error), 0.05);
            if (i < kPinnedRoundTrips) {
                EXPECT_NEAR(ShownTypedBackRH(patm, c), ShownTypedBackRH(101.325f, c), 0.05);
            }
        }
        ++i;
    }
}

// At 101.325 kPa the shift is not computed: the fit's digits, as the chain tests check bit for
// bit; at 101.32 kPa it is, and the wet bulb moves by a few thousandths at most.
TEST(WetBulbAtPressure, SeaLevelIsTheFitAndNearbyBarelyMoves) {
    for (const PressureShift& c : kReferenceShifts) {
        const AirState sea = TdbPwAt(101.325f, c.tdb, c.pw);
        const float pws = PsyProperty(Pws_T, c.tdb);
        EXPECT_EQ(sea.Twb, PsyProperty(Twb_Tdp, c.tdb, PsyProperty(Tdp_Pw, c.tdb, c.pw)));
        EXPECT_EQ(sea.Twb, DewPointAndWetBulb(c.tdb, pws, c.pw, 101.325f).Twb);
        const AirState near = TdbPwAt(101.32f, c.tdb, c.pw);
        EXPECT_NEAR(near.Twb, sea.Twb, 0.002) << c.tdb;
    }
}

// The wet bulb's limits and every operation at a pressure agree: each state's wet bulb lies in
// the limits, typing a limit is accepted, and the dew point never rises above the wet bulb.
TEST(WetBulbAtPressure, LimitsAndOperationsAgreeAtEachPressure) {
    for (float patm : {84.556f, 70.0f, 50.0f, 31.2f, 150.0f, 1000.0f}) {
        for (float tdb = -40.0f; tdb <= 70.0f; tdb += 2.5f) {
            AirState s = StateAt(patm, tdb);
            const PropertyLimits l = Limits(s, Property::Twb);
            for (float rh : {0.01f, 0.1f, 1.0f, 10.0f, 50.0f, 90.0f, 99.9f}) {
                SCOPED_TRACE(testing::Message() << patm << " kPa " << tdb << " degC " << rh);
                ASSERT_EQ(SetRH(s, rh), Outcome::Accepted);
                EXPECT_GE(s.Twb, l.low);
                EXPECT_LE(s.Twb, s.Tdb);
                EXPECT_LE(s.Tdp, s.Twb);
                EXPECT_EQ(s.Twb, WetBulbOf(s.Tdb, s.Pw, patm));
            }
            for (float v : {l.low, l.high, 0.5f * (l.low + l.high)}) {
                AirState t = s;
                ASSERT_EQ(SetTwb(t, v), Outcome::Accepted) << patm << " " << tdb << " " << v;
                EXPECT_LE(t.Tdp, t.Twb);
            }
        }
    }
}

}  // namespace

namespace {

// Readings statistics show the wet bulb at the readings' pressure.
TEST(WetBulbAtPressure, ReadingsStatisticsFollowThePressure) {
    for (float patm : {101.325f, 84.556f, 50.0f}) {
        Readings r;
        r.patm = patm;
        r.Add(35.0f, 1.1248f);
        r.Add(24.0f, 2.0896f);
        const ReadingsSummary sum = Summarise(r, 0.0f);
        const MinMeanMax& twb = sum.values[static_cast<std::size_t>(ReadingProperty::Twb)];
        EXPECT_EQ(twb.min,
                  std::min(WetBulbOf(35.0f, 1.1248f, patm), WetBulbOf(24.0f, 2.0896f, patm)));
        EXPECT_EQ(twb.max,
                  std::max(WetBulbOf(35.0f, 1.1248f, patm), WetBulbOf(24.0f, 2.0896f, patm)));
    }
}

}  // namespace

namespace {

// Evaporation follows the line of constant wet bulb at the pressure: the water enters at the
// entering wet bulb shown there, and the leaving air shows nearly the same wet bulb.
TEST(WetBulbAtPressure, EvaporationKeepsTheWetBulbOfThePressure) {
    for (float patm : {101.325f, 84.556f, 70.0f}) {
        AirState in = StartState();
        ASSERT_EQ(SetPatm(in, patm), Outcome::Accepted);
        ASSERT_EQ(SetTdb(in, 35.0f), Outcome::Accepted);
        ASSERT_EQ(SetRH(in, 20.0f), Outcome::Accepted);
        const Result<AirState> o = AdiabaticToTdb(in, 25.0f);
        ASSERT_TRUE(o.ok()) << patm;
        const AirState& out = o.value();
        const double hw = 4.186 * in.Twb;
        EXPECT_NEAR(out.H - in.H, (static_cast<double>(out.AH) - in.AH) * hw, 2e-3) << patm;
        EXPECT_NEAR(out.Twb, in.Twb, 0.15) << patm;
        // the air saturates near the wet bulb of the pressure, which the refusal names
        const Result<AirState> past = AdiabaticToTdb(in, 15.0f);
        ASSERT_FALSE(past.ok());
        const std::string said = "it saturates at ";
        const std::size_t at = past.error().find(said);
        ASSERT_NE(at, std::string::npos) << past.error();
        EXPECT_NEAR(std::stod(past.error().substr(at + said.size())), in.Twb, 0.15) << past.error();
    }
}

}  // namespace

namespace {

// A log's wet bulb is read as the wet bulb at the pressure it is read at: the State sheet shows
// the same wet bulb for the reading's air.
TEST(WetBulbAtPressure, ReadingsWetBulbColumnFollowsThePressure) {
    for (float patm : {101.325f, 84.556f, 50.0f}) {
        std::istringstream in("Tdb,Twb\n35,18.83\n24,19.99\n");
        const Result<ReadingsImport> r = ReadReadings(in, patm);
        ASSERT_TRUE(r.ok()) << r.error();
        const Readings& readings = r.value().readings;
        ASSERT_EQ(readings.size(), 2u);
        const float typed[2] = {18.83f, 19.99f};
        for (std::size_t i = 0; i < 2; ++i) {
            AirState s = StateAt(patm, readings.tdb[i]);
            ASSERT_EQ(SetTwb(s, typed[i]), Outcome::Accepted);
            EXPECT_EQ(readings.pw[i], s.Pw) << patm << " " << i;
        }
    }
}

}  // namespace
