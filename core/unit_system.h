#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/air_state.h"

// The units values are shown and typed in. The state is always computed in SI; inch-pound is a
// presentation: a value is converted for display and a typed value is converted back to SI before
// the same operation, so a state gives the same digits however it was entered.
enum class UnitSystem : std::uint8_t { SI, IP };

// What a shown number measures. Each has an SI unit (the one the program computes in) and an
// inch-pound unit.
enum class Quantity : std::uint8_t {
    Temperature,            // degree C | degree F
    TemperatureDifference,  // degree C | degree F (no offset)
    Percent,                // % | %
    HumidityRatio,          // kg/kg DA | gr/lb DA
    Enthalpy,               // kJ/kg DA from 0 degC dry air | Btu/lb DA from 0 degF dry air
    EnthalpyDifference,     // kJ/kg | Btu/lb (no offset; also latent heat)
    SpecificVolume,         // m3/kg DA | ft3/lb DA
    VapourPressure,         // kPa | psi (vapour pressures and the VPD)
    Pressure,               // kPa | psi (atmospheric)
    Elevation,              // m | ft
    Density,                // kg/m3 | lb/ft3
    AbsoluteHumidity,       // g/m3 | gr/ft3
    Power,                  // kW | Btu/h (loads)
    WaterFlow,              // kg/h | lb/h
    AirMassFlow,            // kg/h | lb/h
    AirVolumeFlow,          // m3/h | cfm
    Velocity,               // m/s | fpm
    Length,                 // m | in (pad thickness and the like)
    Area,                   // m2 | ft2
};
inline constexpr int kQuantityCount = 19;

// Exact definitions.
inline constexpr double kKJPerKgPerBtuPerLb = 2.326;
inline constexpr double kKgPerLb = 0.45359237;
inline constexpr double kMPerFt = 0.3048;
inline constexpr double kKPaPerPsi = 6.894757293168361;  // lbf/in2: 0.45359237 * 9.80665 / 0.0254^2
inline constexpr double kKPaPerInHg = 3.38638;           // inch of mercury at 32 degF
inline constexpr double kGrainsPerLb = 7000.0;
inline constexpr double kBtuPerHourPerTon = 12000.0;  // a ton of refrigeration
// Enthalpy is counted from 0 degF dry air in IP, from 0 degC in SI (liquid water at 32 degF =
// 0 degC in both): h[Btu/lb] = h[kJ/kg] / 2.326 + 1.006 * (160/9) / 2.326.
inline constexpr double kEnthalpyOffsetBtuPerLb = 1.006 * (160.0 / 9.0) / kKJPerKgPerBtuPerLb;

double FahrenheitFromCelsius(double c);
double CelsiusFromFahrenheit(double f);

// The value of an SI value in unit system u, and back. SI is the identity.
double ToShown(Quantity q, UnitSystem u, double si);
double FromShown(Quantity q, UnitSystem u, double shown);

// "degree C" / "degree F", "kJ/kg DA" / "Btu/lb DA", ... and the short forms of chart axes and
// column headers: "C" / "F", "kg/kg" / "gr/lb", ...
std::string_view UnitText(Quantity q, UnitSystem u);
std::string_view ShortUnitText(Quantity q, UnitSystem u);

// The display pattern of a quantity (see core/number_format.h); chosen so a shown IP value carries
// about the resolution of the SI one, no digit that is noise.
std::string_view ShownPattern(Quantity q, UnitSystem u);

// The SI value formatted in u through its pattern; empty for a value that is not finite.
std::string FormatShown(Quantity q, UnitSystem u, double si);

// The quantity a property of the state measures (Tdb, Twb, Tdp: Temperature; RH, DOS: Percent;
// Hfg: EnthalpyDifference; Pws, Pw: VapourPressure).
Quantity QuantityOf(Property p);

// A property's display pattern and unit in u: SI gives the property's own (core/property_info.h).
std::string_view PropertyPattern(Property p, UnitSystem u);
std::string_view PropertyUnit(Property p, UnitSystem u);

// The value a field of property p shows for state s in u (DOS in per cent).
double ShownPropertyValue(const AirState& s, Property p, UnitSystem u);
// A value typed into a field of property p in u, as the SI value the state operations take;
// none when it does not fit a float.
std::optional<float> TypedPropertyValue(Property p, UnitSystem u, double typed);

// "SI" / "IP" for the settings and the command line, and back (any case); none for other text.
std::string_view UnitSystemName(UnitSystem u);
std::optional<UnitSystem> UnitSystemFromName(std::string_view name);
