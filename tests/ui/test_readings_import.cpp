#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/reading_time.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/app_settings.h"
#include "ui/main_window.h"
#include "ui/pressure_dialog_on_demand.h"
#include "ui/readings_import_dialog.h"
#include "ui/readings_menu.h"
#include "ui/readings_window.h"

namespace {

// The main window with its settings in a temporary file; files imported by the File menu's
// shortcut, the file dialog answered by the test.
class ReadingsImportUi : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        ASSERT_TRUE(dir.isValid());
        settingsPath = dir.filePath(QStringLiteral("settings.ini"));
        Open([this](MainWindow& w) {
            pressure = std::make_unique<PressureDialogOnDemand>(&w);
            settings = std::make_unique<AppSettings>(settingsPath);
            settings->Attach(w, *pressure);
            w.Readings().chooseOpenPath = [this] { return chosen; };
        });
    }
    void TearDown() override {
        form.reset();
        settings.reset();
        pressure.reset();
        BoxLog::TearDown();
    }

    QString Write(const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    // Ctrl+Shift+I with the file chosen; `inDialog` is run on the import dialog once it shows,
    // which is closed after it if it is still open (a test that failed to close it).
    void Import(const QString& path, const std::function<void(ReadingsImportDialog&)>& inDialog) {
        chosen = path;
        dialogSeen = false;
        if (form->Readings().Current())
            form->Readings().Window().close();  // keys to the main window
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTimer::singleShot(0, form.get(), [this, inDialog] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* dialog = dynamic_cast<ReadingsImportDialog*>(d);
            if (!dialog) return;
            dialogSeen = true;
            dialog->activateWindow();
            const bool active = QTest::qWaitForWindowActive(dialog);
            for (int i = 0; i < 5 && QApplication::activeWindow() != dialog; ++i) QTest::qWait(20);
            if (active && QApplication::activeWindow() == dialog)
                inDialog(*dialog);
            else
                ADD_FAILURE() << "the import dialog is not active";
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the import dialog stayed open";
                dialog->reject();
            }
        });
        QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    QString settingsPath;
    QString chosen;
    bool dialogSeen = false;
    std::unique_ptr<PressureDialogOnDemand> pressure;
    std::unique_ptr<AppSettings> settings;
};

