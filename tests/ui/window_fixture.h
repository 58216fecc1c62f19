#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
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

    // Records boxes as the platform's box behaves to the focus: a modal window takes the
    // activation while it is open, and the window manager gives it back to the main window
    // only later, through the event loop.
    void RecordModalBoxes() {
        SetBoxRecorder([this](const QString&, const QString& text) {
            boxes.Record(text);
            QDialog box(form.get());
            QTimer::singleShot(0, &box, &QDialog::accept);
            box.exec();
            form->activateWindow();
        });
    }

    // Lets the window take back its activation after a box.
    void Settle() {
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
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
