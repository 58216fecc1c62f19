#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "chart/recording_canvas.h"
#include "tests/ui/window_fixture.h"
#include "ui/design_zones_window.h"
#include "ui/points_session.h"
#include "ui/points_wiring.h"
#include "ui/readings_menu.h"
#include "ui/readings_window.h"

namespace {

class DesignZonesUi : public WindowFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        boxCaptions = true;
        WindowFixture::SetUp();
        SetSaveChangesHook([](const QString&, const QString&) { return SaveChoice::Discard; });
        Open([this](MainWindow& w) { parts = AttachPoints(w); });
    }
    void TearDown() override {
        SetSaveChangesHook({});
        WindowFixture::TearDown();
    }

    QAction* SetMenuEntry(const char* name) {
        for (QAction* top : form->menuBar()->actions())
            if (QString(top->text()).remove(QLatin1Char('&')) == "Set" && top->menu())
                for (QAction* a : top->menu()->actions())
                    if (a->objectName() == name) return a;
        return nullptr;
    }

    DesignZonesWindow* ZonesWindow() { return form->findChild<DesignZonesWindow*>(); }
    const PointsDocument& Doc() const { return parts.session->Document(); }

    // Makes w the active window and waits until it is (the main window's own activation may
    // still be on its way).
    static void Activate(QWidget* w) {
        for (int i = 0; i < 100 && QApplication::activeWindow() != w; ++i) {
            w->activateWindow();
            QTest::qWait(10);
        }
        ASSERT_EQ(QApplication::activeWindow(), w);
    }

    // Presses a key on the active window's focus and lets the event loop run.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void Keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    // Runs `act` on the zone dialog once it is open; it is closed after if `act` left it open.
    static void WhenOpen(std::function<void(QDialog&)> act, int triesLeft = 300) {
        QTimer::singleShot(10, [act, triesLeft] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) {
                if (triesLeft > 0)
                    WhenOpen(act, triesLeft - 1);
                else
                    ADD_FAILURE() << "no dialog opened";
                return;
            }
            Activate(d);
            act(*d);
            if (d->isVisible()) d->reject();
        });
    }

    QTemporaryDir dir;
    PointsParts parts{};
};

}  // namespace

