/*
 * Drives the main window through its readings time view, its day-and-night tables, unit switching,
 * remembered settings and the placing of windows beside the chart, using one two-day hourly file.
 * The fixture builds a MainWindow whose AppSettings works on an ini file in a temporary folder and
 * is attached to that window and to a PressureDialog. A second window made from the same folder
 * therefore starts from what the first one stored. Readings come in through Readings().Import on a
 * file written into that folder, menu entries are found by object name and fired by shortcut or
 * trigger, and the tests read boxes as the message boxes shown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QValueAxis>

#include "chart/chart_mapping.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/app_settings.h"
#include "ui/chart_picture.h"
#include "ui/main_window.h"
#include "ui/pressure_dialog.h"
#include "ui/readings_day_night.h"
#include "ui/readings_menu.h"
#include "ui/readings_time_view.h"
#include "ui/readings_window.h"
#include "ui/window_beside.h"

namespace {

// Two days of hourly readings from 2024-06-30 00:00: Tdb 20 by night (20:00..06:00), 20..33
// by day, RH 50 %.
QByteArray TwoDays() {
    // The header names the three columns Time, Tdb and RH, separated by commas, with plain line
    // feeds.
    QByteArray text = "Time,Tdb,RH\n";
    for (int h = 0; h < 48; ++h) {
        const int hour = h % 24;
        // Hours 6..19 climb one degree an hour, from 20 at 06:00 to 33 at 19:00, and every other
        // hour is 20; hour 13, for example, gives 14 + 13 = 27.
        const int tdb = hour >= 6 && hour < 20 ? 14 + hour : 20;
        // Rows 0..23 fall on the first day and 24..47 on the second, with the hour taken modulo 24
        // and padded to two digits.
        text += QStringLiteral("2024-%1 %2:00,%3,50\n")
                    .arg(h < 24 ? QStringLiteral("06-30") : QStringLiteral("07-01"))
                    .arg(hour, 2, 10, QLatin1Char('0'))
                    .arg(tdb)
                    .toLatin1();
    }
    return text;
}

class ReadingsTimeUi : public BoxLog {
  protected:
    // The folder is checked before Make because the settings file is placed inside it.
    void SetUp() override {
        BoxLog::SetUp();
        ASSERT_TRUE(dir.isValid());
        form = Make();
    }
    // The window is dropped before the settings attached to it and the pressure dialog, and all of
    // them before BoxLog's own teardown.
    void TearDown() override {
        form.reset();
        settings.reset();
        pressure.reset();
        BoxLog::TearDown();
    }

    // A main window with the settings in the test's folder, shown and active.
    std::unique_ptr<MainWindow> Make() {
        auto w = std::make_unique<MainWindow>();
        // A fresh dialog and settings replace any left from an earlier Make, so a test that resets
        // form and calls Make again gets new objects reading the same ini file.
        pressure = std::make_unique<PressureDialog>();
        settings = std::make_unique<AppSettings>(dir.filePath(QStringLiteral("Vaporlyn.ini")));
        settings->Attach(*w, *pressure);
        ShowActive(*w);
        return w;
    }

    // Writes content under name in the test folder and imports it directly, with no file dialog; a
    // failed ASSERT here leaves only this helper, not the calling test.
    void Import(const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        ASSERT_TRUE(form->Readings().Import(path));
    }

    // An entry of the File menu, by its shortcut where it has one, else triggered.
    void Trigger(const char* name) {
        QAction* a = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        // Key presses reach only the active window, so the main window is activated and awaited
        // before the shortcut is sent.
        if (!a->shortcut().isEmpty()) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            QTest::keySequence(form.get(), a->shortcut());
        } else {
            a->trigger();
        }
        // Lets the work queued by the action run before the test checks its results.
        QApplication::processEvents();
    }

    QImage Chart() {
        // The widget named psychart is cast to ChartPicture; its picture is compared before and
        // after a step to see whether the dots drawn changed.
        return static_cast<ChartPicture*>(form->findChild<QWidget*>("psychart"))->Picture();
    }
    QString Summary() {
        return form->Readings().Window().findChild<QLabel*>("Label_readingsSummary")->text();
    }

    // Declared first, so it is destroyed after every object that uses files in it.
    QTemporaryDir dir;
    std::unique_ptr<PressureDialog> pressure;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<MainWindow> form;
};

TEST_F(ReadingsTimeUi, KeysChooseATimeForTheStatisticsAndTheChart) {
    Import("two-days.csv", TwoDays());
    // The chart with all 48 readings, taken before the time view limits anything.
    const QImage all = Chart();
    Trigger("ReadingsTimeViewAction");
    ReadingsTimeView& view = form->Readings().TimeView();
    ASSERT_TRUE(view.isVisible());
    // fewer readings than pixel columns: every one drawn, on each of the four lines
    for (int line = 0; line < 4; ++line) EXPECT_EQ(view.PointsDrawn(line), 48) << line;
    EXPECT_TRUE(Summary().startsWith(QStringLiteral("48 readings"))) << Summary().toStdString();

    // Plus, Minus, the arrow keys and Home act on this widget, so it takes the key focus.
    QWidget* plot = view.findChild<QWidget*>("Chart_readingsTime");
    ASSERT_NE(plot, nullptr);
    ShowActive(view);
    plot->setFocus();
    // four fifths four times: 47 h to about 19 h about the middle
    for (int i = 0; i < 4; ++i) QTest::keyClick(plot, Qt::Key_Plus);
    // The first and last readings lie 47 h apart; four steps of four fifths give 47 × 0.8^4 = 47 ×
    // 0.4096 ≈ 19.25 h, about 69300 s, with 2 s allowed for rounding.
    const TimeRange zoomed = view.Shown().value();
    EXPECT_NEAR(static_cast<double>(zoomed.Span()), 47 * 3600 * 0.4096, 2.0);
    // The readings' range follows the time shown in the view.
    ASSERT_TRUE(form->Readings().Range());
    EXPECT_EQ(*form->Readings().Range(), zoomed);
    // About 19 h of hourly readings hold 19 or 20 of them, well inside the bounds checked below.
    const std::size_t inRange = form->Readings().Shown()->size();
    EXPECT_LT(inRange, 48u);
    EXPECT_GT(inRange, 15u);
    EXPECT_TRUE(Summary().startsWith(QString::number(inRange) + QStringLiteral(" readings")))
        << Summary().toStdString();
    EXPECT_NE(Chart(), all);  // fewer dots

    // the arrow keys move the time by a fifth of it, not past the last reading
    QTest::keyClick(plot, Qt::Key_Right);
    const TimeRange moved = view.Shown().value();
    EXPECT_EQ(moved.Span(), zoomed.Span());
    // One step moves by a fifth of the span: 0.2 × 69300 ≈ 13860 s.
    EXPECT_NEAR(static_cast<double>(moved.from - zoomed.from), zoomed.Span() * 0.2, 1.0);
    // Ten more steps would pass the end; the view stops with its right edge on the last reading,
    // and that reading is the last one in use.
    for (int i = 0; i < 10; ++i) QTest::keyClick(plot, Qt::Key_Right);
    EXPECT_EQ(view.Shown()->to, view.Whole()->to);
    EXPECT_EQ(form->Readings().Shown()->time.back(), view.Whole()->to);
    // Minus widens the span shown.
    QTest::keyClick(plot, Qt::Key_Minus);
    EXPECT_GT(view.Shown()->Span(), moved.Span());

    // Home shows all: every reading back on the chart and in the statistics
    QTest::keyClick(plot, Qt::Key_Home);
    // Home clears the range, so the readings in use are the current ones again, and the chart and
    // summary match the start.
    EXPECT_FALSE(form->Readings().Range());
    EXPECT_EQ(form->Readings().Shown(), form->Readings().Current());
    EXPECT_EQ(Chart(), all);
    EXPECT_TRUE(Summary().startsWith(QStringLiteral("48 readings")));
}

TEST_F(ReadingsTimeUi, AReadingPointedAtOnTheChartIsMarkedInTime) {
    Import("two-days.csv", TwoDays());
    Trigger("ReadingsTimeViewAction");
    ReadingsTimeView& view = form->Readings().TimeView();
    const Readings& r = *form->Readings().Current();
    // the reading of 2024-06-30 13:00 (Tdb 27, the only one), where the chart draws it
    const std::size_t i = 13;
    ASSERT_EQ(r.tdb[i], 27.0f);
    // Maps Tdb and AH to pixels for the main window's view at the readings' pressure, so the mouse
    // lands on the dot drawn for reading 13.
    const ChartMapping m(form->View(), r.patm);
    auto* picture = form->findChild<QWidget*>("psychart");
    const QPoint at(m.X(r.tdb[i]), m.Y(r.ah[i]));
    // Hovering the dot sets the time view's marked time and its label; processEvents lets them
    // update.
    QTest::mouseMove(picture, at);
    QApplication::processEvents();
    EXPECT_EQ(view.MarkedTime(), r.time[i]);
    EXPECT_EQ(view.findChild<QLabel*>("Label_markedTime")->text(),
              "Reading on the chart: 2024-06-30 13:00");
    QTest::mouseMove(picture, QPoint(5, 5));  // no reading there
    // Leaving the dots clears the marked time and empties its label.
    EXPECT_FALSE(view.MarkedTime());
    EXPECT_TRUE(view.findChild<QLabel*>("Label_markedTime")->text().isEmpty());
}

TEST_F(ReadingsTimeUi, DayAndNightTablesInCopyAndCsv) {
    Import("two-days.csv", TwoDays());
    Trigger("ReadingsDayNightAction");
    ReadingsDayNight& w = form->Readings().DayNight();
    ShowActive(w);
    // day zone: 20..30 degC (hours 6..16 of 6..19); night zone: 21..25, the nights at 20 below
    TypeInto(w.findChild<QLineEdit*>("Edit_dayZoneTdbLow"), "20");
    TypeInto(w.findChild<QLineEdit*>("Edit_dayZoneTdbHigh"), "30");
    TypeInto(w.findChild<QLineEdit*>("Edit_nightZoneTdbLow"), "21");
    TypeInto(w.findChild<QLineEdit*>("Edit_nightZoneTdbHigh"), "25");
    // Return in the last field applies both zones, and no box is expected.
    QTest::keyClick(w.findChild<QLineEdit*>("Edit_nightZoneTdbHigh"), Qt::Key_Return);
    EXPECT_TRUE(boxes.isEmpty());

    auto* summary = w.findChild<QTableWidget*>("Grid_dayNightStatistics");
    // One row for the day and one for the night.
    ASSERT_EQ(summary->rowCount(), 2);
    EXPECT_EQ(summary->item(0, 0)->text(), "Day");
    EXPECT_EQ(summary->item(0, 1)->text(), "28");  // hours of day in two days
    EXPECT_EQ(summary->item(0, 2)->text(), "22");  // 20..30 degC: 11 hours a day
    EXPECT_EQ(summary->item(1, 2)->text(), "0");
    EXPECT_EQ(summary->item(1, 4)->text(), "20");  // Tdb below, the night's hours
    // One row per day, with the second day on row 1.
    auto* perDay = w.findChild<QTableWidget*>("Grid_hoursPerDay");
    ASSERT_EQ(perDay->rowCount(), 2);
    EXPECT_EQ(perDay->item(1, 0)->text(), "2024-07-01");
    // Two month rows, because the two days fall in different months.
    EXPECT_EQ(w.findChild<QTableWidget*>("Grid_hoursPerMonth")->rowCount(), 2);

    // Copy puts tab-separated text on the clipboard: the source file, the day's hours, then the
    // tables.
    w.findChild<QPushButton*>("Btn_copy")->click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Source\ttwo-days.csv\nDay\t06:00 to 20:00\n"))
        << copied.toStdString();
    EXPECT_TRUE(copied.contains("Hours in the zone per month\nMonth\t"));
    // The first day's row: 11 of its 14 day hours inside is 11 / 14 = 78.6 %, followed by the
    // night's figures.
    EXPECT_TRUE(copied.contains("2024-06-30\t11\t14\t78.6\t0\t10\t0\n")) << copied.toStdString();

    const QString csv = dir.filePath("day-night.csv");
    // Answers the save dialog with a path in the test folder.
    w.chooseSavePath = [&] { return csv; };
    w.findChild<QPushButton*>("Btn_saveCsv")->click();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("Source,two-days.csv\n"));
    // The second month holds only the second day, so its comma-separated row repeats that day's
    // figures.
    EXPECT_TRUE(text.contains("2024-07,11,14,78.6,0,10,0\n")) << text.toStdString();

    // a bad limit (pasted: typed letters are refused): a box, the tables stay
    auto* rhLow = w.findChild<QLineEdit*>("Edit_dayZoneRHLow");
    QApplication::clipboard()->setText(QStringLiteral("1,2"));
    TypeInto(rhLow, "");
    QTest::keyClick(rhLow, Qt::Key_V, Qt::ControlModifier);
    // Applying an unreadable limit shows exactly one box and leaves the table at 22.
    w.findChild<QPushButton*>("Btn_dayNightApply")->click();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(summary->item(0, 2)->text(), "22");
}

// With the main window in IP the zones are typed in degree F and count as the same zones in
// SI; switching units shows them again unchanged.
TEST_F(ReadingsTimeUi, DayAndNightZonesTypedInIp) {
    Import("two-days.csv", TwoDays());
    // The units switch to IP before the window is opened, so its captions and fields start in
    // degree F.
    form->findChild<QAction*>("UnitsIP")->trigger();
    QApplication::processEvents();
    Trigger("ReadingsDayNightAction");
    ReadingsDayNight& w = form->Readings().DayNight();
    ShowActive(w);
    QStringList captions;
    for (QLabel* l : w.findChildren<QLabel*>()) captions << l->text();
    EXPECT_TRUE(captions.contains("Tdb (degree F)"));
    EXPECT_TRUE(captions.contains("AH (gr/lb DA)"));
    EXPECT_TRUE(captions.contains("Leaf offset (degree F)"));
    // 20..30 degC by day, 21..25 degC by night, as in SI above
    TypeInto(w.findChild<QLineEdit*>("Edit_dayZoneTdbLow"), "68");
    TypeInto(w.findChild<QLineEdit*>("Edit_dayZoneTdbHigh"), "86");
    // Each limit maps by (F − 32) × 5/9; 69.8 gives 21, which float arithmetic does not hit
    // exactly, hence the tolerance on the night's low below.
    TypeInto(w.findChild<QLineEdit*>("Edit_nightZoneTdbLow"), "69.8");
    TypeInto(w.findChild<QLineEdit*>("Edit_nightZoneTdbHigh"), "77");
    QTest::keyClick(w.findChild<QLineEdit*>("Edit_nightZoneTdbHigh"), Qt::Key_Return);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
    auto* summary = w.findChild<QTableWidget*>("Grid_dayNightStatistics");
    // The same counts as in SI, so the typed zones equal the SI ones.
    EXPECT_EQ(summary->item(0, 2)->text(), "22");
    EXPECT_EQ(summary->item(1, 2)->text(), "0");
    EXPECT_EQ(summary->item(1, 4)->text(), "20");
    // The zones are kept in degC; 68 and 86 degree F convert to exactly 20 and 30.
    EXPECT_EQ(w.DayZone()[ZoneProperty::Tdb].low, 20.0f);
    EXPECT_EQ(w.DayZone()[ZoneProperty::Tdb].high, 30.0f);
    EXPECT_NEAR(*w.NightZone()[ZoneProperty::Tdb].low, 21.0f, 1e-4f);

    // A copy of the night zone, kept to compare after it is applied again.
    const ZoneLimits night = w.NightZone();
    form->findChild<QAction*>("UnitsSI")->trigger();
    // In SI the fields show the stored degC values.
    EXPECT_EQ(w.findChild<QLineEdit*>("Edit_dayZoneTdbLow")->text(), "20");
    EXPECT_EQ(w.findChild<QLineEdit*>("Edit_dayZoneTdbHigh")->text(), "30");
    form->findChild<QAction*>("UnitsIP")->trigger();
    // Back in IP the field shows the value typed, not 21 converted and rounded again.
    EXPECT_EQ(w.findChild<QLineEdit*>("Edit_nightZoneTdbLow")->text(), "69.8");
    // applied again unchanged: the same zone to the last digit
    w.findChild<QPushButton*>("Btn_dayNightApply")->click();
    EXPECT_EQ(w.NightZone()[ZoneProperty::Tdb].low, night[ZoneProperty::Tdb].low);
    EXPECT_EQ(w.NightZone()[ZoneProperty::Tdb].high, night[ZoneProperty::Tdb].high);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
}

// The value axes follow the main window's units; the time shown stays.
TEST_F(ReadingsTimeUi, AxesInIpAndBack) {
    Import("two-days.csv", TwoDays());
    Trigger("ReadingsTimeViewAction");
    ReadingsTimeView& view = form->Readings().TimeView();
    auto* chart = view.findChild<QChartView*>("Chart_readingsTime")->chart();
    // Turns each vertical axis into its title, minimum and maximum, so whole sets of axes compare
    // as strings.
    const auto axes = [chart] {
        QStringList texts;
        for (QAbstractAxis* a : chart->axes(Qt::Vertical)) {
            const auto* v = static_cast<QValueAxis*>(a);
            texts << QStringLiteral("%1 %2..%3").arg(v->titleText()).arg(v->min()).arg(v->max());
        }
        return texts;
    };
    const QStringList si = axes();
    // Three vertical axes, temperature first.
    ASSERT_EQ(si.size(), 3);
    EXPECT_TRUE(si[0].startsWith("degree C ")) << si[0].toStdString();
    const auto shown = view.Shown();
    const auto* tdb = static_cast<QValueAxis*>(chart->axes(Qt::Vertical)[0]);
    // The SI limits, kept to check their conversion.
    const double siMin = tdb->min(), siMax = tdb->max();

    form->findChild<QAction*>("UnitsIP")->trigger();
    const QStringList ip = axes();
    ASSERT_EQ(ip.size(), 3);
    EXPECT_TRUE(ip[0].startsWith("degree F ")) << ip[0].toStdString();
    EXPECT_TRUE(ip[1].startsWith("% "));
    EXPECT_TRUE(ip[2].startsWith("psi "));
    // the temperatures (and the twentieth of their span either side) in degree F
    EXPECT_NEAR(tdb->min(), siMin * 9.0 / 5.0 + 32.0, 0.01);
    EXPECT_NEAR(tdb->max(), siMax * 9.0 / 5.0 + 32.0, 0.01);
    EXPECT_EQ(view.Shown(), shown);

    form->findChild<QAction*>("UnitsSI")->trigger();
    // Back in SI the axes are identical to the first ones, text for text.
    EXPECT_EQ(axes(), si);
}

TEST_F(ReadingsTimeUi, ZonesAndDayHoursAreRemembered) {
    Import("two-days.csv", TwoDays());
    ReadingsWindow& readings = form->Readings().Window();
    QApplication::processEvents();  // the import's own showing first
    ShowActive(readings);
    // The readings window's zone: Tdb low 18, applied.
    TypeInto(readings.findChild<QLineEdit*>("Edit_zoneTdbLow"), "18");
    readings.findChild<QPushButton*>("Btn_zoneApply")->click();
    Trigger("ReadingsDayNightAction");
    ReadingsDayNight& w = form->Readings().DayNight();
    // Day from 07:30, which is 7 × 60 + 30 = 450 minutes; the expected end of 1200 minutes is
    // 20:00.
    w.findChild<QTimeEdit*>("Edit_dayFrom")->setTime(QTime(7, 30));
    TypeInto(w.findChild<QLineEdit*>("Edit_nightZoneRHHigh"), "85");
    w.findChild<QPushButton*>("Btn_dayNightApply")->click();

    // The window is dropped and rebuilt from the same folder's ini file.
    form.reset();
    form = Make();
    // The readings windows are checked after a fresh import of the same file.
    Import("two-days.csv", TwoDays());
    EXPECT_EQ(form->Readings().Window().Zone()[ZoneProperty::Tdb].low, 18.0f);
    EXPECT_EQ(form->Readings().Window().findChild<QLineEdit*>("Edit_zoneTdbLow")->text(), "18");
    ReadingsDayNight& again = form->Readings().DayNight();
    EXPECT_EQ(again.Hours(), (DayHours{450, 1200}));
    EXPECT_EQ(again.NightZone()[ZoneProperty::RH].high, 85.0f);
    EXPECT_EQ(again.findChild<QLineEdit*>("Edit_nightZoneRHHigh")->text(), "85");
    EXPECT_EQ(again.findChild<QTimeEdit*>("Edit_dayFrom")->time(), QTime(7, 30));
}

TEST_F(ReadingsTimeUi, FitViewToReadingsAndWindowsBesideTheChart) {
    Import("two-days.csv", TwoDays());
    Trigger("FitViewToReadings");
    // 20..33 degC: centred on 26, half-width 10
    EXPECT_EQ(form->View().ZoomHalfWidth, 10);
    EXPECT_EQ(form->View().ViewLeft - 40 + 10, 26);

    const QRect screen(0, 0, 1920, 1080);
    const struct {
        QRect main;
        QSize size;
        QPoint at;
    } cases[] = {
        {{100, 50, 800, 600}, {600, 700}, {900, 50}},    // room on the right
        {{1000, 50, 800, 600}, {600, 700}, {400, 50}},   // on the left
        {{200, 50, 1600, 600}, {600, 700}, {1320, 50}},  // neither: the screen's right edge
        {{100, 600, 800, 400}, {600, 700}, {900, 380}},  // kept on the screen
    };
    // Case 1: 900 + 600 = 1500 ≤ 1920, so x is 900 and the top stays 50. Case 2: 1800 + 600 >
    // 1920, left gives 1000 − 600 = 400. Case 3: right reaches 2400 and left would be −400, so x =
    // 1920 − 600 = 1320. Case 4: 600 + 700 = 1300 > 1080, so y = 1080 − 700 = 380.
    for (const auto& c : cases) EXPECT_EQ(BesidePosition(c.main, c.size, screen), c.at);
}

}  // namespace
