#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/pressure_units.h"

// The four fields of the pressure dialog without the dialog: what each shows, the values stored
// behind them and the field whose text last changed the others. The program keeps them so
// until the dialog is first opened.
struct PressureEntry {
    std::array<std::string, kPressureFieldCount> texts;
    PressureFields stored;
    std::optional<PressureField> lastChanged;
};

// The fields as the dialog first shows them: 101.325 kPa, the others worked out from it.
PressureEntry StartPressureEntry();

// Leaving `field` with `text`, as the dialog's field does: the field keeps the text; when the
// outcome is Accepted the stored values and the other fields follow it.
PressureExit LeaveEntryField(PressureEntry& entry, PressureField field, std::string_view text);