template <typename W>
W* Child(QWidget& parent, const char* name) {
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A logger whose header the reader does not know: semicolons, decimal commas, the date and the
// time in two columns, a line of notes above the names.
const QByteArray kLoggerFile =
    "Logger HX-2 serial 0042\r\nDatum;Zeit;Temperatur;Feuchte\r\n13.03.2024;12:00;21,5;65,2\r\n"
    "13.03.2024;12:10;21,4;65\r\n13.03.2024;12:20;21,3;x\r\n13.03.2024;12:30;21,2;64,8\r\n";

TEST_F(ReadingsImportUi, UnknownHeaderIsLaidOutByKeysAndRememberedForTheNextFile) {
    Import(Write("hx2-monday.csv", kLoggerFile), [this](ReadingsImportDialog& d) {
        // the first guess: the notes passed over, semicolons, decimal commas, day-month-year
        EXPECT_EQ(Child<QComboBox>(d, "Combo_importSeparator")->currentText(), "Semicolon");
        EXPECT_EQ(Child<QComboBox>(d, "Combo_importDecimal")->currentText(), "Comma (21,5)");
        EXPECT_EQ(Child<QSpinBox>(d, "Spin_importHeaderLines")->value(), 2);
        EXPECT_EQ(Child<QComboBox>(d, "Combo_importTdb")->currentText(), "3: Temperatur");
        auto* lines = Child<QTableWidget>(d, "Table_importLines");
        EXPECT_EQ(lines->rowCount(), 6);
        EXPECT_EQ(lines->item(2, 2)->text(), "21,5");
        auto* read = Child<QTableWidget>(d, "Table_importReadings");
        ASSERT_GE(read->rowCount(), 1);
        EXPECT_EQ(read->item(0, 0)->text(), "2024-03-13 00:00");  // the date alone, so far

        // Alt+D: the time of day column; Down twice: "2: Zeit"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        auto* clock = Child<QComboBox>(d, "Combo_importClock");
        ASSERT_TRUE(clock->hasFocus());
        QTest::keyClick(clock, Qt::Key_Down);
        QTest::keyClick(clock, Qt::Key_Down);
        EXPECT_EQ(clock->currentText(), "2: Zeit");
        ASSERT_EQ(read->rowCount(), 3);  // the row with 'x' is not read
        EXPECT_EQ(read->item(0, 0)->text(), "2024-03-13 12:00");
        EXPECT_EQ(read->item(1, 1)->text(), "21.4");
        EXPECT_EQ(read->item(0, 2)->text(), "65.2");
        EXPECT_EQ(Child<QLabel>(d, "Label_importMessage")->text(),
                  "Not read: Line 5, column 4: 'x' is not a number (RH).");

        // a choice that cannot be used: no OK
        auto* humidity = Child<QComboBox>(d, "Combo_importHumidity");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        ASSERT_TRUE(humidity->hasFocus());
        QTest::keyClick(humidity, Qt::Key_Up);  // "3: Temperatur", the dry bulb's
        auto* ok = Child<QPushButton>(d, "Button_importOk");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(Child<QLabel>(d, "Label_importMessage")->text(),
                  "These choices cannot be used: one column is chosen for two values.");
        QTest::keyClick(humidity, Qt::Key_Down);
        EXPECT_TRUE(ok->isEnabled());
        QTest::keyClick(humidity, Qt::Key_Return);
    });
    EXPECT_TRUE(dialogSeen);
    const Readings* r = form->Readings().Current();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->size(), 3u);
    EXPECT_EQ(FormatReadingTime(r->time[2]), "2024-03-13 12:30");
    EXPECT_FLOAT_EQ(r->tdb[2], 21.2f);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0],
              "Readings imported|3 readings imported from hx2-monday.csv.\n1 row could not be "
              "read and was skipped:\nLine 5, column 4: 'x' is not a number (RH)");
    boxes.clear();

    // the layout is kept in the settings file by the line naming the columns
    const std::optional<std::string> kept =
        AppSettings(settingsPath).ReadingsLayout("Datum;Zeit;Temperatur;Feuchte");
    ASSERT_TRUE(kept);
    const std::optional<ReadingImport> layout = ParseImportText(*kept);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->clock, 1);

    // The next file of the logger (another serial number) is read in one step.
    bool asked = false;
    form->Readings().chooseLayout = [&asked](const std::vector<std::string>&, const ReadingImport&,
                                             float) -> std::optional<ReadingImport> {
        asked = true;
        return std::nullopt;
    };
    Import(Write("hx2-tuesday.csv",
                 "Logger HX-2 serial 0043\nDatum;Zeit;Temperatur;Feuchte\n14.03.2024;08:00;19,5;"
                 "70\n"),
           [](ReadingsImportDialog&) {});
    EXPECT_FALSE(asked);
    ASSERT_EQ(form->Readings().Current()->size(), 1u);
    EXPECT_EQ(FormatReadingTime(form->Readings().Current()->time[0]), "2024-03-14 08:00");
    EXPECT_FLOAT_EQ(form->Readings().Current()->tdb[0], 19.5f);
}

// Escape leaves the readings as they were; every control is reached by Tab and named.
TEST_F(ReadingsImportUi, CancelChangesNothingAndEveryControlIsReachedByKeys) {
    Import(Write("known.csv", "Temperature [F];RH%\n68;50\n"), [](ReadingsImportDialog&) {});
    EXPECT_FALSE(dialogSeen);  // known names: no dialog
    const Readings* first = form->Readings().Current();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->tdb[0], 20.0f);
    boxes.clear();

    Import(Write("other.csv", kLoggerFile), [](ReadingsImportDialog& d) {
        QStringList reached;
        QWidget* start = QApplication::focusWidget();
        ASSERT_NE(start, nullptr);
        for (int i = 0; i < 40; ++i) {
            QWidget* w = QApplication::focusWidget();
            if (!w->objectName().isEmpty() && !reached.contains(w->objectName()))
                reached << w->objectName();
            EXPECT_FALSE(w->accessibleName().isEmpty() && !qobject_cast<QPushButton*>(w))
                << w->objectName().toStdString();
            QTest::keyClick(w, Qt::Key_Tab);
        }
        for (const char* name :
             {"Table_importLines", "Combo_importSeparator", "Combo_importDecimal",
              "Spin_importHeaderLines", "Combo_importDateOrder", "Combo_importTime",
              "Combo_importClock", "Combo_importTdb", "Combo_importTdbUnit", "Combo_importHumidity",
              "Combo_importHumidityUnit", "Table_importReadings", "Button_importOk",
              "Button_importCancel"})
            EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(form->Readings().Current(), first);
    EXPECT_EQ(first->size(), 1u);
    EXPECT_FALSE(AppSettings(settingsPath).ReadingsLayout("Datum;Zeit;Temperatur;Feuchte"));
}

}  // namespace
