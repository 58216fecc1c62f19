/*
 * Sorts a key press of a number field into Enter, a printable character to drop, or a key to pass
 * on.
 */
#include "ui/dialog_keys.h"

#include <QKeyEvent>

DialogKey ClassifyDialogKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return DialogKey::Enter;
    // Shortcuts (select all, copy, paste) are no typing.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return DialogKey::Pass;
    }
    const QString text = event.text();
    if (text.isEmpty()) return DialogKey::Pass;
    for (const QChar c : text) {
        // Only ASCII digits count, so digits of other scripts are dropped; non-printing characters
        // pass.
        if (c.isDigit() && c.unicode() < 128) continue;
        if (c == u'.' || c == u'-') continue;
        if (!c.isPrint()) continue;  // Backspace, Ctrl+C and the like
        return DialogKey::Drop;
    }
    return DialogKey::Pass;
}
