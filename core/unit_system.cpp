/*
 * Converts values between the SI units the state is computed in and inch-pound units for display,
 * and gives each quantity's unit texts and display pattern from one table indexed by the Quantity
 * enum. ToShown and FromShown apply a row's linear map in opposite directions, and SI passes
 * through unchanged. Property-level functions first map a property to its Quantity, then read the
 * table, except that SI patterns and units come from the property's own info. A compile-time check
 * keeps the table in enum order, so a row is found by index alone.
 */
#include "core/unit_system.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/ascii_text.h"
#include "core/number_format.h"
#include "core/property_info.h"

namespace {

// Used as the divisor for specific volume: 0.85 m3/kg times kKgPerLb, divided by this (about
// 0.0283168), gives about 13.62 ft3/lb.
constexpr double kFt3PerM3Inverse = kMPerFt * kMPerFt * kMPerFt;  // m3 in a cubic foot

// shown = si * mul / div + offset: each factor written as its definition, so a conversion
// rounds as few times as it can.
struct UnitRow {
    Quantity quantity;
    // The offset is added after scaling, so it is in IP units: for Temperature 20 degC gives 20 *
    // 9 / 5 + 32 = 68 degF, and FromShown gives (68 - 32) * 5 / 9 = 20 back.
    double mul, div, offset;
    // The SI pattern here is used only through ShownPattern; PropertyPattern in SI takes the
    // property's own pattern instead.
    std::string_view siUnit, ipUnit, siShort, ipShort, siPattern, ipPattern;
};

// The one table of units and display patterns.
constexpr std::array<UnitRow, kQuantityCount> kUnits{{
    {Quantity::Temperature, 9.0, 5.0, 32.0, "degree C", "degree F", "C", "F", "###0.##", "###0.##"},
    {Quantity::TemperatureDifference, 9.0, 5.0, 0.0, "degree C", "degree F", "C", "F", "###0.##",
     "###0.##"},
    {Quantity::Percent, 1.0, 1.0, 0.0, "%", "%", "%", "%", "##0.##", "##0.##"},
    {Quantity::HumidityRatio, kGrainsPerLb, 1.0, 0.0, "kg/kg DA", "gr/lb DA", "kg/kg", "gr/lb",
     "###0.####", "###0.#"},
    {Quantity::Enthalpy, 1.0, kKJPerKgPerBtuPerLb, kEnthalpyOffsetBtuPerLb, "kJ/kg DA", "Btu/lb DA",
     "kJ/kg", "Btu/lb", "###0.###", "###0.###"},
    {Quantity::EnthalpyDifference, 1.0, kKJPerKgPerBtuPerLb, 0.0, "kJ/kg", "Btu/lb", "kJ/kg",
     "Btu/lb", "###0.##", "###0.##"},
    {Quantity::SpecificVolume, kKgPerLb, kFt3PerM3Inverse, 0.0, "m3/kg DA", "ft3/lb DA", "m3/kg",
     "ft3/lb", "###0.####", "###0.###"},
    {Quantity::VapourPressure, 1.0, kKPaPerPsi, 0.0, "kPa", "psi", "kPa", "psi", "###0.###",
     "###0.####"},
    {Quantity::Pressure, 1.0, kKPaPerPsi, 0.0, "kPa", "psi", "kPa", "psi", "###0.###", "###0.###"},
    {Quantity::Elevation, 1.0, kMPerFt, 0.0, "m", "ft", "m", "ft", "###0.", "###0."},
    {Quantity::Density, kFt3PerM3Inverse, kKgPerLb, 0.0, "kg/m3", "lb/ft3", "kg/m3", "lb/ft3",
     "###0.####", "###0.#####"},
    {Quantity::AbsoluteHumidity, kGrainsPerLb* kFt3PerM3Inverse, kKgPerLb * 1000.0, 0.0, "g/m3",
     "gr/ft3", "g/m3", "gr/ft3", "###0.##", "###0.##"},
    {Quantity::Power, 3600.0, kKJPerKgPerBtuPerLb* kKgPerLb, 0.0, "kW", "Btu/h", "kW", "Btu/h",
     "###0.##", "###0."},
    {Quantity::WaterFlow, 1.0, kKgPerLb, 0.0, "kg/h", "lb/h", "kg/h", "lb/h", "###0.##", "###0.##"},
    {Quantity::AirMassFlow, 1.0, kKgPerLb, 0.0, "kg/h", "lb/h", "kg/h", "lb/h", "###0.#", "###0.#"},
    {Quantity::AirVolumeFlow, 1.0, kFt3PerM3Inverse * 60.0, 0.0, "m3/h", "cfm", "m3/h", "cfm",
     "###0.#", "###0.#"},
    {Quantity::Velocity, 60.0, kMPerFt, 0.0, "m/s", "fpm", "m/s", "fpm", "###0.##", "###0."},
    {Quantity::Length, 1.0, 0.0254, 0.0, "m", "in", "m", "in", "###0.###", "###0.##"},
    {Quantity::Area, 1.0, kMPerFt* kMPerFt, 0.0, "m2", "ft2", "m2", "ft2", "###0.##", "###0.#"},
}};

// Fails if any row's quantity differs from its index; a row left out is value-initialised with the
// first quantity, so it fails too.
constexpr bool TableInOrder() {
    for (std::size_t i = 0; i < kUnits.size(); ++i)
        if (static_cast<std::size_t>(kUnits[i].quantity) != i) return false;
    return true;
}
static_assert(TableInOrder(), "one row per quantity, in the order of the enum");

// Indexes with no bounds test; the static_assert guarantees the row matches q only for the enum's
// named values.
const UnitRow& RowOf(Quantity q) {
    return kUnits[static_cast<std::size_t>(q)];
}

}  // namespace

