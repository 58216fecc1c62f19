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
}  // namespace
