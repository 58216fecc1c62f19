#include "ui/hover_texts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

HoverTexts::HoverTexts(QLabel* panel, QObject* parent) : QObject(parent), panel_(panel) {}

void HoverTexts::Add(QWidget* w, const QString& text) {
    texts_.insert(w, text);
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

bool HoverTexts::eventFilter(QObject* watched, QEvent* event) {
    QWidget* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseMove) {
        // A move a control leaves unhandled travels up to its parents as well: each of them
        // names the same control, the innermost one under the pointer that has a text.
        QWidget* hit = w->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        for (w = hit ? hit : w; w != nullptr; w = w->parentWidget()) {
            if (texts_.contains(w)) break;
        }
    } else if (event->type() != QEvent::Enter) {
        return false;
    }
    const auto it = texts_.constFind(w);
    if (it != texts_.constEnd() && panel_->text() != *it) panel_->setText(*it);
    return false;
}
