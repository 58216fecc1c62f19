#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/error_reporter.h"
#include "ui/main_window.h"

// The main window shown and active so focus events flow, with the helpers every window
// test uses to find and type into its controls. Fixtures record boxes their own way.
class WindowFixture : public ::testing::Test {
  protected:
    // Creates the window, lets attach add to it, then shows and activates it.
    void Open(const std::function<void(MainWindow&)>& attach = {}) {
        form = std::make_unique<MainWindow>();
        if (attach) attach(*form);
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

    template <typename W = QLineEdit>
    QString Text(const char* name) const {
        return Find<W>(name)->text();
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

    std::unique_ptr<MainWindow> form;
};
