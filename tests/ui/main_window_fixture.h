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

#include "ui/error_reporter.h"
#include "ui/psy_form.h"

// The main window alone (no calculation sheets attached), shown and active so focus events
// flow; boxes are recorded instead of shown.
class MainWindowTest : public ::testing::Test {
  public:
    void SetUp() override {
        SetBoxRecorder([this](const QString&, const QString& text) { boxes.push_back(text); });
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override {
        form.reset();
        SetBoxRecorder({});
    }

    template <typename W = QLineEdit>
    W* Find(const char* name) const {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QString Text(const char* name) const { return Find(name)->text(); }
    QString Message(int line) const {
        return Find<QLabel>(QByteArray("Message" + QByteArray::number(line)).constData())->text();
    }
    QString Panel(int i) const {
        return Find<QLabel>(QByteArray("Panel" + QByteArray::number(i)).constData())->text();
    }

    void Focus(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // Replaces a field's text as a user would: focus it, select all, type.
    void Type(const char* name, const QString& text) {
        QLineEdit* f = Find(name);
        Focus(f);
        f->selectAll();
        if (text.isEmpty())
            QTest::keyClick(f, Qt::Key_Backspace);
        else
            QTest::keyClicks(f, text);
    }

    // Leaves the focused field with Tab (the next control of the window's tab chain).
    void Leave(const char* name) {
        QTest::keyClick(Find(name), Qt::Key_Tab);
        QApplication::processEvents();
    }

    std::unique_ptr<TForm1> form;
    std::vector<QString> boxes;
};
