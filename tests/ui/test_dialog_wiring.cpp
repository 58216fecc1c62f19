#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "tests/ui/dialog_test_support.h"
#include "ui/chart_picture.h"
#include "ui/dialog_wiring.h"
#include "ui/main_window.h"
#include "ui/pressure_dialog.h"
#include "ui/pressure_dialog_on_demand.h"
#include "ui/tables_window.h"

namespace {
// The windows as the program creates them, wired together; the modal dialogs are driven
// from inside their own event loop.
class DialogWiring : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        WireDialogs(form, config, tables);
        ShowActive(form);
    }

    // Triggers a menu entry; `inside` runs once the modal window it opens is active.
    void FromMenu(const char* action, QDialog& modal, const std::function<void()>& inside) {
        bool ran = false;
        QTimer::singleShot(0, &modal, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&modal));
            inside();
            ran = true;
            if (modal.isVisible()) modal.reject();
        });
        QAction* a = form.findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_TRUE(ran) << action;
        EXPECT_FALSE(modal.isVisible());
    }

    QImage Chart() const {
        // ChartPicture has no meta-object of its own: find it by name.
        const auto* chart = static_cast<const ChartPicture*>(form.findChild<QWidget*>("psychart"));
        return chart ? chart->Picture() : QImage();
    }

    MainWindow form;
    PressureDialog config;
    TablesWindow tables;
};

TEST_F(DialogWiring, OkSetsThePressureOfTheMainWindow) {
    const AirState before = form.State();
    const QImage chartBefore = Chart();
    ASSERT_FALSE(chartBefore.isNull());
    FromMenu("N3", config, [&] {
        TypeInto(config.findChild<QLineEdit*>("edit_m"), "1000");
        QTest::mouseClick(config.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    });
    const AirState& after = form.State();
    EXPECT_FLOAT_EQ(after.Patm, 89.874f);
    EXPECT_EQ(after.Tdb, before.Tdb);
    EXPECT_EQ(after.RH, before.RH);
    EXPECT_GT(after.AH, before.AH);
    EXPECT_NE(after.H, before.H);
    EXPECT_GT(after.SV, before.SV);
    EXPECT_NE(Chart(), chartBefore);  // its title shows the new pressure
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DialogWiring, CancelAndRejectedPressuresLeaveTheMainWindow) {
    const AirState before = form.State();
    FromMenu("N3", config, [&] {
        TypeInto(config.findChild<QLineEdit*>("edit_patm"), "20");
        QTest::mouseClick(config.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        EXPECT_EQ(boxes, QStringList{"Error|Patm is too low. Please reinput!!"});
        QTest::mouseClick(config.findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(form.State().Patm, before.Patm);
    EXPECT_EQ(form.State().AH, before.AH);
    EXPECT_EQ(config.PatmText(), "20");  // kept for the next opening
}

TEST_F(DialogWiring, TablesOpenOnTheirSheetWithThePressureText) {
    config.findChild<QLineEdit*>("edit_patm")->setText("95.5");
    const char* entries[] = {"Table0", "Table1", "Table2", "Table3"};
    for (int page = 0; page < 4; ++page) {
        FromMenu(entries[page], tables, [&] {
            EXPECT_EQ(tables.findChild<QTabWidget*>("psytable_pages")->currentIndex(), page);
            EXPECT_EQ(tables.findChild<QLabel*>("label_patm")->text(), "Patm : 95.5 kPa");
        });
    }
    EXPECT_EQ(form.State().Patm, 101.325f);  // the label only informs

    // A pressure text that is no number: the box, and the window stays closed.
    config.findChild<QLineEdit*>("edit_patm")->setText("-");
    form.findChild<QAction*>("Table2")->trigger();
    EXPECT_FALSE(tables.isVisible());
    EXPECT_EQ(boxes, QStringList{"Error|'-' is not a valid floating point value"});
}

// The program's wiring: the tables window is made by the first entry that opens it, then kept.
class DialogWiringOnDemand : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        WireDialogs(form, config);
        ShowActive(form);
    }

    // The modal window an entry opens, closed again: its sheet and its pressure label.
    TablesWindow* Open(const char* action, int page) {
        TablesWindow* opened = nullptr;
        QTimer::singleShot(0, &form, [&] {
            opened = qobject_cast<TablesWindow*>(QApplication::activeModalWidget());
            if (!opened) return;
            EXPECT_EQ(opened->findChild<QTabWidget*>("psytable_pages")->currentIndex(), page);
            EXPECT_EQ(opened->findChild<QLabel*>("label_patm")->text(), "Patm : 95.5 kPa");
            opened->reject();
        });
        form.findChild<QAction*>(action)->trigger();
        return opened;
    }

    MainWindow form;
    PressureDialog config;
};

TEST_F(DialogWiringOnDemand, TablesWindowIsMadeWhenFirstOpenedAndKept) {
    EXPECT_EQ(form.findChild<TablesWindow*>(), nullptr);
    config.findChild<QLineEdit*>("edit_patm")->setText("95.5");
    TablesWindow* first = Open("Table1", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &form);
    EXPECT_EQ(Open("Table3", 3), first);
    EXPECT_EQ(form.findChildren<TablesWindow*>().size(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}
// The program's wiring: the pressure dialog too is made when "Set Patm." first opens it; until
// then the tables window reads the pressure text kept without it.
class DialogWiringPressureOnDemand : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        WireDialogs(form, config);
        ShowActive(form);
    }

    // Triggers a menu entry; `inside` runs once the modal window it opens is active, which is
    // closed again afterwards. The modal window, if one opened.
    QDialog* FromMenu(const char* action, const std::function<void(QDialog&)>& inside) {
        QDialog* opened = nullptr;
        QTimer::singleShot(0, &form, [&] {
            opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!opened) return;
            // a child window of the form: its activation arrives through the event loop
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == opened; }));
            inside(*opened);
            if (opened->isVisible()) opened->reject();
        });
        form.findChild<QAction*>(action)->trigger();
        return opened;
    }

    MainWindow form;
    PressureDialogOnDemand config{&form};
};

