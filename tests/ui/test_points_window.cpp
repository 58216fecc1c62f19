#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/number_format.h"
#include "core/points_json.h"
#include "dialog_test_support.h"
#include "tests/core/air_handling_example.h"
#include "ui/error_reporter.h"
#include "ui/file_dialogs.h"
#include "ui/points_dialogs.h"
#include "ui/points_session.h"
#include "ui/points_window.h"

namespace {

// The points window with a stand-in for the main window, boxes and file dialogs answered.
class PointsWindowTest : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings().remove(QStringLiteral("points"));
        SetSaveChangesHook([this](const QString& caption, const QString& text) {
            questions << caption + QStringLiteral("|") + text;
            return answer;
        });
        SetSaveDialogHook([this](const SaveRequest&) { return SaveAnswer{savePath, {}}; });
        SetOpenDialogHook([this](const OpenRequest&) { return openPath; });
        current = StartState();
        session = std::make_unique<PointsSession>(nullptr);
        window = std::make_unique<PointsWindow>(
            *session, PointsWindow::Host{[this] { return current; },
                                         [this](const AirState& s) { madeCurrent = s; }});
        ShowActive(*window);
    }
    void TearDown() override {
        window.reset();
        session.reset();
        SetSaveChangesHook({});
        SetSaveDialogHook({});
        SetOpenDialogHook({});
        BoxLog::TearDown();
    }

    template <typename W>
    W* Find(const char* name) const {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTableWidget* Points() const { return Find<QTableWidget>("PointsTable"); }
    QTableWidget* Processes() const { return Find<QTableWidget>("ProcessTable"); }
    QString PointCell(int row, int column) const {
        return Points()->item(row, column) ? Points()->item(row, column)->text() : QString();
    }

    // Outdoor and return mixed, cooled and dehumidified, reheated.
    void AirHandling() {
        ASSERT_TRUE(session->Change([](PointsDocument& d) {
            return AddAirHandling(d, {50, FlowInput{}, {false, 3.0f}, {false, 4.0f}, 0.1f});
        }));
    }

    QTemporaryDir dir;
    QStringList questions;
    SaveChoice answer = SaveChoice::Cancel;
    QString savePath, openPath;
    AirState current{};
    std::optional<AirState> madeCurrent;
    std::unique_ptr<PointsSession> session;
    std::unique_ptr<PointsWindow> window;
};

// Runs `act` on the modal dialog of type D once it is open.
template <typename D>
void WhenOpen(std::function<void(D&)> act) {
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        act(*static_cast<D*>(d));
        if (d->isVisible()) d->reject();  // never leave a test waiting on a dialog
    });
}

}  // namespace

