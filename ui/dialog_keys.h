#pragma once

class QKeyEvent;

// The key filter of the pressure dialog and the tables window: digits, '.', '-',
// Backspace and Enter are typed; any other printable character is dropped without a
// message. Keys that type nothing (arrows, Tab, Escape, shortcuts) keep their usual work.
enum class DialogKey { Pass, Drop, Enter };

DialogKey ClassifyDialogKey(const QKeyEvent& event);
