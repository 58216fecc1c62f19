#include "ui/copy_gate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

CopyGate::CopyGate(QWidget& window) : QObject(&window), window_(window) {
    // The field that has the focus is asked first whether it takes the key; every field of
    // the window, also of sheets added later, is covered by watching the application.
    qApp->installEventFilter(this);
}

CopyGate::~CopyGate() {
    qApp->removeEventFilter(this);
}

bool CopyGate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || field->window() != &window_ || field->hasSelectedText()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::Copy)) return false;
    // not taken by the field: the shortcut goes to the window's action
    key->ignore();
    return true;
}