TEST_F(PointsWindowTest, AddCurrentStateAndMakeCurrent) {
    EXPECT_EQ(window->windowTitle(), "Points and Processes - Untitled");
    current.Tdb = 25.0f;
    ASSERT_EQ(SetRH(current, 40), Outcome::Accepted);
    QTest::mouseClick(Find<QPushButton>("Btn_addCurrent"), Qt::LeftButton);
    ASSERT_EQ(Points()->rowCount(), 1);
    EXPECT_EQ(PointCell(0, 0), "Point 1");
    EXPECT_EQ(PointCell(0, 1), "Tdb 25, RH 40");
    EXPECT_EQ(PointCell(0, 2), "25");
    EXPECT_EQ(PointCell(0, 3), "40");
    EXPECT_TRUE(session->Modified());
    EXPECT_EQ(window->windowTitle(), "Points and Processes - Untitled*");

    QTest::mouseClick(Find<QPushButton>("Btn_addCurrent"), Qt::LeftButton);
    EXPECT_EQ(PointCell(1, 0), "Point 2");
    Points()->selectRow(0);
    QTest::mouseClick(Find<QPushButton>("Btn_makeCurrent"), Qt::LeftButton);
    ASSERT_TRUE(madeCurrent.has_value());
    EXPECT_EQ(madeCurrent->Tdb, 25.0f);
    EXPECT_EQ(madeCurrent->RH, 40.0f);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PointsWindowTest, AddDialogByKeyboardRefusesAndStaysOpen) {
    bool checked = false;
    WhenOpen<PointDialog>([&](PointDialog& d) {
        auto* name = d.findChild<QLineEdit*>("Edit_pointName");
        auto* second = d.findChild<QComboBox*>("Combo_second");
        auto* value = d.findChild<QLineEdit*>("Edit_second");
        second->setCurrentIndex(second->findText("Twb"));
        Type(name, "Outdoor");
        Type(value, "25");  // above the dry bulb of 20
        QTest::keyClick(value, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes.size(), 1);
        Type(value, "abc");
        QTest::keyClick(value, Qt::Key_Return);
        EXPECT_EQ(boxes.value(1), "Error|'abc' is not a valid floating point value");
        Type(value, "15");
        QTest::keyClick(value, Qt::Key_Return);
        checked = true;
    });
    QTest::mouseClick(Find<QPushButton>("Btn_addPoint"), Qt::LeftButton);
    ASSERT_TRUE(checked);
    ASSERT_EQ(Points()->rowCount(), 1);
    EXPECT_EQ(PointCell(0, 0), "Outdoor");
    EXPECT_EQ(PointCell(0, 1), "Tdb 20, Twb 15");
    EXPECT_EQ(PointCell(0, 4), "15");  // Twb column
}

