#pragma once

#include <QString>
#include <QWidget>

// A control of fixed geometry, named so that tests and screen readers find it.
template <typename W>
W* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}
