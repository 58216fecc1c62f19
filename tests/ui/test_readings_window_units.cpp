/*
 * Checks that the readings window's statistics, labels, CSV export and clipboard copy follow the
 * main window's unit system. It also checks that zone limits typed in IP units select the same
 * readings as their SI equivalents. The fixture imports a generated day of readings through the
 * main window's import action and its open-path hook. Every helper then reads or drives the
 * readings window owned by the main window. Units switch through the Set menu actions or the
 * Ctrl+Shift+U shortcut, and Csv saves through the window's save-path hook into the temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "tests/ui/dialog_test_support.h"
#include "ui/main_window.h"
#include "ui/readings_menu.h"
#include "ui/readings_window.h"

namespace {

// The readings window beside a main window whose units are switched by its Set menu entries.
class ReadingsUnitsUi : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<MainWindow>();
        ShowActive(*form);
        // a day of hourly readings at 20..31 degC and 50 % RH
        QByteArray text = "Time;Tdb [C];RH [%]\r\n";
        // Temperatures cycle as 20 + h % 12, so hours 0..11 and 12..23 each give 20..31 degC once:
        // min 20, max 31, mean 25.5.
        for (int h = 0; h < 24; ++h)
            text += QStringLiteral("2024-06-01 %1:00;%2;50\r\n")
                        .arg(h, 2, 10, QLatin1Char('0'))
                        .arg(20 + h % 12)
                        .toLatin1();
        const QString path = dir.filePath("day.csv");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        // The hook replaces the open dialog, so the action imports this file without user input.
        form->Readings().chooseOpenPath = [path] { return path; };
        form->findChild<QAction*>("ImportReadings")->trigger();
        // Any message box raised by the import fails the setup, and its texts are printed with the
        // failure.
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
        Win().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Win()));
    }
    void TearDown() override {
        form.reset();
        BoxLog::TearDown();
    }

    ReadingsWindow& Win() { return form->Readings().Window(); }
    template <typename W>
    W* Find(const QString& name) {
        W* w = Win().findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void Units(UnitSystem u) {
        form->findChild<QAction*>(u == UnitSystem::SI ? "UnitsSI" : "UnitsIP")->trigger();
        // Pending events are processed before the check so the window has applied the switch
        // before any of its texts are read.
        QApplication::processEvents();
        ASSERT_EQ(form->Units(), u);
    }
    // Every text the window shows: the statistics and the labels.
    QStringList Shown() {
        QStringList texts;
        auto* grid = Find<QTableWidget>("Grid_readingsStatistics");
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                texts << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        for (QLabel* l : Win().findChildren<QLabel*>()) texts << l->text();
        for (QLineEdit* f : Win().findChildren<QLineEdit*>()) texts << f->text();
        return texts;
    }
    QByteArray Csv() {
        const QString path = dir.filePath("stats.csv");
        Win().chooseSavePath = [path] { return path; };
        // The window is activated before the key press so the Space key reaches the focused save
        // button.
        Win().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Win()));
        auto* save = Find<QPushButton>("Btn_saveCsv");
        save->setFocus();
        // Space presses the focused button as a user would; every call saves to and reads back the
        // same stats.csv path.
        QTest::keyClick(save, Qt::Key_Space);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The count texts of the zone.
    QStringList Counts() {
        QStringList texts;
        for (QLabel* l : Win().findChildren<QLabel*>())
            if (l->objectName().startsWith("Label_zone"))
                texts << l->objectName() + "=" + l->text();
        return texts;
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> form;
};

TEST_F(ReadingsUnitsUi, StatisticsInIpAndBackToSiUnchanged) {
    const QStringList si = Shown();
    // These SI captures, taken before any switch, are the reference that must come back exactly
    // after returning to SI.
    const QByteArray siCsv = Csv();
    // the main window's shortcut, as a user switches
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(form->Units(), UnitSystem::IP);

    auto* grid = Find<QTableWidget>("Grid_readingsStatistics");
    // Rows 0 and 1 check unit and values: 20, 25.5 and 31 degC give 20*1.8+32 = 68, 77.9 and 87.8
    // degF. Rows 4..6 check only the unit column, and rows 2 and 3 are not checked here.
    const struct {
        int row;
        const char *unit, *min, *mean, *max;
    } kRows[] = {
        {0, "degree F", "68", "77.9", "87.8"},  // 20, 25.5, 31 degC
        {1, "%", "50", "50", "50"},
        {4, "gr/lb DA", nullptr, nullptr, nullptr},
        {5, "Btu/lb DA", nullptr, nullptr, nullptr},
        {6, "psi", nullptr, nullptr, nullptr},
    };
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(grid->item(r.row, 0)->text(), r.unit);
        if (r.min) {
            EXPECT_EQ(grid->item(r.row, 1)->text(), r.min);
            EXPECT_EQ(grid->item(r.row, 2)->text(), r.mean);
            EXPECT_EQ(grid->item(r.row, 3)->text(), r.max);
        }
    }
    // 20 degC at 50 %: h 38.6 kJ/kg = 24.3 Btu/lb from 0 degF; Pws 2.339 kPa, VPD half of it
    EXPECT_NEAR(grid->item(5, 1)->text().toDouble(), 38.6 / 2.326 + 7.689, 0.05);
    // Half of 2.339 kPa is 1.1695 kPa, and dividing by 6.894757 kPa per psi gives about 0.1696
    // psi.
    EXPECT_NEAR(grid->item(6, 1)->text().toDouble(), 0.5 * 2.339 / 6.894757, 0.001);
    const QStringList ip = Shown();
    EXPECT_TRUE(ip.contains("Tdb (degree F)"));
    EXPECT_TRUE(ip.contains("AH (gr/lb DA)"));
    EXPECT_TRUE(ip.contains("VPD (psi)"));
    EXPECT_TRUE(ip.contains("Leaf offset (degree F)"));

    const QByteArray ipCsv = Csv();
    // The CSV separates fields with commas and ends lines with LF, while the clipboard copy below
    // uses tabs.
    EXPECT_TRUE(ipCsv.contains("Tdb,degree F,68,77.9,87.8\n")) << ipCsv.toStdString();
    EXPECT_TRUE(ipCsv.contains("\nVPD,psi,"));
    // The leaf offset line carries its unit in its name and has a single value field, 0 with the
    // window's starting offset.
    EXPECT_TRUE(ipCsv.contains("\nLeaf offset (degree F),0\n"));
    Find<QPushButton>("Btn_copy")->click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Tdb\tdegree F\t68\t77.9\t87.8\n"));

    Units(UnitSystem::SI);
    // Returning to SI must restore every shown text and the CSV byte for byte, so no rounding from
    // the IP display leaks back.
    EXPECT_EQ(Shown(), si);
    EXPECT_EQ(Csv(), siCsv);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
}

// A limit typed in IP takes the zone the SI limit takes: the same counts; the zone stays as it
// is through a switch of units, and an unchanged IP text applied again keeps it exactly.
TEST_F(ReadingsUnitsUi, IpLimitsByKeysCountAsTheSiOnes) {
    const struct {
        const char* field;
        const char *si, *ip;
    } kCases[] = {
        {"Edit_zoneTdbLow", "21.5", "70.7"}, {"Edit_zoneTdbHigh", "29.5", "85.1"},
        {"Edit_zoneRHHigh", "45", "45"},     {"Edit_zoneAHLow", "0.01", "70"},
        {"Edit_zoneAHHigh", "0.012", "84"},  {"Edit_zoneVPDHigh", "1.5", "0.2176"},
        {"Edit_zoneVPDLow", "1.2", "0.174"}, {"Edit_zoneHHigh", "49", "28.76"},
        {"Edit_zoneHLow", "40", "24.89"},    {"Edit_leafOffset", "2", "3.6"},
    };
    // Each application starts from an empty zone, so only the one typed limit shapes the counts
    // returned for comparison.
    const auto typeAndApply = [this](const char* name, const char* text) {
        Win().SetZone({});
        Win().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Win()));
        auto* f = Find<QLineEdit>(name);
        TypeInto(f, text);
        QTest::keyClick(f, Qt::Key_Return);
        return Counts();
    };
    // The IP texts are the SI values converted. For example, 21.5 degC gives 70.7 degF, and a
    // ratio of 0.01 at 7000 grains per pound gives 70 gr/lb. Likewise 1.5 kPa / 6.894757 gives
    // 0.2176 psi, and the 2 K leaf offset gives 2*1.8 = 3.6 degF, with no 32 added because it is a
    // difference.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.field);
        Units(UnitSystem::SI);
        const QStringList si = typeAndApply(c.field, c.si);
        const ZoneLimits siZone = Win().Zone();
        Units(UnitSystem::IP);
        const QStringList ip = typeAndApply(c.field, c.ip);
        EXPECT_EQ(ip, si);
        const ZoneLimits zone = Win().Zone();
        for (int k = 0; k < kZonePropertyCount; ++k)
            for (const auto& [a, b] : {std::pair{zone.limit[k].low, siZone.limit[k].low},
                                       std::pair{zone.limit[k].high, siZone.limit[k].high}}) {
                ASSERT_EQ(a.has_value(), b.has_value());
                if (a) {
                    // The IP texts are rounded, so each limit is held only to 0.1 % of the SI one,
                    // while the presence of each bound must match exactly.
                    EXPECT_NEAR(*a, *b, 1e-3 * std::fabs(*b));
                }
            }
        EXPECT_NEAR(zone.leafOffset, siZone.leafOffset, 1e-4);

        // Going to SI and back redisplays the IP text from the stored value. Pressing Return on
        // that unchanged text must leave the zone exactly equal, so re-applying a rounded display
        // never shifts a limit.
        Units(UnitSystem::SI);
        Units(UnitSystem::IP);
        auto* f = Find<QLineEdit>(c.field);
        QTest::keyClick(f, Qt::Key_Return);
        const ZoneLimits again = Win().Zone();
        for (int k = 0; k < kZonePropertyCount; ++k) {
            EXPECT_EQ(again.limit[k].low, zone.limit[k].low);
            EXPECT_EQ(again.limit[k].high, zone.limit[k].high);
        }
        EXPECT_EQ(again.leafOffset, zone.leafOffset);
        EXPECT_EQ(Counts(), si);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();

    // The leaf offset's bounds said in the units typed.
    TypeInto(Find<QLineEdit>("Edit_leafOffset"), "40");
    QTest::keyClick(Find<QLineEdit>("Edit_leafOffset"), Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{"Error|The leaf offset lies between -36 and 36 degree F."});
}

}  // namespace