double FahrenheitFromCelsius(double c) {
    return c * 9.0 / 5.0 + 32.0;
}
double CelsiusFromFahrenheit(double f) {
    return (f - 32.0) * 5.0 / 9.0;
}

double ToShown(Quantity q, UnitSystem u, double si) {
    if (u == UnitSystem::SI) return si;
    const UnitRow& r = RowOf(q);
    return si * r.mul / r.div + r.offset;
}

// The offset is removed before scaling because it is in shown units, so this undoes ToShown step
// by step.
double FromShown(Quantity q, UnitSystem u, double shown) {
    if (u == UnitSystem::SI) return shown;
    const UnitRow& r = RowOf(q);
    return (shown - r.offset) * r.div / r.mul;
}

std::string_view UnitText(Quantity q, UnitSystem u) {
    return u == UnitSystem::SI ? RowOf(q).siUnit : RowOf(q).ipUnit;
}

std::string_view ShortUnitText(Quantity q, UnitSystem u) {
    return u == UnitSystem::SI ? RowOf(q).siShort : RowOf(q).ipShort;
}

std::string_view ShownPattern(Quantity q, UnitSystem u) {
    return u == UnitSystem::SI ? RowOf(q).siPattern : RowOf(q).ipPattern;
}

// Converts and formats with the same unit system's pattern, so the digits match those a field
// shows.
std::string FormatShown(Quantity q, UnitSystem u, double si) {
    return FormatFloat(ShownPattern(q, u), ToShown(q, u, si));
}

Quantity QuantityOf(Property p) {
    switch (p) {
        case Property::Tdb:
        case Property::Twb:
        case Property::Tdp:
            return Quantity::Temperature;
        case Property::RH:
        case Property::DOS:
            return Quantity::Percent;
        case Property::AH:
            return Quantity::HumidityRatio;
        case Property::H:
            return Quantity::Enthalpy;
        case Property::SV:
            return Quantity::SpecificVolume;
        case Property::Hfg:
            return Quantity::EnthalpyDifference;
        case Property::Pws:
        case Property::Pw:
            return Quantity::VapourPressure;
    }
    // Reached only for a value outside the named enumerators; such a value is treated as Percent.
    return Quantity::Percent;
}

// In SI the property's own pattern wins, which may differ from its quantity's siPattern in the
// table.
std::string_view PropertyPattern(Property p, UnitSystem u) {
    return u == UnitSystem::SI ? InfoOf(p).pattern : ShownPattern(QuantityOf(p), u);
}

std::string_view PropertyUnit(Property p, UnitSystem u) {
    return u == UnitSystem::SI ? InfoOf(p).unit : UnitText(QuantityOf(p), u);
}

// The float shown value is widened before converting, so the IP conversion is done in double.
double ShownPropertyValue(const AirState& s, Property p, UnitSystem u) {
    return ToShown(QuantityOf(p), u, static_cast<double>(ShownValue(s, p)));
}

// Converts in double first, then refuses NaN, infinities and magnitudes above float's largest, so
// the narrowing cast cannot overflow: a typed 1e40 degF gives about 5.6e39 degC and so none.
std::optional<float> TypedPropertyValue(Property p, UnitSystem u, double typed) {
    const double si = FromShown(QuantityOf(p), u, typed);
    constexpr double kMax = std::numeric_limits<float>::max();
    if (!std::isfinite(si) || std::fabs(si) > kMax) return std::nullopt;
    return static_cast<float>(si);
}

std::string_view UnitSystemName(UnitSystem u) {
    return u == UnitSystem::SI ? "SI" : "IP";
}

// Only these two names match, in any ASCII case, so "si" and "Ip" are accepted.
std::optional<UnitSystem> UnitSystemFromName(std::string_view name) {
    if (SameAsciiIgnoringCase(name, "SI")) return UnitSystem::SI;
    if (SameAsciiIgnoringCase(name, "IP")) return UnitSystem::IP;
    return std::nullopt;
}
