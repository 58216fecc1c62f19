#include "ui/hover_texts.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

HoverTexts::HoverTexts(QLabel* panel, QObject* parent) : QObject(parent), panel_(panel) {}

void HoverTexts::Add(QWidget* w, const QString& text) {
    texts_.insert(w, text);
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

bool HoverTexts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        const auto it = texts_.constFind(watched);
        if (it != texts_.constEnd() && panel_->text() != *it) panel_->setText(*it);
    }
    return false;
}
