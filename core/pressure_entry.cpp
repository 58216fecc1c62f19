/*
 * Mirrors the pressure dialog without the dialog itself. LeaveEntryField runs each text through
 * LeavePressureField and, only when the result is Accepted, adopts its values and rewrites the
 * other texts. StartPressureEntry seeds the fields the same way.
 */
#include "core/pressure_entry.h"

PressureEntry StartPressureEntry() {
    PressureEntry e;
    e.texts = {"101.325", "", "0", "0"};
    // the stored pressure starts at 0, so leaving kPa fills psi, m and ft
    LeaveEntryField(e, PressureField::Patm, "101.325");
    return e;
}

PressureExit LeaveEntryField(PressureEntry& entry, PressureField field, std::string_view text) {
    const auto left = static_cast<std::size_t>(field);
    // The text is stored before the check, so a refused text still stays shown in its field.
    entry.texts[left] = std::string(text);
    PressureExit e = LeavePressureField(entry.stored, field, text);
    if (!e.accepted()) return e;
    entry.stored = e.values;
    entry.lastChanged = field;
    for (std::size_t i = 0; i < entry.texts.size(); ++i) {
        if (i != left) entry.texts[i] = e.texts[i];
    }
    return e;
}
