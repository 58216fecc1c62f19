/*
 * Drives importing readings into the main window and the Readings window that shows their
 * statistics and zone. The fixture answers the open dialog with chosen through chooseOpenPath,
 * writes input files into a temporary folder and fires the import shortcut at the main window.
 * BoxLog keeps the boxes shown, and SetQuestionAnswerer answers the yes/no questions. The files
 * are a semicolon file with bad rows, a generated hourly weather file whose mean station pressure
 * is offered, an empty file, a missing file, a device and a pipe. Further tests cover typing zone
 * fields, hiding the readings, saving and copying the statistics, and the window's keyboard order.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "core/psy_property.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/chart_picture.h"
#include "ui/main_window.h"
#include "ui/readings_menu.h"
#include "ui/readings_window.h"

namespace {

// The main window with its readings: files made in a temporary folder, imported through the
// File menu's entry with the file dialog answered by the test, boxes recorded.
class ReadingsUi : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<MainWindow>();
        // Every open dialog returns chosen, so a test sets chosen before it fires the import.
        form->Readings().chooseOpenPath = [this] { return chosen; };
        ShowActive(*form);
    }
    void TearDown() override {
        form.reset();
        // The answerer is cleared because a test's lambda captures that test's local list by
        // reference.
        SetQuestionAnswerer({});
        BoxLog::TearDown();
    }

    // Uses EXPECT rather than ASSERT because it returns a value; the QFile closes as it leaves
    // scope, so the file is complete before it is imported.
    QString Write(const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    // "Import Readings..." from the File menu, by its shortcut.
    void ImportByKeys(const QString& path) {
        chosen = path;
        // Closing the readings window lets the main window become active and take Ctrl+Shift+I,
        // the import shortcut.
        Win()->close();  // the keys go to the main window
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }

    QWidget* Win() { return &form->Readings().Window(); }
    template <typename W>
    W* InWindow(const char* name) {
        // Finds the child by object name and reports the name if it is missing.
        W* w = Win()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Label(const char* name) { return InWindow<QLabel>(name)->text(); }
    QImage Chart() {
        return static_cast<ChartPicture*>(form->findChild<QWidget*>("psychart"))->Picture();
    }

    QTemporaryDir dir;
    QString chosen;
    std::unique_ptr<MainWindow> form;
};

// A day of hourly readings at 20..31 degC and 50 % RH, two bad rows among them.
QByteArray DayLog() {
    // The header uses semicolons as separators, units in brackets and CR LF line ends.
    QByteArray text = "Time;Tdb [C];RH [%]\r\n";
    for (int h = 0; h < 24; ++h) {
        text += QStringLiteral("2024-06-01 %1:00;%2;50\r\n")
                    .arg(h, 2, 10, QLatin1Char('0'))
                    .arg(20 + h % 12)
                    .toLatin1();
        if (h == 3) text += "2024-06-01 03:30;hot;50\r\n";  // line 6
        if (h == 9) text += "2024-06-01 09:30;20;101\r\n";  // line 13
    }
    return text;
}

TEST_F(ReadingsUi, FileMenuImportsAndTheWindowShowsTheStatistics) {
    QAction* file = form->findChild<QMenu*>("FileMenu")->menuAction();
    // The File menu's action comes first in the menu bar.
    EXPECT_EQ(form->menuBar()->actions().first(), file);  // File menu first
    const QImage before = Chart();
    ImportByKeys(Write("day.csv", DayLog()));

    // One box whose caption comes before the '|' and whose text lists each skipped row with its
    // line, column and reason.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Readings imported|24 readings imported from day.csv."));
    EXPECT_TRUE(boxes[0].contains("2 rows could not be read"));
    EXPECT_TRUE(boxes[0].contains("Line 6, column 2: 'hot' is not a number (Tdb)"));
    EXPECT_TRUE(boxes[0].contains("Line 13, column 3: RH '101' is too high"));
    ASSERT_TRUE(Win()->isVisible());
    EXPECT_TRUE(Label("Label_readingsSummary")
                    .startsWith("24 readings, from 2024-06-01 00:00 to 2024-06-01 23:00, one every "
                                "60 min. Rows skipped: 2."));
    auto* grid = InWindow<QTableWidget>("Grid_readingsStatistics");
    EXPECT_EQ(grid->item(0, 1)->text(), "20");    // Tdb min
    // Each value 20..31 appears twice, so the mean is (20 + 31) / 2 = 25.5.
    EXPECT_EQ(grid->item(0, 2)->text(), "25.5");  // mean of 20..31
    EXPECT_EQ(grid->item(0, 3)->text(), "31");
    EXPECT_EQ(grid->item(1, 2)->text(), "50");  // RH
    // No limits are set yet, so every hour counts as inside.
    EXPECT_EQ(Label("Label_zoneInside"), "Inside the zone: 24 h of 24 h (100 %)");
    // A day is few readings: dots on the chart, drawn beneath nothing of the state.
    EXPECT_NE(Chart(), before);
}

// The window is made by the first import that succeeds, not at the start nor by a refused file.
TEST_F(ReadingsUi, WindowIsMadeByTheFirstImport) {
    // Looks the window up among the main window's children by its object name.
    const auto made = [this] { return form->findChild<QWidget*>("ReadingsWindow"); };
    QAction* import = form->findChild<QAction*>("ImportReadings");
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(made(), nullptr);
    // A file that does not exist gives the open error and makes no window.
    chosen = dir.filePath("missing.csv");
    import->trigger();
    EXPECT_EQ(boxes, QStringList{"Error|Could not open missing.csv."});
    boxes.clear();
    EXPECT_EQ(made(), nullptr);

    chosen = Write("day.csv", DayLog());
    import->trigger();
    boxes.clear();
    ASSERT_NE(made(), nullptr);
    EXPECT_EQ(made(), Win());
    EXPECT_TRUE(Win()->isVisible());
    EXPECT_TRUE(Label("Label_readingsSummary").startsWith("24 readings"));
}

TEST_F(ReadingsUi, ZoneFieldsByKeyboardCountTheHours) {
    ImportByKeys(Write("day.csv", DayLog()));
    boxes.clear();
    auto* low = InWindow<QLineEdit>("Edit_zoneTdbLow");
    Win()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win()));
    // 22 goes into the low field, Tab moves to the high field, and Return there applies the zone.
    TypeInto(low, "22");
    QTest::keyClick(low, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "29.5");  // highest Tdb
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 22..29 in each half day: 8 of 12 hours twice.
    EXPECT_EQ(Label("Label_zoneInside"), "Inside the zone: 16 h of 24 h (66.7 %)");
    // Below 22 are 20 and 21 in each half day, 4 hours in all; above 29.5 are 30 and 31, another
    // 4; 16 / 24 = 66.7 %.
    EXPECT_EQ(Label("Label_zoneTdbBelow"), "4 h");
    EXPECT_EQ(Label("Label_zoneTdbAbove"), "4 h");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();

    // Letters and commas are refused as typed; pasted text that is no number gets the
    // conversion box, and the zone stays as it was.
    auto* vpdHigh = InWindow<QLineEdit>("Edit_zoneVPDHigh");
    TypeInto(vpdHigh, "1,2x");
    QTest::keyClick(vpdHigh, Qt::Key_B, Qt::AltModifier);
    // The comma and the x are refused, leaving 12.
    EXPECT_EQ(vpdHigh->text(), "12");
    QApplication::clipboard()->setText(QStringLiteral("1,2"));
    // Select all, then paste, so the field holds exactly 1,2.
    QTest::keyClick(vpdHigh, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(vpdHigh, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(vpdHigh, Qt::Key_Return);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Error|'1,2' is not a valid floating point value");
    // The high VPD stays unset, and the Tdb low applied earlier is kept.
    EXPECT_FALSE(form->Readings().Window().Zone()[ZoneProperty::VPD].high);
    EXPECT_EQ(*form->Readings().Window().Zone()[ZoneProperty::Tdb].low, 22.0f);
    // Lowest above highest.
    TypeInto(InWindow<QLineEdit>("Edit_zoneVPDHigh"), "0.5");
    TypeInto(InWindow<QLineEdit>("Edit_zoneVPDLow"), "1");
    QTest::keyClick(InWindow<QLineEdit>("Edit_zoneVPDLow"), Qt::Key_Return);
    // A second box; the low VPD is not stored.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "Error|The lowest VPD lies above the highest.");
    EXPECT_FALSE(form->Readings().Window().Zone()[ZoneProperty::VPD].low);
}

// The File menu's readings entries first apply the value typed into the main window; a refused
// value stops them.
TEST_F(ReadingsUi, EntriesCommitTheFieldBeingEdited) {
    const QString path = Write("day.csv", DayLog());
    auto* tdb = form->findChild<QLineEdit*>(QStringLiteral("Edit_tdb"));
    // 99 is typed into the main window's Tdb field but not committed.
    TypeInto(tdb, "99");
    chosen = path;
    QTest::keyClick(tdb, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1);
    // The field's value is committed first and refused, so the import does not run.
    EXPECT_EQ(boxes[0], "Error|Tdb is too high. Please reinput!!");
    EXPECT_FALSE(Win()->isVisible());
    // Tdb stays at 20.
    EXPECT_EQ(form->State().Tdb, 20.0f);

    TypeInto(tdb, "25");
    // With 25 accepted, the same shortcut commits it and goes on to import.
    QTest::keyClick(tdb, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith("Readings imported|24 readings imported from day.csv."));
    EXPECT_EQ(form->State().Tdb, 25.0f);
    EXPECT_TRUE(Win()->isVisible());
}

TEST_F(ReadingsUi, ABadFileLeavesTheReadingsAsTheyWere) {
    ImportByKeys(Write("day.csv", DayLog()));
    // The current readings object, kept to check that a failed import does not replace it.
    const Readings* first = form->Readings().Current();
    ASSERT_NE(first, nullptr);
    boxes.clear();
    const QImage chart = Chart();
    // A header and a blank line: no reading can be read.
    ImportByKeys(Write("bad.csv", "Temperature,Humidity\n\n"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0],
              "Error|Could not import bad.csv. The file holds no reading that could be read.");
    // Still the same object, with its 24 readings and the same chart.
    ASSERT_EQ(form->Readings().Current(), first);
    EXPECT_EQ(first->size(), 24u);
    EXPECT_EQ(Chart(), chart);
    ImportByKeys(dir.filePath("missing.csv"));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "Error|Could not open missing.csv.");
    EXPECT_EQ(form->Readings().Current()->size(), 24u);
}

QByteArray Weather() {
    // Eight header lines, then 200 hourly rows.
    QByteArray text =
        "LOCATION,Somewhere,XX,XXX,TMY3,123456,52.00,13.00,1.0,50.0\nDESIGN CONDITIONS,0\n"
        "TYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\nHOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
        "COMMENTS 1,test\nCOMMENTS 2,\nDATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
    // The day is 1 + (h − 1) / 24 and the hour 1 + (h − 1) % 24. Every 7th hour has 99.9 in column
    // 7, which the test expects to be skipped; the others read 10 + h % 20. The rows also carry
    // 5.0, 60, and a pressure alternating 95000 and 97000 Pa, whose mean is 96 kPa.
    for (int h = 1; h <= 200; ++h)
        text += QStringLiteral("1999,1,%1,%2,60,A7A7,%3,5.0,60,%4,0\n")
                    .arg(1 + (h - 1) / 24)
                    .arg(1 + (h - 1) % 24)
                    .arg(h % 7 == 0 ? QStringLiteral("99.9") : QString::number(10 + h % 20))
                    .arg(h % 2 ? 95000 : 97000)
                    .toLatin1();
    return text;
}

TEST_F(ReadingsUi, WeatherFileAsksForItsPressure) {
    QStringList questions;
    // Every question is recorded and answered yes.
    SetQuestionAnswerer([&](const QString& caption, const QString& text) {
        questions << caption + "|" + text;
        return true;
    });
    ImportByKeys(Write("year.epw", Weather()));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0],
              "Readings pressure|The weather file gives a mean station pressure of 96 kPa; the "
              "program uses 101.325 kPa.\nUse the file's mean station pressure?");
    EXPECT_FLOAT_EQ(form->State().Patm, 96.0f);
    const Readings* r = form->Readings().Current();
    ASSERT_NE(r, nullptr);
    // Multiples of 7 up to 200 are 7..196, 28 rows in all, leaving 172 readings.
    EXPECT_EQ(r->size(), 200u - 28u);  // every 7th hour misses its dry bulb
    EXPECT_EQ(r->patm, 96.0f);
    // AH follows from the saturation pressure at 5 degC taken as the vapour pressure, at the
    // file's 96 kPa.
    EXPECT_NEAR(r->ah[0], PsyProperty(AH_Pw, 96.0f, PsyProperty(Pws_T, 5.0f)), 1e-7f);
    // The dry bulbs read run 10..29, so the expected design value is 29.
    EXPECT_TRUE(
        Label("Label_design").startsWith(QStringLiteral("Design dry bulb 0.4 %: 29 \u00B0C")))
        << Label("Label_design").toStdString();
    EXPECT_TRUE(boxes.size() == 1 &&
                boxes[0].contains("Line 15, column 7: the dry bulb is missing"));

    // No: the program keeps its pressure.
    SetQuestionAnswerer([](const QString&, const QString&) { return false; });
    // The pressure is put back, so the file's 96 kPa differs again and the question is asked.
    form->Set_Patm(101.325f);
    boxes.clear();
    ImportByKeys(Write("year.epw", Weather()));
    EXPECT_EQ(boxes.size(), 1);  // imported again, with its summary
    EXPECT_FLOAT_EQ(form->State().Patm, 101.325f);
    EXPECT_FLOAT_EQ(form->Readings().Current()->patm, 101.325f);
}

// In IP the question says the pressures in psi and the design values are in degree F.
TEST_F(ReadingsUi, WeatherFileInIpUnits) {
    QStringList questions;
    SetQuestionAnswerer([&](const QString& caption, const QString& text) {
        questions << caption + "|" + text;
        return false;
    });
    form->findChild<QAction*>("UnitsIP")->trigger();
    ImportByKeys(Write("year.epw", Weather()));
    ASSERT_EQ(questions.size(), 1);
    // 96 kPa is 13.924 psi and 101.325 kPa is 14.696 psi.
    EXPECT_EQ(questions[0],
              "Readings pressure|The weather file gives a mean station pressure of 13.924 psi; "
              "the program uses 14.696 psi.\nUse the file's mean station pressure?");
    // 29 × 9/5 + 32 = 84.2 degree F.
    EXPECT_TRUE(
        Label("Label_design").startsWith(QStringLiteral("Design dry bulb 0.4 %: 84.2 \u00B0F")))
        << Label("Label_design").toStdString();
    EXPECT_TRUE(boxes.size() == 1 && boxes[0].startsWith("Readings imported|"));
    boxes.clear();
}

TEST_F(ReadingsUi, HideToggleAndSaveAsCsv) {
    // The chart before any readings.
    const QImage empty = Chart();
    ImportByKeys(Write("day.csv", DayLog()));
    const QImage with = Chart();
    QAction* show = form->findChild<QAction*>("ShowReadings");
    // After an import the entry is enabled and checked.
    ASSERT_TRUE(show->isEnabled() && show->isChecked());
    show->trigger();
    // Hidden readings leave the chart identical to the one without readings.
    EXPECT_EQ(Chart(), empty);
    show->trigger();
    EXPECT_EQ(Chart(), with);

    const QString csv = dir.filePath("stats.csv");
    // Answers the save dialog with a path in the test folder.
    form->Readings().Window().chooseSavePath = [&] { return csv; };
    auto* save = InWindow<QPushButton>("Btn_saveCsv");
    Win()->activateWindow();
    save->setFocus();
    // Space on the focused button presses it.
    QTest::keyClick(save, Qt::Key_Space);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The file begins with the count, the skipped rows and the first time.
    EXPECT_TRUE(text.startsWith("Readings,24\nSkipped rows,2\nFrom,2024-06-01 00:00\n"))
        << text.toStdString();
    // The Tdb row gives its unit, then minimum, mean and maximum.
    EXPECT_TRUE(text.contains("Tdb,degree C,20,25.5,31\n"));

    InWindow<QPushButton>("Btn_copy")->click();
    // Copy gives the same content with tabs.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Readings\t24\n"));

    // A folder that cannot take the file: a box, nothing written.
    form->Readings().Window().chooseSavePath = [&] { return dir.filePath("no/such/folder.csv"); };
    boxes.clear();
    save->click();
    ASSERT_EQ(boxes.size(), 1);
    // The box names the path in native separators, in quotes.
    EXPECT_TRUE(boxes[0].startsWith("Error|Could not save \"" +
                                    QDir::toNativeSeparators(dir.filePath("no/such/folder.csv")) +
                                    "\""));
}

}  // namespace

namespace {

// The README's picture: a year of readings from PSY_READINGS_CSV on the chart with a zone,
// beside the Readings window, saved to PSY_READINGS_SHOT (scripts/readings-shot).
TEST_F(ReadingsUi, ReadmePicture) {
    const QString data = qEnvironmentVariable("PSY_READINGS_CSV");
    const QString out = qEnvironmentVariable("PSY_READINGS_SHOT");
    // Runs only when both variables are set.
    if (data.isEmpty() || out.isEmpty())
        GTEST_SKIP() << "PSY_READINGS_CSV or PSY_READINGS_SHOT not set";
    ImportByKeys(data);
    ASSERT_NE(form->Readings().Current(), nullptr);
    Win()->show();
    Win()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win()));
    const struct {
        const char* field;
        const char* text;
    } zone[] = {{"Edit_zoneTdbLow", "18"},  {"Edit_zoneTdbHigh", "28"},  {"Edit_zoneRHHigh", "85"},
                {"Edit_zoneVPDLow", "0.4"}, {"Edit_zoneVPDHigh", "1.2"}, {"Edit_leafOffset", "-1"}};
    for (const auto& z : zone) TypeInto(InWindow<QLineEdit>(z.field), QString::fromLatin1(z.text));
    // Return in the last field applies every value typed.
    QTest::keyClick(InWindow<QLineEdit>("Edit_leafOffset"), Qt::Key_Return);
    // Zoomed out to show the whole year.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(form->findChild<QToolButton*>("ZoomOut"), Qt::LeftButton);
    const QPixmap main = form->grab();
    const QPixmap stats = Win()->grab();
    // Main window and readings window side by side with an 8 px gap, on white, as tall as the
    // taller one.
    QPixmap both(main.width() + stats.width() + 8, std::max(main.height(), stats.height()));
    both.fill(Qt::white);
    QPainter p(&both);
    p.drawPixmap(0, 0, main);
    p.drawPixmap(main.width() + 8, 0, stats);
    p.end();
    EXPECT_TRUE(both.save(out));
}

}  // namespace

namespace {

// Something that is not a regular file is refused before it is read: reading /dev/zero or a
// pipe would not end.
TEST_F(ReadingsUi, DevicesAndPipesAreRefused) {
    const QString fifo = dir.filePath("pipe.csv");
    // Makes a named pipe in the test folder that only the owner can read and write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* box;
    } cases[] = {
        {QStringLiteral("/dev/zero"),
         "Error|Could not import zero. It is not a regular file but a device, a pipe or a socket."},
        {fifo,
         "Error|Could not import pipe.csv. It is not a regular file but a device, a pipe "
         "or a socket."},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // Import refuses the path and returns false, the box names only the file name, and no
        // readings are current.
        EXPECT_FALSE(form->Readings().Import(c.path));
        EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.box)});
        EXPECT_EQ(form->Readings().Current(), nullptr);
    }
}

// One skipped row is one row; a weather file whose pressure is the program's is not asked
// about.
TEST_F(ReadingsUi, OneRowAndEqualPressuresAreSaidAsSuch) {
    QStringList questions;
    SetQuestionAnswerer([&](const QString& caption, const QString&) {
        questions << caption;
        return true;
    });
    const struct {
        const char* name;
        QByteArray text;
        const char* box;
        int questions;
    } cases[] = {
        {"one.csv", "Tdb,RH\n20,50\nx,50\n",
         "Readings imported|1 reading imported from one.csv.\n1 row could not be read and was "
         "skipped:\nLine 3, column 1: 'x' is not a number (Tdb)",
         0},
        {"same.epw",
         "LOCATION,X\nDESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
         "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,\nCOMMENTS 2,\nDATA PERIODS,1,1,Data\n"
         "1999,1,1,1,60,A7,20.0,10.0,52,101325,0\n1999,1,1,2,60,A7,20.0,10.0,52,101325,0\n",
         "", 0},
        {"other.epw",
         "LOCATION,X\nDESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
         "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,\nCOMMENTS 2,\nDATA PERIODS,1,1,Data\n"
         "1999,1,1,1,60,A7,20.0,10.0,52,101300,0\n",
         "", 1},
    };
    for (const auto& c : cases) {
        boxes.clear();
        questions.clear();
        // Reset for each case, because a yes changes the program's pressure.
        form->Set_Patm(101.325f);
        ASSERT_TRUE(form->Readings().Import(Write(c.name, c.text))) << c.name;
        EXPECT_EQ(boxes.join("; "), QString::fromLatin1(c.box)) << c.name;
        EXPECT_EQ(questions.size(), c.questions) << c.name;
    }
    // The summary describes the last import, the single row of other.epw.
    EXPECT_TRUE(Label("Label_readingsSummary").startsWith("1 hourly reading of a weather file"));
}

// Keyboard only: the window opens at the zone, Tab and Shift+Tab pass through the table
// (arrow keys move inside it) to every field and button.
TEST_F(ReadingsUi, TabLeavesTheTableAndReachesEveryControl) {
    ImportByKeys(Write("day.csv", DayLog()));
    boxes.clear();
    Win()->show();
    Win()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win()));
    // The window opens with the focus in the zone's low Tdb field.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Edit_zoneTdbLow");

    // The expected cycle of 17 controls; the grid is last, so the walk starts at index 16.
    const QStringList chain{
        "Combo_zoneTarget",       "Edit_zoneTdbLow", "Edit_zoneTdbHigh", "Edit_zoneRHLow",
        "Edit_zoneRHHigh",        "Edit_zoneAHLow",  "Edit_zoneAHHigh",  "Edit_zoneVPDLow",
        "Edit_zoneVPDHigh",       "Edit_zoneHLow",   "Edit_zoneHHigh",   "Edit_leafOffset",
        "Btn_zoneApply",          "Btn_copy",        "Btn_saveCsv",      "Btn_close",
        "Grid_readingsStatistics"};
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int direction;
    } ways[] = {{Qt::Key_Tab, Qt::NoModifier, 1}, {Qt::Key_Backtab, Qt::ShiftModifier, -1}};
    for (const auto& way : ways) {
        InWindow<QWidget>("Grid_readingsStatistics")->setFocus();
        int at = static_cast<int>(chain.size()) - 1;
        for (int step = 0; step < chain.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), way.key, way.modifiers);
            // Adding the count keeps the index non-negative going back: from 0 with −1, (0 − 1 +
            // 17) % 17 = 16, the grid.
            at = (at + way.direction + static_cast<int>(chain.size())) % chain.size();
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), chain[at])
                << "step " << step << " direction " << way.direction;
        }
    }
    // Inside the table the arrow keys move the current cell (left there when closed).
    auto* grid = InWindow<QTableWidget>("Grid_readingsStatistics");
    grid->setFocus();
    // From (0, 0), Down then Right lands on (1, 1), and the focus stays in the grid.
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // Close by keyboard.
    Win()->findChild<QWidget*>("Btn_close")->setFocus();
    // Space on the focused Close button hides the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(Win()->isVisible());
    // Opened again from the File menu (left in the table before): at the zone again.
    form->findChild<QAction*>("ReadingsWindowAction")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win()));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Edit_zoneTdbLow");
}

}  // namespace
