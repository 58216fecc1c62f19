/*
 * Tests the points-and-processes window on its own. A PointsSession holds the document, and the
 * window gets the current state, the units and a make-current callback from fixture fields through
 * its Host. Save-changes questions and file dialogs are answered by hooks that read fixture
 * fields, and error boxes are collected by BoxLog. Modal point and process dialogs are driven by
 * WhenOpen, which queues the dialog actions before the click that opens the dialog. Most tests
 * compare WritePointsJson output before and after, to prove that an edit, a refused input or a
 * unit change left the stored SI document unchanged.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/points_json.h"
#include "core/property_info.h"
#include "core/unit_system.h"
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
    // The base SetUp runs first so the box log is in place before anything can raise a box.
    void SetUp() override {
        BoxLog::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Points user-scope native settings at the temporary directory and clears the "points"
        // group, so recent files and the like start empty and never touch the real user settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings().remove(QStringLiteral("points"));
        // Each question is recorded as "caption|text" and answered with the fixture's answer
        // field. Tests set answer before the call that may ask.
        SetSaveChangesHook([this](const QString& caption, const QString& text) {
            questions << caption + QStringLiteral("|") + text;
            return answer;
        });
        // A save dialog returns savePath, and an open dialog returns openPath. An empty path is
        // what a test leaves when it expects no dialog.
        SetSaveDialogHook([this](const SaveRequest&) { return SaveAnswer{savePath, {}}; });
        SetOpenDialogHook([this](const OpenRequest&) { return openPath; });
        // Tests that change current do so before the window reads it through the Host callback
        // below.
        current = StartState();
        session = std::make_unique<PointsSession>(nullptr);
        // The Host callbacks read current and units at call time, so a test switches units by
        // assigning the field. madeCurrent receives whatever the window makes current.
        window = std::make_unique<PointsWindow>(
            *session, PointsWindow::Host{[this] { return current; },
                                         [this](const AirState& s) { madeCurrent = s; },
                                         [this] { return units; }});
        ShowActive(*window);
    }
    void TearDown() override {
        // The window goes first, before the session it was built on.
        window.reset();
        session.reset();
        // The hooks capture this, so they are cleared before the fixture dies. A later test would
        // otherwise call into freed memory.
        SetSaveChangesHook({});
        SetSaveDialogHook({});
        SetOpenDialogHook({});
        BoxLog::TearDown();
    }

    template <typename W>
    W* Find(const char* name) const {
        // A missing name fails the test but still returns null, so the caller must not rely on the
        // pointer being usable.
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTableWidget* Points() const { return Find<QTableWidget>("PointsTable"); }
    QTableWidget* Processes() const { return Find<QTableWidget>("ProcessTable"); }
    QString PointCell(int row, int column) const {
        // An empty cell has no item; this yields an empty string rather than a null dereference.
        return Points()->item(row, column) ? Points()->item(row, column)->text() : QString();
    }

    // Outdoor and return mixed, cooled and dehumidified, reheated.
    void AirHandling() {
        // Adds 5 points (Outdoor at row 0, Return at row 1, Mixed at row 2, Supply at row 4) and 3
        // processes. The tests below index into these rows and processes.
        ASSERT_TRUE(session->Change([](PointsDocument& d) {
            return AddAirHandling(d, {50, FlowInput{}, {false, 3.0f}, {false, 4.0f}, 0.1f});
        }));
    }

    QTemporaryDir dir;
    QStringList questions;
    SaveChoice answer = SaveChoice::Cancel;
    QString savePath, openPath;
    AirState current{};
    UnitSystem units = UnitSystem::SI;  // what the main window shows
    std::optional<AirState> madeCurrent;
    std::unique_ptr<PointsSession> session;
    std::unique_ptr<PointsWindow> window;
};

// Runs `act` on the modal dialog of type D once it is open.
template <typename D>
void WhenOpen(std::function<void(D&)> act) {
    // A zero timer runs the action from the event loop, and the click that opens the modal dialog
    // keeps that loop running. The action therefore finds the dialog as the active modal widget;
    // the check flags in the tests confirm that it ran.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        // The cast assumes the active modal dialog is a D; the caller must pair WhenOpen with the
        // click that opens that type.
        act(*static_cast<D*>(d));
        // An action that did not close the dialog would leave the opening click blocked, so the
        // dialog is rejected here.
        if (d->isVisible()) d->reject();  // never leave a test waiting on a dialog
    });
}

// The access key of a label's or button's text ("&First:" -> 'f'), none for "&&".
QChar AccessKey(const QString& text) {
    // Example: "Save &&As &Copy": the "&&" is skipped as a literal ampersand and "&C" gives 'c'. A
    // trailing "&" has no next character and yields none.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// What is wrong with the access keys of a window: a label whose key leads nowhere (it shows
// its "&"), a key given twice.
QStringList AccessKeyFaults(const QWidget& w) {
    // seen maps each access key to the first text that used it, so a second use is reported with
    // both texts.
    QStringList faults;
    QMap<QChar, QString> seen;
    auto note = [&](const QString& text) {
        const QChar key = AccessKey(text);
        if (key.isNull()) return;
        if (seen.contains(key)) faults << "Alt+" + QString(key) + ": " + seen[key] + ", " + text;
        seen[key] = text;
    };
    for (const QLabel* l : w.findChildren<QLabel*>()) {
        // A label with an access key but no buddy would show its "&" and move focus nowhere.
        if (!AccessKey(l->text()).isNull() && !l->buddy()) faults << "no buddy: " + l->text();
        note(l->text());
    }
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) note(b->text());
    return faults;
}

// The objectNames Tab visits from the focused widget until it comes back.
QStringList TabChain() {
    QStringList names;
    QWidget* start = QApplication::focusWidget();
    // The loop is capped at 40 steps so a cycle that never returns to the start widget still ends.
    for (int i = 0; i < 40; ++i) {
        QWidget* at = QApplication::focusWidget();
        // The loop stops when focus leaves the window or comes back to the first widget, so names
        // holds exactly one round.
        if (!at || (i > 0 && at == start)) break;
        names << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return names;
}

}  // namespace

// Keyboard only: every label's access key leads to its field, no key twice in a window, and
// Tab follows the rows of the dialogs.
TEST_F(PointsWindowTest, AccessKeysAndTabOrderFollowTheRows) {
    EXPECT_EQ(AccessKeyFaults(*window), QStringList());

    // Both dialogs are built directly with their own check callbacks, outside the window, so only
    // their layout and keyboard handling are tested.
    PointDialog point(QStringLiteral("Add Point"), QStringLiteral("P"), PointInput{},
                      [](const std::string&, const PointInput&) { return std::string(); });
    DocProcess p;
    ProcessDialog process(QStringLiteral("Add Process"), session->Document(), p,
                          [](const DocProcess&) { return std::string(); });
    const struct {
        QDialog* dialog;
        QStringList tabs;
        std::vector<std::pair<Qt::Key, const char*>> keys;
    } cases[] = {
        {&point,
         {"Edit_pointName", "Combo_first", "Edit_first", "Combo_second", "Edit_second", "Btn_ok",
          "Btn_cancel"},
         {{Qt::Key_F, "Combo_first"}, {Qt::Key_S, "Combo_second"}, {Qt::Key_N, "Edit_pointName"}}},
        {&process,
         {"Combo_kind", "Combo_from", "Edit_flow", "Combo_flowUnit", "Combo_target", "Edit_target",
          "Edit_result", "Btn_ok", "Btn_cancel"},
         {{Qt::Key_F, "Edit_flow"}, {Qt::Key_A, "Combo_target"}, {Qt::Key_K, "Combo_kind"}}},
    };
    // Each dialog is shown and active before its keys are sent, because Alt shortcuts and Tab only
    // act on the active window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog->objectName().toStdString());
        ShowActive(*c.dialog);
        EXPECT_EQ(AccessKeyFaults(*c.dialog), QStringList());
        for (const QLabel* l : c.dialog->findChildren<QLabel*>())
            EXPECT_FALSE(l->buddy() == nullptr && l->text().contains(QLatin1Char('&')))
                << l->text().toStdString();
        for (const auto& [key, name] : c.keys) {
            QTest::keyClick(c.dialog, key, Qt::AltModifier);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
        }
        // The Tab chain starts from the first name in the expected list, so the comparison also
        // checks the first field.
        c.dialog->findChild<QWidget*>(c.tabs.front())->setFocus();
        EXPECT_EQ(TabChain(), c.tabs);
        c.dialog->hide();
    }
}

// The title gains "*" once the session is modified. Columns 2 and 3 hold Tdb and RH. Make Current
// hands back the stored state of the selected row, here the first point at Tdb 25, RH 40.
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

// The first value defaults to Tdb 20. A Twb of 25 above it is refused with one box and the dialog
// stays open, then "abc" adds a parse box. Only 15 is accepted, closing the dialog and adding the
// point.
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

// Renaming the Mixed point by F2 in the name column also renames the reference in
// processes[1].from and in the process table. Removing Outdoor is refused because Process 1 uses
// it, and the table keeps its 5 rows.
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
              "Error|Point 1 \"Outdoor\" belongs to Process 1: remove the process first.");
    EXPECT_EQ(Points()->rowCount(), 5);
}

// Column 2 holds the kind, 3 the inputs, 6 the latent load, 7 the total load and 9 the SHR. The
// cooling process has a negative total, and reheating has zero latent heat and an SHR of 1.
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

// The selected row, Return, becomes the process's "from". Steam humidification disables the ADP
// field, and the RH target of 70 gives a new point named Humid at RH 70 within 0.005.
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
    // The save path has no extension; the session adds ".json", as the expected path shows.
    savePath = dir.filePath("ahu");
    ASSERT_TRUE(session->Save());
    EXPECT_EQ(session->Path(), dir.filePath("ahu.json"));
    EXPECT_FALSE(session->Modified());
    EXPECT_EQ(window->windowTitle(), "Points and Processes - ahu.json");
    QFile f(dir.filePath("ahu.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The bytes on disk must equal WritePointsJson of the document, and reopening must give the
    // same text back, so save and open are exact inverses.
    EXPECT_EQ(text.toStdString(), WritePointsJson(session->Document()));

    ASSERT_TRUE(session->New());
    EXPECT_EQ(Points()->rowCount(), 0);
    openPath = dir.filePath("ahu.json");
    ASSERT_TRUE(session->Open());
    EXPECT_EQ(Points()->rowCount(), 5);
    EXPECT_EQ(WritePointsJson(session->Document()), text.toStdString());
    EXPECT_EQ(session->RecentFiles().value(0), dir.filePath("ahu.json"));
    // After a save the document is unmodified, so neither New nor Open asked a save question.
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
        {"wet.json",
         "{\"format\": \"vaporlyn-points\", \"version\": 1, \"patm\": 101.325, \"points\": "
         "[{\"name\": \"Wet\", \"inputs\": [{\"property\": \"Tdb\", \"value\": 20}, "
         "{\"property\": \"RH\", \"value\": 120}]}], \"processes\": []}",
         "\nPoint 1 \"Wet\": RH 120 lies outside 0 .. 100 %."},
    };
    // Every bad file must raise exactly one box that starts "Error|Could not open" and names the
    // reason. The loaded document and its modified flag must stay as they were.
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
        EXPECT_FALSE(boxes[0].contains("reinput")) << boxes[0].toStdString();
        EXPECT_EQ(WritePointsJson(session->Document()), before);
        EXPECT_TRUE(session->Modified());
    }
    boxes.clear();
    // A file that does not exist is refused with one box as well.
    EXPECT_FALSE(session->OpenPath(dir.filePath("missing.json")));
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(PointsWindowTest, UnsavedChangesAreAskedAbout) {
    ASSERT_TRUE(session->New());
    // A new empty document has nothing to lose, so New asks nothing. Cancel then blocks both New
    // and Open. Save writes kept.json before emptying the document, and Discard lets MaybeSave go
    // on without writing.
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

// A point a process computes opens with its values read-only and the process named; a point
// given by its inputs opens editable. Typing cannot change the computed point's values, and OK
// keeps the name change only.
TEST_F(PointsWindowTest, EditingAComputedPointNamesTheProcess) {
    AirHandling();
    const struct {
        const char* name;
        const char* note;  // empty: editable
    } cases[] = {
        {"Outdoor", ""},
        {"Mixed",
         "Computed by Process 1 (Adiabatic mixing): change the process to change its "
         "values."},
        {"Supply",
         "Computed by Process 3 (Sensible heating or cooling): change the process to "
         "change its values."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = FindPoint(session->Document(), c.name);
        const std::string before = WritePointsJson(session->Document());
        // Showing the window again makes it active, so the Return key below reaches the table
        // after the previous case's dialog closed.
        ShowActive(*window);  // back from the last case's dialog
        bool checked = false;
        WhenOpen<PointDialog>([&](PointDialog& d) {
            auto* first = d.findChild<QLineEdit*>("Edit_first");
            auto* note = d.findChild<QLabel*>("Label_computedBy");
            // The note text tells which kind the case is: empty means a point given by its inputs.
            const bool computed = *c.note != '\0';
            EXPECT_EQ(first->isReadOnly(), computed);
            EXPECT_EQ(d.findChild<QComboBox*>("Combo_first")->isEnabled(), !computed);
            EXPECT_EQ(note ? note->text() : QString(), QString::fromUtf8(c.note));
            // An editable point's dialog gets no action and is rejected by WhenOpen, so the
            // document stays the same.
            if (computed) {
                const QString shown = first->text();
                first->setFocus();
                QTest::keyClicks(first, "99");
                EXPECT_EQ(first->text(), shown);
                Type(d.findChild<QLineEdit*>("Edit_pointName"), QStringLiteral("Renamed"));
                QTest::mouseClick(d.findChild<QPushButton*>("Btn_ok"), Qt::LeftButton);
                EXPECT_FALSE(d.isVisible());
            }
            checked = true;
        });
        Points()->setFocus();
        Points()->setCurrentCell(row, 1);
        QTest::keyClick(Points(), Qt::Key_Return);
        ASSERT_TRUE(checked);
        EXPECT_TRUE(boxes.isEmpty());
        // The computed point was renamed by OK, so it is renamed back here; the JSON comparison
        // then holds for every case.
        if (*c.note != '\0') {
            EXPECT_EQ(session->Document().points[row].name, "Renamed");
            ASSERT_TRUE(session->Change(
                [row, c](PointsDocument& d) { return RenamePoint(d, row, c.name); }));
        }
        EXPECT_EQ(WritePointsJson(session->Document()), before);
    }
}

// The window opens beside the main window: right of it where the screen has room, else left,
// else on the roomier side; always on the screen.
TEST(PointsWindowPlace, BesideTheMainWindow) {
    // The expected rects show the rules. The window goes 8 pixels right of the main window (100 +
    // 800 + 8 = 908) or 8 pixels left of it (1000 − 8 − 900 = 92). When neither side fits, it goes
    // to the roomier side's screen edge (1920 − 900 = 1020, or 0). It is raised to fit above the
    // bottom (1080 − 560 = 520), and on a screen smaller than the window it is cut to the screen.
    const QRect screen(0, 0, 1920, 1080);
    const struct {
        const char* where;
        QRect main;
        QSize size;
        QRect screen;
        QRect placed;
    } cases[] = {
        {"right", {100, 100, 800, 560}, {900, 560}, screen, {908, 100, 900, 560}},
        {"left", {1000, 100, 800, 560}, {900, 560}, screen, {92, 100, 900, 560}},
        {"roomier right", {500, 100, 800, 560}, {900, 560}, screen, {1020, 100, 900, 560}},
        {"roomier left", {700, 100, 800, 560}, {900, 560}, screen, {0, 100, 900, 560}},
        {"kept above the bottom", {0, 700, 800, 560}, {900, 560}, screen, {808, 520, 900, 560}},
        {"second screen",
         {2000, 0, 800, 560},
         {900, 560},
         {1920, 0, 1920, 1080},
         {2808, 0, 900, 560}},
        {"small screen", {0, 0, 800, 600}, {1200, 700}, {0, 0, 800, 600}, {0, 0, 800, 600}},
    };
    for (const auto& c : cases) {
        const QRect r = BesideRect(c.main, c.size, c.screen);
        EXPECT_EQ(r, c.placed) << c.where;
        EXPECT_TRUE(c.screen.contains(r)) << c.where;
    }
}

// Wide enough for every column of both tables, the Total, Water and SHR of the processes too.
TEST_F(PointsWindowTest, OpensWideEnoughForEveryColumn) {
    AirHandling();
    // FittingSize with a 4000-pixel bound gives the size the window asks for. Every column must
    // then fit without a horizontal scroll bar.
    window->resize(window->FittingSize({4000, 4000}));
    QApplication::processEvents();
    for (QTableWidget* t : {Points(), Processes()}) {
        SCOPED_TRACE(t->objectName().toStdString());
        const int last = t->columnCount() - 1;
        EXPECT_LE(t->columnViewportPosition(last) + t->columnWidth(last), t->viewport()->width());
        EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0);
    }
    EXPECT_EQ(Processes()->horizontalHeaderItem(9)->text(), "SHR");
}

namespace {

QString CaptionOf(Property p) {
    // Builds the text by pointer and length, so a caption with no terminating null still gives the
    // combo box text to find.
    return QString::fromUtf8(InfoOf(p).caption.data(), InfoOf(p).caption.size());
}

// The text that, typed in SI, gives the float an IP text converts to: the typed number, as the
// field reads it, converted.
QString SiTextOf(Property p, const char* ipText) {
    // Parses the IP text as the field would, converts it to SI and prints the shortest text that
    // reads back to the same float. Typing that text in SI therefore stores the identical value,
    // and a failed parse or conversion gives an empty text.
    const std::optional<float> typed = ParseFloat(ipText);
    if (!typed) return {};
    const std::optional<float> si = TypedPropertyValue(p, UnitSystem::IP, *typed);
    return si ? QString::fromStdString(FormatShortest(*si)) : QString();
}

}  // namespace

// A point typed in IP is the very point typed in SI as the converted value: the document,
// which stores SI, is the same to the last digit.
TEST_F(PointsWindowTest, PointTypedInIpIsThePointTypedInSi) {
    const struct {
        Property first;
        const char* firstText;
        Property second;
        const char* secondText;
        const char* firstUnit;
        const char* secondUnit;
    } cases[] = {
        {Property::Tdb, "75", Property::RH, "50", "degree F", "%"},
        {Property::Tdb, "95", Property::Twb, "75", "degree F", "degree F"},
        {Property::Tdb, "75", Property::AH, "65", "degree F", "gr/lb DA"},
        {Property::Twb, "60", Property::RH, "40", "degree F", "%"},
        {Property::H, "28.1", Property::RH, "50", "Btu/lb DA", "%"},
        {Property::Tdp, "50", Property::SV, "13.7", "degree F", "ft3/lb DA"},
    };
    // Sets the units, opens the point dialog and picks both properties by caption. Unit labels
    // exist only in IP, so SI must collect none. Return must close the dialog and add the point
    // named "Typed".
    const auto addByKeys = [this](UnitSystem u, Property first, const QString& firstText,
                                  Property second, const QString& secondText,
                                  QStringList* unitCaptions) {
        units = u;
        ShowActive(*window);
        bool typed = false;
        WhenOpen<PointDialog>([&](PointDialog& d) {
            auto* firstBox = d.findChild<QComboBox*>("Combo_first");
            auto* secondBox = d.findChild<QComboBox*>("Combo_second");
            firstBox->setCurrentIndex(firstBox->findText(CaptionOf(first)));
            secondBox->setCurrentIndex(secondBox->findText(CaptionOf(second)));
            Type(d.findChild<QLineEdit*>("Edit_pointName"), QStringLiteral("Typed"));
            Type(d.findChild<QLineEdit*>("Edit_first"), firstText);
            auto* value = d.findChild<QLineEdit*>("Edit_second");
            Type(value, secondText);
            for (const char* name : {"Label_firstUnit", "Label_secondUnit"})
                if (auto* l = d.findChild<QLabel*>(name)) *unitCaptions << l->text();
            QTest::keyClick(value, Qt::Key_Return);
            EXPECT_FALSE(d.isVisible());
            typed = true;
        });
        QTest::mouseClick(Find<QPushButton>("Btn_addPoint"), Qt::LeftButton);
        EXPECT_TRUE(typed);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstText) + " / " + c.secondText);
        QStringList ipUnits, siUnits;
        addByKeys(UnitSystem::IP, c.first, c.firstText, c.second, c.secondText, &ipUnits);
        ASSERT_EQ(session->Document().points.size(), 1u);
        const std::string ip = WritePointsJson(session->Document());
        // Each case removes its point again, so both unit runs add Point 1 to an empty document
        // and the JSON texts compare exactly.
        ASSERT_TRUE(session->Change([](PointsDocument& d) { return RemovePoint(d, 0); }));

        addByKeys(UnitSystem::SI, c.first, SiTextOf(c.first, c.firstText), c.second,
                  SiTextOf(c.second, c.secondText), &siUnits);
        ASSERT_EQ(session->Document().points.size(), 1u);
        EXPECT_EQ(WritePointsJson(session->Document()), ip);
        EXPECT_EQ(ipUnits, QStringList({c.firstUnit, c.secondUnit}));
        EXPECT_TRUE(siUnits.isEmpty());  // SI shows no unit captions, as before
        ASSERT_TRUE(session->Change([](PointsDocument& d) { return RemovePoint(d, 0); }));
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// With no property chosen the dialog uses Tdb then RH, as the stored state shows. 75 degree F is
// stored as the float of (75 − 32) × 5 / 9, about 23.89 °C, in both the input and the state.
TEST_F(PointsWindowTest, IpPointHoldsTheSiState) {
    units = UnitSystem::IP;
    WhenOpen<PointDialog>([&](PointDialog& d) {
        Type(d.findChild<QLineEdit*>("Edit_first"), QStringLiteral("75"));
        auto* value = d.findChild<QLineEdit*>("Edit_second");
        Type(value, QStringLiteral("50"));
        QTest::keyClick(value, Qt::Key_Return);
    });
    QTest::mouseClick(Find<QPushButton>("Btn_addPoint"), Qt::LeftButton);
    ASSERT_EQ(session->Document().points.size(), 1u);
    const DocPoint& p = session->Document().points[0];
    EXPECT_EQ(p.input.firstValue, static_cast<float>((75.0 - 32.0) * 5.0 / 9.0));
    EXPECT_EQ(p.state.Tdb, static_cast<float>((75.0 - 32.0) * 5.0 / 9.0));
    EXPECT_EQ(p.state.RH, 50.0f);
}

// An edit dialog shows the stored SI values converted; confirmed untouched it changes nothing,
// and in SI it shows the SI texts as ever.
TEST_F(PointsWindowTest, EditShowsIpValuesAndSiTextsUnchanged) {
    // 23.5 °C is 74.3 degree F, and 0.0093 kg/kg times 7000 grains per pound is 65.1 gr/lb. The
    // cases run IP, SI, IP to show that confirming an untouched dialog never drifts the stored
    // values.
    ASSERT_TRUE(session->Change([](PointsDocument& d) {
        return AddPoint(d, "Room", {Property::Tdb, 23.5f, Property::AH, 0.0093f});
    }));
    const std::string before = WritePointsJson(session->Document());
    const struct {
        UnitSystem units;
        const char* first;
        const char* second;
    } cases[] = {
        {UnitSystem::IP, "74.3", "65.1"},
        {UnitSystem::SI, "23.5", "0.0093"},
        {UnitSystem::IP, "74.3", "65.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        units = c.units;
        ShowActive(*window);
        bool checked = false;
        WhenOpen<PointDialog>([&](PointDialog& d) {
            EXPECT_EQ(d.findChild<QLineEdit*>("Edit_first")->text(), c.first);
            EXPECT_EQ(d.findChild<QLineEdit*>("Edit_second")->text(), c.second);
            QTest::mouseClick(d.findChild<QPushButton*>("Btn_ok"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            checked = true;
        });
        Points()->setFocus();
        Points()->setCurrentCell(0, 1);
        QTest::keyClick(Points(), Qt::Key_Return);
        ASSERT_TRUE(checked);
        EXPECT_EQ(WritePointsJson(session->Document()), before);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A process's flows, target and ADP are typed in IP and stored in SI; its edit dialog shows
// them in IP, in SI as ever.
TEST_F(PointsWindowTest, ProcessInIpStoresSi) {
    AirHandling();
    const struct {
        const char* kind;
        const char* flowUnit;
        const char* flow;
        bool volume;
        // 2000 cfm is 2000 × 0.3048³ m³ per minute × 60, about 3398 m³/h. 7200 lb/h is 7200 ×
        // 0.45359237 / 3600, about 0.907 kg/s.
        double siFlow;  // kg/s or m3/h
    } cases[] = {
        {"Sensible heating or cooling", "cfm", "2000", true,
         2000.0 * 0.3048 * 0.3048 * 0.3048 * 60},
        {"Sensible heating or cooling", "lb/h", "7200", false, 7200.0 * 0.45359237 / 3600},
        {"Cooling and dehumidification by ADP", "cfm", "1000", true,
         1000.0 * 0.3048 * 0.3048 * 0.3048 * 60},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        units = UnitSystem::IP;
        ShowActive(*window);
        // Supply is the point each new process starts from. The result name counts up so each case
        // adds a fresh point.
        Points()->selectRow(4);  // Supply
        const QString result = QStringLiteral("Result %1").arg(++n);
        WhenOpen<ProcessDialog>([&](ProcessDialog& d) {
            auto* kind = d.findChild<QComboBox*>("Combo_kind");
            kind->setCurrentIndex(kind->findText(c.kind));
            auto* unit = d.findChild<QComboBox*>("Combo_flowUnit");
            EXPECT_EQ(unit->itemText(0), "lb/h");
            EXPECT_EQ(unit->itemText(1), "cfm");
            unit->setCurrentIndex(unit->findText(c.flowUnit));
            Type(d.findChild<QLineEdit*>("Edit_flow"), c.flow);
            // The sensible kind has a target, typed as 95 degree F (35 °C). The ADP kind disables
            // the target field, so its ADP is typed as 50 degree F, which is stored as 10 °C.
            if (d.findChild<QLineEdit*>("Edit_target")->isEnabled()) {
                EXPECT_EQ(d.findChild<QLabel*>("Label_targetUnit")->text(), "degree F");
                Type(d.findChild<QLineEdit*>("Edit_target"), QStringLiteral("95"));
            } else {
                Type(d.findChild<QLineEdit*>("Edit_adp"), QStringLiteral("50"));
            }
            Type(d.findChild<QLineEdit*>("Edit_result"), result);
            QTest::mouseClick(d.findChild<QPushButton*>("Btn_ok"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        QTest::mouseClick(Find<QPushButton>("Btn_addProcess"), Qt::LeftButton);
        const PointsDocument& d = session->Document();
        ASSERT_EQ(d.processes.size(), 3u + n);
        const DocProcess p = d.processes.back();  // edits below replace the document's copy
        EXPECT_EQ(p.flow.volume, c.volume);
        EXPECT_EQ(p.flow.value, static_cast<float>(c.siFlow));
        if (p.kind == ProcessKind::Sensible)
            EXPECT_EQ(p.targetValue, static_cast<float>((95.0 - 32.0) * 5.0 / 9.0));
        else
            EXPECT_EQ(p.adp, 10.0f);

        // Edited untouched in IP and in SI, it stays as it is; SI shows its SI texts.
        const std::string before = WritePointsJson(d);
        // The new process is always the last one, so its row in the process table is the last
        // index.
        const int row = static_cast<int>(d.processes.size()) - 1;
        for (UnitSystem u : {UnitSystem::IP, UnitSystem::SI}) {
            units = u;
            ShowActive(*window);
            WhenOpen<ProcessDialog>([&](ProcessDialog& dialog) {
                const QString flow = dialog.findChild<QLineEdit*>("Edit_flow")->text();
                const QString unit = dialog.findChild<QComboBox*>("Combo_flowUnit")->currentText();
                // In IP the dialog shows back exactly the flow and unit typed. In SI it shows the
                // shortest text of the stored SI value, and only IP has a target unit label.
                if (u == UnitSystem::IP)
                    EXPECT_EQ(flow + " " + unit, QString(c.flow) + " " + c.flowUnit);
                else
                    EXPECT_EQ(flow.toStdString(), FormatShortest(p.flow.value));
                EXPECT_EQ(dialog.findChild<QLabel*>("Label_targetUnit") != nullptr,
                          u == UnitSystem::IP);
                QTest::mouseClick(dialog.findChild<QPushButton*>("Btn_ok"), Qt::LeftButton);
                EXPECT_FALSE(dialog.isVisible());
            });
            Processes()->setFocus();
            Processes()->setCurrentCell(row, 0);
            QTest::keyClick(Processes(), Qt::Key_Return);
            EXPECT_EQ(WritePointsJson(session->Document()), before);
        }
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A refused pair is named in the units it was typed in; SI's messages stay as they are.
TEST_F(PointsWindowTest, RefusalsNameTheTypedUnits) {
    // 70 °C is 158 degree F, so the Tdb limits are the same in both systems but named in the units
    // typed. Each refusal keeps the dialog open and leaves the document empty, since WhenOpen
    // rejects the dialog afterwards.
    const struct {
        UnitSystem units;
        const char* tdb;
        Property second;
        const char* secondText;
        const char* box;
    } cases[] = {
        {UnitSystem::SI, "80", Property::RH, "50",
         "Error|Point 1 \"Hot\": Tdb 80 lies outside -40 .. 70 degree C."},
        {UnitSystem::IP, "200", Property::RH, "50",
         "Error|Point 1 \"Hot\": Tdb 200 lies outside -40 .. 158 degree F."},
        {UnitSystem::IP, "75", Property::RH, "120",
         "Error|Point 1 \"Hot\": RH 120 lies outside 0 .. 100 %."},
        {UnitSystem::IP, "68", Property::Twb, "77",
         "Error|Point 1 \"Hot\": Twb 77 lies outside 42.27 .. 68 degree F."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        units = c.units;
        boxes.clear();
        ShowActive(*window);
        WhenOpen<PointDialog>([&](PointDialog& d) {
            auto* second = d.findChild<QComboBox*>("Combo_second");
            second->setCurrentIndex(second->findText(CaptionOf(c.second)));
            Type(d.findChild<QLineEdit*>("Edit_pointName"), QStringLiteral("Hot"));
            Type(d.findChild<QLineEdit*>("Edit_first"), c.tdb);
            auto* value = d.findChild<QLineEdit*>("Edit_second");
            Type(value, c.secondText);
            QTest::keyClick(value, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
        });
        QTest::mouseClick(Find<QPushButton>("Btn_addPoint"), Qt::LeftButton);
        EXPECT_EQ(boxes, QStringList(c.box));
        EXPECT_TRUE(session->Document().points.empty());
    }
}