TEST_F(PointsWindowTest, RenameInTheTableAndRefusedRemoval) {
    AirHandling();
    ASSERT_EQ(Points()->rowCount(), 5);
    EXPECT_EQ(PointCell(2, 0), "Mixed");
    EXPECT_EQ(PointCell(2, 1), "Process 1");
    Points()->setFocus();
    Points()->setCurrentCell(2, 0);
    QTest::keyClick(Points(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Mixed air");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the table commits its editor's text later
    EXPECT_EQ(session->Document().processes[1].from, "Mixed air");
    EXPECT_EQ(Processes()->item(0, 1)->text().toStdString(), "Mixed air");

    Points()->selectRow(0);
    QTest::mouseClick(Find<QPushButton>("Btn_removePoint"), Qt::LeftButton);
    EXPECT_EQ(boxes.value(0),
              "Error|Point \"Outdoor\" belongs to Process 1: remove the process first.");
    EXPECT_EQ(Points()->rowCount(), 5);
}

TEST_F(PointsWindowTest, ProcessTableShowsKindsAndLoads) {
    AirHandling();
    ASSERT_EQ(Processes()->rowCount(), 3);
    const PointsDocument& d = session->Document();
    EXPECT_EQ(Processes()->item(0, 2)->text(), "Adiabatic mixing");
    EXPECT_EQ(Processes()->item(1, 2)->text(), "Cooling and dehumidification by ADP");
    EXPECT_EQ(Processes()->item(1, 3)->text().toStdString(),
              "flow 4 kg/s; ADP 10 degC, bypass 0.1");
    EXPECT_EQ(Processes()->item(1, 7)->text().toStdString(),
              FormatFloat("###0.###", d.processes[1].loads.total));
    EXPECT_TRUE(Processes()->item(1, 7)->text().startsWith("-"));
    EXPECT_EQ(Processes()->item(2, 6)->text(), "0");  // reheating: no latent heat
    EXPECT_EQ(Processes()->item(2, 9)->text(), "1");
}

TEST_F(PointsWindowTest, ProcessDialogAddsAProcess) {
    AirHandling();
    Points()->selectRow(1);
    WhenOpen<ProcessDialog>([&](ProcessDialog& d) {
        auto* kind = d.findChild<QComboBox*>("Combo_kind");
        kind->setCurrentIndex(kind->findText("Steam humidification"));
        EXPECT_FALSE(d.findChild<QLineEdit*>("Edit_adp")->isEnabled());
        auto* target = d.findChild<QComboBox*>("Combo_target");
        target->setCurrentIndex(target->findText("RH"));
        Type(d.findChild<QLineEdit*>("Edit_target"), "70");
        Type(d.findChild<QLineEdit*>("Edit_result"), "Humid");
        QTest::mouseClick(d.findChild<QPushButton*>("Btn_ok"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>("Btn_addProcess"), Qt::LeftButton);
    const PointsDocument& d = session->Document();
    ASSERT_EQ(d.processes.size(), 4u);
    EXPECT_EQ(d.processes[3].from, "Return");
    EXPECT_NEAR(d.points[FindPoint(d, "Humid")].state.RH, 70, 0.005);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PointsWindowTest, SaveAndOpenRoundTrip) {
    AirHandling();
    savePath = dir.filePath("ahu");
    ASSERT_TRUE(session->Save());
    EXPECT_EQ(session->Path(), dir.filePath("ahu.json"));
    EXPECT_FALSE(session->Modified());
    EXPECT_EQ(window->windowTitle(), "Points and Processes - ahu.json");
    QFile f(dir.filePath("ahu.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text.toStdString(), WritePointsJson(session->Document()));

    ASSERT_TRUE(session->New());
    EXPECT_EQ(Points()->rowCount(), 0);
    openPath = dir.filePath("ahu.json");
    ASSERT_TRUE(session->Open());
    EXPECT_EQ(Points()->rowCount(), 5);
    EXPECT_EQ(WritePointsJson(session->Document()), text.toStdString());
    EXPECT_EQ(session->RecentFiles().value(0), dir.filePath("ahu.json"));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(PointsWindowTest, BadFileLeavesTheDocumentUntouched) {
    AirHandling();
    const std::string before = WritePointsJson(session->Document());
    const struct {
        const char* name;
        QByteArray content;
        const char* says;
    } files[] = {
        {"other.json", "{\"format\": \"something else\"}", "not a Vaporlyn points document"},
        {"broken.json", "{\"format\": \"vaporlyn-points\", ", "not valid JSON at line 1"},
        {"newer.json", "{\"format\": \"vaporlyn-points\", \"version\": 9}", "version 9, newer"},
    };
    for (const auto& file : files) {
        QFile f(dir.filePath(file.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file.content);
        f.close();
        boxes.clear();
        EXPECT_FALSE(session->OpenPath(f.fileName()));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith("Error|Could not open \"")) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(file.says)) << boxes[0].toStdString();
        EXPECT_EQ(WritePointsJson(session->Document()), before);
        EXPECT_TRUE(session->Modified());
    }
    boxes.clear();
    EXPECT_FALSE(session->OpenPath(dir.filePath("missing.json")));
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(PointsWindowTest, UnsavedChangesAreAskedAbout) {
    ASSERT_TRUE(session->New());
    EXPECT_TRUE(questions.isEmpty());  // nothing to lose
    AirHandling();
    answer = SaveChoice::Cancel;
    EXPECT_FALSE(session->New());
    EXPECT_EQ(questions, QStringList{"Save Changes|Save changes to Untitled?"});
    EXPECT_EQ(session->Document().points.size(), 5u);
    openPath = dir.filePath("x.json");
    EXPECT_FALSE(session->Open());
    EXPECT_EQ(questions.size(), 2);

    answer = SaveChoice::Save;
    savePath = dir.filePath("kept.json");
    EXPECT_TRUE(session->New());
    EXPECT_TRUE(QFile::exists(savePath));
    EXPECT_EQ(session->Document().points.size(), 0u);

    AirHandling();
    answer = SaveChoice::Discard;
    EXPECT_TRUE(session->MaybeSave());
    EXPECT_EQ(questions.last(), "Save Changes|Save changes to Untitled?");
}
