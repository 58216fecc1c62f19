#pragma once

#include <string_view>

#include "core/air_state.h"

// What the sheets need to know of each property: its caption, how it is shown,
// how the change test formats it, and the value a field shows (DOS in per cent).
struct PropertyInfo {
    Property property;
    std::string_view caption;      // "Tdb", "RH", ...
    std::string_view unit;         // "degree C", "%", ...
    std::string_view pattern;      // display pattern
    std::string_view testPattern;  // pattern of the change test
    bool input;                    // false for Hfg and Pws
};

const PropertyInfo& InfoOf(Property p);

// The value a field of property p shows for state s (DOS * 100 as a float).
float ShownValue(const AirState& s, Property p);
