/*
 * Gives each property its table entry and reads from an AirState the value that property's field
 * shows. InfoOf indexes the table by the enum's value, so the rows must stay in the enum's order.
 */
#include "core/property_info.h"

#include <array>

namespace {

// Each row holds the property, caption, unit, display pattern, change-test pattern and whether it
// is an input.
constexpr std::array<PropertyInfo, kPropertyCount> kInfo{{
    {Property::Tdb, "Tdb", "degree C", "###0.##", "###0.##", true},
    {Property::RH, "RH", "%", "##0.##", "##0.##", true},
    {Property::Twb, "Twb", "degree C", "###0.##", "###0.##", true},
    {Property::Tdp, "Tdp", "degree C", "###0.##", "###0.##", true},
    {Property::AH, "AH", "kg/kg DA", "###0.####", "###0.####", true},
    // tested with one more decimal than shown
    {Property::H, "H", "kJ/kg DA", "###0.###", "###0.####", true},
    {Property::SV, "SV", "m3/kg DA", "###0.####", "###0.####", true},
    {Property::Hfg, "Hfg", "kJ/kg", "###0.##", "###0.##", false},
    {Property::DOS, "DOS", "%", "##0.##", "##0.##", true},
    {Property::Pws, "Pws", "kPa", "###0.###", "###0.###", false},
    {Property::Pw, "Pw", "kPa", "###0.###", "###0.###", true},
}};

}  // namespace

const PropertyInfo& InfoOf(Property p) {
    return kInfo[static_cast<std::size_t>(p)];
}

float ShownValue(const AirState& s, Property p) {
    switch (p) {
        case Property::Tdb:
            return s.Tdb;
        case Property::RH:
            return s.RH;
        case Property::Twb:
            return s.Twb;
        case Property::Tdp:
            return s.Tdp;
        case Property::AH:
            return s.AH;
        case Property::H:
            return s.H;
        case Property::SV:
            return s.SV;
        case Property::Hfg:
            return s.Hfg;
        case Property::DOS:
            // The state keeps DOS as a fraction while fields show per cent, so 0.455 becomes 45.5.
            return s.DOS * 100.0f;
        case Property::Pws:
            return s.Pws;
        case Property::Pw:
            return s.Pw;
    }
    // Returned for a value that no case names.
    return 0.0f;
}
