#pragma once

#include <string>

#include "core/air_state.h"

// The state as plain text: one "name value unit" line per property in the State sheet's
// order and display patterns (DOS in per cent), then the pressure, each line ending in "\n".
std::string StateAsText(const AirState& s);
