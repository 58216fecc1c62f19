#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <ostream>

#include "tests/ui/window_fixture.h"
#include "ui/error_reporter.h"

// The window fixture for dialogs built by the test itself; boxes read "caption|text".
class BoxLog : public WindowFixture {
  protected:
    BoxLog() { boxCaptions = true; }
};

// Shows a window and makes it active, so focus changes send real focus events.
inline void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Clicks into a field, selects its text and types over it.
inline void TypeInto(QLineEdit* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(field, text);
    }
}

// Leaves the focused widget with Tab.
inline void TabAway(QWidget* from) {
    QTest::keyClick(from, Qt::Key_Tab);
    QApplication::processEvents();
}