TEST_F(DialogWiringPressureOnDemand, SetPatmMakesTheDialogOnceAndOkApplies) {
    EXPECT_EQ(form.findChild<PressureDialog*>(), nullptr);
    QDialog* first = FromMenu("N3", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("edit_patm")->text(), "101.325");
        TypeInto(d.findChild<QLineEdit*>("edit_m"), "1000");
        QTest::mouseClick(d.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    });
    ASSERT_NE(qobject_cast<PressureDialog*>(first), nullptr);
    EXPECT_EQ(first->parent(), &form);
    EXPECT_FLOAT_EQ(form.State().Patm, 89.874f);
    EXPECT_EQ(config.PatmText(), "89.874");

    // opened again: the same dialog, as it was left
    EXPECT_EQ(
        FromMenu("N3",
                 [](QDialog& d) { EXPECT_EQ(d.findChild<QLineEdit*>("edit_m")->text(), "1000"); }),
        first);
    EXPECT_EQ(form.findChildren<PressureDialog*>().size(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DialogWiringPressureOnDemand, TablesReadThePressureKeptWithoutTheDialog) {
    PressureEntry entry = config.Entry();
    LeaveEntryField(entry, PressureField::Patm, "95.5");
    config.SetEntry(entry);
    QDialog* tables = FromMenu("Table2", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("label_patm")->text(), "Patm : 95.5 kPa");
    });
    EXPECT_NE(qobject_cast<TablesWindow*>(tables), nullptr);
    EXPECT_EQ(form.findChild<PressureDialog*>(), nullptr);

    // once made, the dialog starts from the kept fields
    EXPECT_EQ(config.Dialog().PatmText(), "95.5");
    EXPECT_EQ(config.Dialog().findChild<QLineEdit*>("edit_psi")->text(), "13.85");
    EXPECT_TRUE(boxes.isEmpty());
}
}  // namespace