// A zone added with the keyboard only: the menu entry, Alt+A, typing and Tab through the
// dialog, Enter. A text that is no number and a lowest limit above the highest are reported
// and keep the dialog open; the document takes the zone once it is right.
TEST_F(DesignZonesUi, AddAZoneByKeysIntoTheDocumentTheChartAndTheReadingsTarget) {
    QAction* entry = SetMenuEntry("DesignZones");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Design Zones...");
    entry->trigger();
    DesignZonesWindow* window = ZonesWindow();
    ASSERT_NE(window, nullptr);
    Activate(window);
    EXPECT_FALSE(window->findChild<QPushButton*>("Btn_removeZone")->isEnabled());

    bool sawDialog = false;
    WhenOpen([&](QDialog& d) {
        sawDialog = true;
        EXPECT_EQ(d.windowTitle(), "Add Design Zone");
        ASSERT_EQ(QApplication::focusWidget(), d.findChild<QLineEdit*>("Edit_zoneName"));
        Key(Qt::Key_A, Qt::ControlModifier);
        Keys("Ripening room");
        Key(Qt::Key_Tab);
        Key(Qt::Key_Down);  // the second colour: orange
        Key(Qt::Key_Tab);
        Keys("13");  // Tdb
        Key(Qt::Key_Tab);
        Keys("18");
        Key(Qt::Key_Tab);
        Keys("95");  // RH, the wrong way round
        Key(Qt::Key_Tab);
        Keys("85");
        Key(Qt::Key_Tab);
        Keys("-x");  // AH: the letter is refused as typed, "-" alone is no number
        Key(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.findChild<QLineEdit*>("Edit_zoneAHLow")->text(), "-");
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(Doc().zones.empty());
        // the RH row put right
        QLineEdit* rhLow = d.findChild<QLineEdit*>("Edit_zoneRHLow");
        rhLow->setFocus();
        rhLow->selectAll();
        Keys("85");
        Key(Qt::Key_Tab);
        Key(Qt::Key_A, Qt::ControlModifier);
        Keys("95");
        Key(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    // an access key clicks its button a moment later, as a press shown
    ASSERT_TRUE(QTest::qWaitFor([&] { return sawDialog; }));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], "Error|'-' is not a valid floating point value");
    EXPECT_EQ(boxes[1], "Error|The lowest RH lies above the highest.");

    ASSERT_EQ(Doc().zones.size(), 1u);
    const DesignZone& z = Doc().zones[0];
    EXPECT_EQ(z.name, "Ripening room");
    EXPECT_EQ(z.colour, kZoneColours[1].rgb);
    EXPECT_EQ(z.limits[ZoneProperty::Tdb].low, 13.0f);
    EXPECT_EQ(z.limits[ZoneProperty::Tdb].high, 18.0f);
    EXPECT_EQ(z.limits[ZoneProperty::RH].low, 85.0f);
    EXPECT_EQ(z.limits[ZoneProperty::RH].high, 95.0f);
    EXPECT_FALSE(z.limits[ZoneProperty::AH].low);
    EXPECT_TRUE(parts.session->Modified());
    auto* list = window->findChild<QListWidget*>("List_designZones");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Ripening room: Tdb 13 .. 18 degree C, RH 85 .. 95 %");

    // on the chart, named in its legend
    RecordingCanvas canvas;
    form->DrawShownChart(canvas);
    EXPECT_GE(canvas.FindText("Ripening room"), 0);

    // the readings window's target, chosen with the keyboard
    ReadingsWindow& readings = form->Readings().Window();
    readings.show();
    Activate(&readings);
    auto* target = readings.findChild<QComboBox*>("Combo_zoneTarget");
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->count(), 2);
    target->setFocus();
    Key(Qt::Key_Down);
    EXPECT_EQ(readings.TargetName(), "Ripening room");
    EXPECT_TRUE(readings.Zone() == z.limits);
    auto* tdbLow = readings.findChild<QLineEdit*>("Edit_zoneTdbLow");
    EXPECT_EQ(tdbLow->text(), "13");
    EXPECT_FALSE(tdbLow->isEnabled());

    // the zone's new limits follow into the target; removed, the own limits come back
    DesignZone warmer = z;
    warmer.limits[ZoneProperty::Tdb].low = 14.0f;
    ASSERT_TRUE(
        parts.session->Change([&](PointsDocument& d) { return ReplaceZone(d, 0, warmer); }));
    EXPECT_EQ(readings.Zone()[ZoneProperty::Tdb].low, 14.0f);
    ASSERT_TRUE(parts.session->Change([](PointsDocument& d) { return RemoveZone(d, 0); }));
    EXPECT_EQ(readings.TargetName(), "");
    EXPECT_TRUE(tdbLow->isEnabled());
    EXPECT_EQ(tdbLow->text(), "");
    EXPECT_FALSE(readings.Zone().any());
    EXPECT_EQ(target->count(), 1);
}

// Edit by Enter on the list, remove by Delete; a refused edit (another zone's name) changes
// nothing.
TEST_F(DesignZonesUi, EditAndRemoveFromTheList) {
    for (const char* name : {"Clean room", "Store"}) {
        DesignZone z{name, 0x3366CC, {}};
        z.limits[ZoneProperty::RH].high = 45.0f;
        ASSERT_TRUE(parts.session->Change([&](PointsDocument& d) { return AddZone(d, z); }));
    }
    SetMenuEntry("DesignZones")->trigger();
    DesignZonesWindow* window = ZonesWindow();
    Activate(window);
    auto* list = window->findChild<QListWidget*>("List_designZones");
    ASSERT_EQ(list->count(), 2);
    list->setFocus();
    list->setCurrentRow(1);

    bool edited = false;
    WhenOpen([&](QDialog& d) {
        edited = true;
        EXPECT_EQ(d.windowTitle(), "Edit Design Zone");
        EXPECT_EQ(d.findChild<QLineEdit*>("Edit_zoneRHHigh")->text(), "45");
        Key(Qt::Key_A, Qt::ControlModifier);
        Keys("Clean room");
        Key(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        Key(Qt::Key_A, Qt::ControlModifier);
        Keys("Dry store");
        Key(Qt::Key_Return);
    });
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edited; }));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Error|There is already a design zone named \"Clean room\".");
    EXPECT_EQ(Doc().zones[1].name, "Dry store");

    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(Doc().zones.size(), 1u);
    EXPECT_EQ(Doc().zones[0].name, "Dry store");
    EXPECT_EQ(list->count(), 1);
}
