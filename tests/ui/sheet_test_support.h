#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "chart/psy_chart.h"
#include "chart/recording_canvas.h"
#include "tests/ui/window_fixture.h"
#include "ui/calc_sheets.h"

// The main window with its three calculation sheets, shown and active so focus events flow.
class SheetTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Open([this](MainWindow& f) { sheets = AttachCalculationSheets(f); });
    }

    // A click on the page's tab, as a user selects a sheet.
    void SelectPage(MainWindow::Page page) {
        QTabBar* bar = Find<QTabWidget>("PageControl1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QApplication::processEvents();
        ASSERT_EQ(Find<QTabWidget>("PageControl1")->currentIndex(), page);
    }

    // Types and presses Enter, which leaves the field with its exit handling.
    void Enter(const char* name, const QString& text) {
        Type(name, text);
        QTest::keyClick(Find(name), Qt::Key_Return);
        QApplication::processEvents();
    }

    void Click(const char* name) {
        QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton);
        QApplication::processEvents();
    }

    QStringList Messages() const {
        return {Text<QLabel>("Message1"), Text<QLabel>("Message2"), Text<QLabel>("Message3")};
    }

    // Draws the chart as the window last did, onto a recording canvas, with the marks of
    // overlay taken from the sheet that registered it.
    RecordingCanvas DrawOverlay(Overlay overlay, const OverlayTexts& texts) const {
        ChartModel chart = form->Chart();
        ChartOptions o;
        RecordingCanvas c;
        chart.Update(overlay, form->State(), o);
        chart.Draw(form->State(), o, texts, c);
        return c;
    }

    // The point of a (Tdb, AH) pair in the view the window last drew.
    QPoint PointOf(float tdb, float ah) const {
        return {ChartX(form->View(), tdb + 40.0), ChartY(form->View(), ah)};
    }

    // A label and its marker at the place the overlay puts them: text at (x - 25, y + 5),
    // marker from (x - 3, y - 3) to (x + 3, y + 3).
    static void ExpectMark(const RecordingCanvas& c, const std::string& label, QPoint p) {
        const int i = c.FindText(label);
        ASSERT_GE(i, 0) << label;
        const CanvasCall& text = c.calls()[i];
        EXPECT_EQ(text.v[0], p.x() - 25) << label;
        EXPECT_EQ(text.v[1], p.y() + 5) << label;
        bool marker = false;
        for (int k = i - 1; k >= 0 && !marker; --k) {
            const CanvasCall& e = c.calls()[k];
            marker = e.kind == CanvasCall::Kind::Ellipse && e.v[0] == p.x() - 3 &&
                     e.v[1] == p.y() - 3 && e.v[2] == p.x() + 3 && e.v[3] == p.y() + 3;
        }
        EXPECT_TRUE(marker) << label;
    }

    CalcSheets sheets{};
};
