#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "tests/ui/recorded_boxes.h"
#include "ui/error_reporter.h"
#include "ui/main_window.h"

// The one fixture of the window tests: every box is recorded in `boxes` ("text", or
// "caption|text" with boxCaptions) instead of shown, and a box the test never looked at fails
// it. Open() shows the main window active so focus events flow; dialog tests may build their
// own window instead. The helpers find and type into controls by objectName.
class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        SetBoxRecorder([this](const QString& caption, const QString& text) {
            boxes.Record(boxCaptions ? caption + QStringLiteral("|") + text : text);
        });
    }

    void TearDown() override {
        form.reset();
        SetBoxRecorder({});
        for (const QString& box : boxes.Unread())
            ADD_FAILURE() << "unexpected box: " << box.toStdString();
    }

    // Creates the window, lets attach add to it, then shows and activates it.
    void Open(const std::function<void(MainWindow&)>& attach = {}) {
        form = std::make_unique<MainWindow>();
        if (attach) attach(*form);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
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
    void Type(const char* name, const QString& text) { Type(Find(name), text); }
    void Type(QLineEdit* f, const QString& text) {
        ASSERT_NE(f, nullptr);
        Focus(f);
        f->selectAll();
        if (text.isEmpty())
            QTest::keyClick(f, Qt::Key_Backspace);
        else
            QTest::keyClicks(f, text);
    }

    bool boxCaptions = false;
    RecordedBoxes boxes;
    std::unique_ptr<MainWindow> form;
};
