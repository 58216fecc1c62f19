#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/air_state.h"

// What the program knows of each property, in one table: its caption and unit, where the state
// keeps it, how it is shown and how the change test formats it.
struct PropertyInfo {
    Property property;
    std::string_view caption;    // "Tdb", "RH", ...
    std::string_view unit;       // "degree C", "%", ...
    float AirState::*member;     // where the state keeps it
    float shownScale;            // shown value = member * shownScale (DOS: a fraction in per cent)
    std::string_view stem;       // "tdb", "rh", ...: the end of its fields' object names
    std::string_view limitName;  // the name its "too high/low" boxes give it ("dos" for DOS)
    std::string_view pattern;    // display pattern
    std::string_view testPattern;  // pattern of the change test
    bool input;                    // false for Hfg and Pws
};

inline constexpr std::array<PropertyInfo, kPropertyCount> kPropertyInfo{{
    {Property::Tdb, "Tdb", "degree C", &AirState::Tdb, 1.0f, "tdb", "Tdb", "###0.##", "###0.##",
     true},
    {Property::RH, "RH", "%", &AirState::RH, 1.0f, "rh", "RH", "##0.##", "##0.##", true},
    {Property::Twb, "Twb", "degree C", &AirState::Twb, 1.0f, "twb", "Twb", "###0.##", "###0.##",
     true},
    {Property::Tdp, "Tdp", "degree C", &AirState::Tdp, 1.0f, "tdp", "Tdp", "###0.##", "###0.##",
     true},
    {Property::AH, "AH", "kg/kg DA", &AirState::AH, 1.0f, "ah", "AH", "###0.####", "###0.####",
     true},
    // tested with one more decimal than shown
    {Property::H, "H", "kJ/kg DA", &AirState::H, 1.0f, "h", "H", "###0.###", "###0.####", true},
    {Property::SV, "SV", "m3/kg DA", &AirState::SV, 1.0f, "sv", "SV", "###0.####", "###0.####",
     true},
    {Property::Hfg, "Hfg", "kJ/kg", &AirState::Hfg, 1.0f, "hfg", "Hfg", "###0.##", "###0.##",
     false},
    {Property::DOS, "DOS", "%", &AirState::DOS, 100.0f, "dos", "dos", "##0.##", "##0.##", true},
    {Property::Pws, "Pws", "kPa", &AirState::Pws, 1.0f, "pws", "Pws", "###0.###", "###0.###",
     false},
    {Property::Pw, "Pw", "kPa", &AirState::Pw, 1.0f, "pw", "Pw", "###0.###", "###0.###", true},
}};

constexpr const PropertyInfo& InfoOf(Property p) {
    return kPropertyInfo[static_cast<std::size_t>(p)];
}

// Every field of AirState: the pressure, then the members of the eleven properties.
inline constexpr int kStateFieldCount = kPropertyCount + 1;
constexpr std::array<float AirState::*, kStateFieldCount> StateMembers() {
    std::array<float AirState::*, kStateFieldCount> m{};
    m[0] = &AirState::Patm;
    for (int i = 0; i < kPropertyCount; ++i) m[i + 1] = kPropertyInfo[i].member;
    return m;
}
inline constexpr std::array<float AirState::*, kStateFieldCount> kStateMembers = StateMembers();

// The value a field of property p shows for state s (DOS * 100 as a float).
inline float ShownValue(const AirState& s, Property p) {
    const PropertyInfo& info = InfoOf(p);
    return s.*info.member * info.shownScale;
}

// "Tdb is too high. Please reinput!!" and the like for an input property; empty unless too high
// or low.
inline std::string LimitMessage(Property p, Outcome o) {
    return InfoOf(p).input ? LimitMessage(InfoOf(p).limitName, o) : std::string();
}
