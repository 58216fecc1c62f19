#pragma once

#include <QString>
#include <optional>

#include "core/readings_stats.h"
#include "core/unit_system.h"

class QLineEdit;
class QWidget;

// The units of a zone's fields, shared by every window that edits a zone: captions, a limit
// shown in the main window's units and a typed limit taken back to SI.

// "Tdb (degree C)" / "Tdb (degree F)", ...; "Leaf offset (K)" / "Leaf offset (degree F)".
QString ZoneCaption(ZoneProperty p, UnitSystem u);
QString LeafOffsetCaption(UnitSystem u);
// "The leaf offset lies between -20 and 20 K." in u.
QString LeafOffsetRangeText(UnitSystem u, float limit);

// Shows the SI value si (none: empty) in u. The field remembers it: its text given back
// unchanged in IP stands for si exactly, not for the rounding shown.
void ShowZoneValue(QLineEdit* f, Quantity q, UnitSystem u, const std::optional<float>& si);
QString ZoneValueText(Quantity q, UnitSystem u, const std::optional<float>& si);
// The text of f (not empty) as an SI value through the strict parser; a bad text is reported
// with the conversion box and gives nothing.
std::optional<float> ReadZoneValue(QWidget* boxParent, QLineEdit* f, Quantity q, UnitSystem u,
                                   const QString& text);
// A text typed in `from`, shown in `to`; a text that is no number stays as it is.
QString ZoneTextInUnits(const QString& text, Quantity q, UnitSystem from, UnitSystem to);
