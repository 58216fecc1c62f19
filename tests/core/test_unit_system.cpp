/*
 * Checks how values are converted between SI and IP for showing and for typing. A table of paired
 * values is checked in both directions, and SI must pass through unchanged. Unit names and unit
 * texts are checked next. Random solved states are shown in IP and typed back, and each must
 * format to the same SI digits. Two states solved from IP input are then compared with values from
 * a separate IP implementation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "core/air_state.h"
#include "core/number_format.h"
#include "core/property_info.h"
#include "core/two_property_solver.h"
#include "core/unit_system.h"

namespace {

// One quantity with a value in SI and the same value in IP. Each pair is checked in both
// directions.
struct ConversionCase {
    Quantity quantity;
    double si, ip;
};

// The definitions at the ends of the program's ranges and at a few known points.
TEST(UnitSystem, ConvertsByTheDefinitions) {
    // Enthalpy is the only row with an IP offset: 0 kJ/kg shows as 1.006 * 160 / 9 / 2.326, about
    // 7.689 Btu/lb. EnthalpyDifference has no offset, so 2.326 kJ/kg gives exactly 1. Temperature
    // works the same way: 70 degC gives 70 * 1.8 + 32 = 158 degF, while a difference of 10 K gives
    // just 18.
    const ConversionCase cases[] = {
        {Quantity::Temperature, -40.0, -40.0},
        {Quantity::Temperature, 0.0, 32.0},
        {Quantity::Temperature, 100.0, 212.0},
        {Quantity::Temperature, 70.0, 158.0},
        {Quantity::TemperatureDifference, 10.0, 18.0},
        {Quantity::Percent, 100.0, 100.0},
        {Quantity::HumidityRatio, 1.0, 7000.0},
        {Quantity::HumidityRatio, 0.0, 0.0},
        {Quantity::Enthalpy, 0.0, 1.006 * 160.0 / 9.0 / 2.326},
        {Quantity::Enthalpy, 2.326, 1.0 + 1.006 * 160.0 / 9.0 / 2.326},
        {Quantity::EnthalpyDifference, 2.326, 1.0},
        {Quantity::SpecificVolume, 1.0, 16.018463373960138},
        {Quantity::VapourPressure, 6.894757293168361, 1.0},
        {Quantity::Pressure, 101.325, 14.695948775513449},
        {Quantity::Elevation, 0.3048, 1.0},
        {Quantity::Density, 16.018463373960138, 1.0},
        {Quantity::AbsoluteHumidity, 1.0, 0.43699572403301324},
        {Quantity::Power, 3.516852842, 12000.0},
        {Quantity::WaterFlow, 0.45359237, 1.0},
        {Quantity::AirMassFlow, 0.45359237, 1.0},
        {Quantity::AirVolumeFlow, 1.6990107955200, 1.0},
        {Quantity::Velocity, 0.00508, 1.0},
        {Quantity::Length, 0.0254, 1.0},
        {Quantity::Area, 0.09290304, 1.0},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(std::string(UnitText(c.quantity, UnitSystem::IP)));
        // The tolerance is 1e-9 * (1 + |value|). It acts as an absolute bound near zero and a
        // relative bound for large values, so 12000 allows about 1.2e-5.
        EXPECT_NEAR(ToShown(c.quantity, UnitSystem::IP, c.si), c.ip,
                    1e-9 * (1.0 + std::fabs(c.ip)));
        EXPECT_NEAR(FromShown(c.quantity, UnitSystem::IP, c.ip), c.si,
                    1e-9 * (1.0 + std::fabs(c.si)));
        // SI is the stored unit, so converting in either direction must return the same double
        // exactly, not just a close one.
        EXPECT_EQ(ToShown(c.quantity, UnitSystem::SI, c.si), c.si);
        EXPECT_EQ(FromShown(c.quantity, UnitSystem::SI, c.si), c.si);
    }
    // The constant must agree with the offset used in the table rows above.
    EXPECT_NEAR(kEnthalpyOffsetBtuPerLb, 7.689, 5e-4);
    // Showing kKPaPerInHg in psi and multiplying by kKPaPerPsi gives back kKPaPerInHg. Dividing
    // that by 3.38638 must give 1 to within 1e-15, which ties the constant to that number.
    EXPECT_NEAR(ToShown(Quantity::Pressure, UnitSystem::IP, kKPaPerInHg) * kKPaPerPsi / 3.38638,
                1.0, 1e-15);
}

TEST(UnitSystem, NamesAndValuesTypedInIp) {
    // Both "ip" in lower case and "SI" in upper case are accepted. An unknown name or an empty
    // name gives nullopt.
    EXPECT_EQ(UnitSystemFromName("ip"), UnitSystem::IP);
    EXPECT_EQ(UnitSystemFromName("SI"), UnitSystem::SI);
    EXPECT_EQ(UnitSystemFromName("imperial"), std::nullopt);
    EXPECT_EQ(UnitSystemFromName(""), std::nullopt);
    EXPECT_EQ(UnitSystemName(UnitSystem::IP), "IP");

    EXPECT_EQ(PropertyUnit(Property::Tdb, UnitSystem::SI), "degree C");
    EXPECT_EQ(PropertyUnit(Property::Tdb, UnitSystem::IP), "degree F");
    EXPECT_EQ(PropertyUnit(Property::AH, UnitSystem::IP), "gr/lb DA");
    EXPECT_EQ(PropertyUnit(Property::Hfg, UnitSystem::IP), "Btu/lb");
    // In SI the display pattern is the property's own pattern, unchanged.
    EXPECT_EQ(PropertyPattern(Property::H, UnitSystem::SI), InfoOf(Property::H).pattern);

    // Typed IP values come back as SI floats. 212 degF gives 100 degC, and 70 gr/lb gives 70 /
    // 7000 = 0.01. A value as large as 1e300 gives nothing.
    EXPECT_EQ(TypedPropertyValue(Property::Tdb, UnitSystem::IP, 212.0), 100.0f);
    EXPECT_EQ(TypedPropertyValue(Property::Tdb, UnitSystem::IP, 1e300), std::nullopt);
    EXPECT_EQ(TypedPropertyValue(Property::AH, UnitSystem::IP, 70.0), 0.01f);
    // A NaN value formats as an empty text.
    EXPECT_EQ(FormatShown(Quantity::Temperature, UnitSystem::IP, NAN), "");
}

// IP is only a view: an SI value shown in IP and typed back gives the same SI digits.
TEST(UnitSystem, RoundTripThroughIpKeepsEveryShownSiDigit) {
    // The seed is fixed so every run draws the same 3000 states.
    std::mt19937 rng(20261217);
    std::uniform_real_distribution<float> tdb(-40.0f, 70.0f), rh(1.0f, 100.0f);
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        // The solve runs at 101.325 kPa from a dry bulb and an RH. Pairs the solver does not solve
        // are skipped.
        const TwoPropertyOutcome o =
            SolveTwoProperties(101.325f, Property::Tdb, tdb(rng), Property::RH, rh(rng));
        if (o.kind != TwoPropertyOutcome::Kind::Solved) continue;
        for (const PropertyInfo& info : kPropertyInfo) {
            // The check compares text formatted with the property's pattern, not raw floats. The
            // round trip only needs to keep the digits a user sees.
            const float si = ShownValue(o.state, info.property);
            const double ip = ShownPropertyValue(o.state, info.property, UnitSystem::IP);
            const std::optional<float> back = TypedPropertyValue(info.property, UnitSystem::IP, ip);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(FormatFloat(info.pattern, *back), FormatFloat(info.pattern, si))
                << info.caption << " " << si;
        }
        ++checked;
    }
    // The skipped pairs must stay few, so that the check still covers most of the draws.
    EXPECT_GT(checked, 2500);
}

// ASHRAE's equations written in IP (tests/core/ip_reference.py) at two states; the program's
// own fits differ from them within these tolerances: its dew-point and wet-bulb fits lie up to
// 0.35 degF from ASHRAE's here, so the second state is given by its humidity ratio and its wet
// bulb compared.
TEST(UnitSystem, IpStatesAgreeWithAnIndependentIpImplementation) {
    // The property given besides Tdb and its IP value, followed by the expected IP results.
    struct Reference {
        Property given;
        double givenIp;
        double w, rh, twb, tdp, h, v, pw;
    };
    // The first row is 75 degF at 50 % RH. The second is 95 degF given by a humidity ratio of
    // 98.46 gr/lb.
    const Reference refs[] = {
        {Property::RH, 50.0, 64.65, 50.00, 62.55, 55.12, 28.107, 13.679, 0.2150},
        {Property::AH, 98.46, 98.46, 39.82, 75.00, 66.76, 38.316, 14.299, 0.3250},
    };
    const double tdbIp[] = {75.0, 95.0};
    for (int i = 0; i < 2; ++i) {
        const Reference& r = refs[i];
        const float tdb = *TypedPropertyValue(Property::Tdb, UnitSystem::IP, tdbIp[i]);
        const float other = *TypedPropertyValue(r.given, UnitSystem::IP, r.givenIp);
        // 14.696 psi goes through the same IP typing path as a user entry, giving about 101.325
        // kPa.
        const float patm =
            static_cast<float>(FromShown(Quantity::Pressure, UnitSystem::IP, 14.696));
        const TwoPropertyOutcome o = SolveTwoProperties(patm, Property::Tdb, tdb, r.given, other);
        // On failure this stops the test and prints the solver's message.
        ASSERT_EQ(o.kind, TwoPropertyOutcome::Kind::Solved) << o.message;
        const auto ip = [&](Property p) { return ShownPropertyValue(o.state, p, UnitSystem::IP); };
        // Each tolerance is set separately. Dew point and wet bulb get the widest, 0.35 degF.
        EXPECT_NEAR(ip(Property::AH), r.w, 0.5);
        EXPECT_NEAR(ip(Property::RH), r.rh, 0.3);
        EXPECT_NEAR(ip(Property::Twb), r.twb, 0.35);
        EXPECT_NEAR(ip(Property::Tdp), r.tdp, 0.35);
        EXPECT_NEAR(ip(Property::H), r.h, 0.1);
        EXPECT_NEAR(ip(Property::SV), r.v, 0.01);
        EXPECT_NEAR(ip(Property::Pw), r.pw, 0.001);
    }
}

}  // namespace
