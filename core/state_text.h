#pragma once

#include <string>

#include "core/air_state.h"
#include "core/unit_system.h"

// The state as plain text: one "name value unit" line per property in the State sheet's
// order and display patterns (DOS in per cent), then the pressure, each line ending in "\n";
// in the units u.
std::string StateAsText(const AirState& s, UnitSystem u = UnitSystem::SI);
