#pragma once

#include <QString>
#include <array>

#include "core/air_state.h"
#include "core/unit_system.h"

class QLineEdit;
class SheetHost;

// The three message lines a field of the current state shows when it is entered: the hint
// of property p at state s, with the ranges of LimitsOf, in units u (the same lines with the
// numbers and units of u).
std::array<QString, 3> EntryHint(Property p, const AirState& s, UnitSystem u = UnitSystem::SI);

// What a screen reader says of a field beside its name: the range lines of its hint and
// its unit.
QString HintDescription(const std::array<QString, 3>& hint, const QString& unit);

// Writes the eleven values of s into a column of fields (Tdb .. Pw, top to bottom) through
// the display patterns of u; a null entry is skipped.
void WriteStateFields(const std::array<QLineEdit*, kPropertyCount>& fields, const AirState& s,
                      UnitSystem u = UnitSystem::SI);

// Binds a field of the current state through the host's input convention, its accessible
// description following its hint (HintDescription). Input
// properties: hint on entry, and on leaving the six steps (empty -> Refresh; no number ->
// conversion box only; out of range -> "Error" box then Refresh; unchanged as shown ->
// Refresh; else the property's operation then Refresh). Values are shown and typed in the
// host's units; a typed value is converted to SI before the operation. Hfg and Pws: read-only on
// the info-tip colour, hint and key filter only.
void BindStateField(SheetHost& host, QLineEdit* field, Property p);

// The hint of p at the host's state, in the host's message panel.
void ShowStateHint(SheetHost& host, Property p);

// The exit handling of a state field, as focus-out runs it.
Outcome LeaveStateField(SheetHost& host, QLineEdit* field, Property p);
