#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "tests/ui/window_fixture.h"

// The main window alone (no calculation sheets attached), shown and active so focus events flow.
class MainWindowTest : public WindowFixture {
  public:
    void SetUp() override {
        WindowFixture::SetUp();
        Open();
    }

    QString Message(int line) const {
        return Find<QLabel>(QByteArray("Message" + QByteArray::number(line)).constData())->text();
    }
    QString Panel(int i) const {
        return Find<QLabel>(QByteArray("Panel" + QByteArray::number(i)).constData())->text();
    }

    // Leaves the focused field with Tab (the next control of the window's tab chain).
    void Leave(const char* name) {
        QTest::keyClick(Find(name), Qt::Key_Tab);
        QApplication::processEvents();
    }
};
