/*
 * Tests the wiring that joins the points-and-processes session and window to the main window: menu
 * entries, when the window is made, re-solving on pressure changes, unsaved-change questions on
 * close, report export, File shortcuts from the points window, and pressure mismatches. The
 * fixture sends QSettings to a temporary directory, installs a save-changes hook that records each
 * question, and opens the main window with AttachPoints, whose returned parts give access to the
 * session and the window. Tests change the document through session Change lambdas, which return
 * an error text and stop at the first failing step. Chart output is checked by drawing into a
 * RecordingCanvas and searching for text, where -1 means not found.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "chart/recording_canvas.h"
#include "core/points_json.h"
#include "export_test_support.h"
#include "tests/core/air_handling_example.h"
#include "ui/file_dialogs.h"
#include "ui/file_menu.h"
#include "ui/points_session.h"
#include "ui/points_window.h"
#include "ui/points_wiring.h"
#include "window_fixture.h"

namespace {

class PointsWiring : public WindowFixture {
  protected:
    // Settings are redirected before the base SetUp opens anything, so whatever the window reads
    // or writes through QSettings stays inside the temporary directory.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        boxCaptions = true;
        WindowFixture::SetUp();
        // Each question is recorded as "caption|text" so tests can compare the whole wording. The
        // hook returns whatever `answer` holds when it is asked, which tests change between steps.
        SetSaveChangesHook([this](const QString& c, const QString& t) {
            questions << c + "|" + t;
            return answer;
        });
        // AttachPoints runs inside Open on the window being opened, so `parts` refers to this
        // fixture's form.
        Open([this](MainWindow& w) { parts = AttachPoints(w); });
    }
    void TearDown() override {
        // The hook captures `this`, so it is cleared before the base teardown closes anything.
        SetSaveChangesHook({});
        WindowFixture::TearDown();
    }

    // Matches a menu-bar title with its '&' mnemonic markers removed, so "&File" matches "File",
    // then an action in that menu by object name. Only direct entries are searched, not submenus.
    // It returns nullptr when either is missing, so callers ASSERT before using the result.
    QAction* MenuEntry(const char* menu, const char* name) {
        for (QAction* top : form->menuBar()->actions())
            if (QString(top->text()).remove(QLatin1Char('&')) == menu && top->menu())
                for (QAction* a : top->menu()->actions())
                    if (a->objectName() == name) return a;
        return nullptr;
    }

    QTemporaryDir dir;
    QStringList questions;
    // Cancel by default, so an unexpected save question keeps the window open instead of
    // discarding.
    SaveChoice answer = SaveChoice::Cancel;
    // Value-initialized here and filled in SetUp.
    PointsParts parts{};
};

}  // namespace

TEST_F(PointsWiring, MenusOpenTheWindowAndTheChartShowsThePoints) {
    QAction* show = MenuEntry("Set", "PointsAndProcesses");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->text(), "Points and Processes...");
    for (const char* name : {"FileNew", "FileOpen", "FileSave", "FileSaveAs"})
        EXPECT_NE(MenuEntry("File", name), nullptr) << name;
    // The EXPECT loop above does not stop the test, so this ASSERT guards the dereferences below.
    ASSERT_NE(MenuEntry("File", "FileSave"), nullptr);
    EXPECT_EQ(MenuEntry("File", "FileOpen")->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(MenuEntry("File", "FileSave")->shortcut(), QKeySequence(QKeySequence::Save));

    show->trigger();
    ASSERT_TRUE(parts.window()->isVisible());
    QTest::mouseClick(parts.window()->findChild<QPushButton*>("Btn_addCurrent"), Qt::LeftButton);
    RecordingCanvas canvas;
    form->DrawShownChart(canvas);
    EXPECT_GE(canvas.FindText("Point 1"), 0);

    // Hiding the window takes the points off the chart, so the label search returns -1.
    parts.window()->hide();
    canvas.Reset();
    form->DrawShownChart(canvas);
    EXPECT_EQ(canvas.FindText("Point 1"), -1);
}

// The window is made by the first opening, showing what the document got before, and kept.
TEST_F(PointsWiring, WindowIsMadeWhenFirstOpenedAndKept) {
    // Before the menu entry is first triggered, the session exists but no PointsWindow has been
    // made.
    EXPECT_EQ(form->findChild<PointsWindow*>(), nullptr);
    parts.session->Change([](PointsDocument& d) {
        return AddPoint(d, "A", {Property::Tdb, 30, Property::RH, 40});
    });
    QAction* show = MenuEntry("Set", "PointsAndProcesses");
    ASSERT_NE(show, nullptr);
    show->trigger();
    PointsWindow* first = form->findChild<PointsWindow*>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // The new window shows the point the document already held, one table row.
    EXPECT_EQ(first->findChild<QTableWidget*>("PointsTable")->rowCount(), 1);
    RecordingCanvas canvas;
    form->DrawShownChart(canvas);
    EXPECT_GE(canvas.FindText("A"), 0);

    first->hide();
    show->trigger();
    // A second trigger reuses the hidden window rather than making another.
    EXPECT_EQ(parts.window(), first);
    EXPECT_EQ(form->findChildren<PointsWindow*>().size(), 1);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(PointsWiring, NewPressureSolvesThePointsAgain) {
    parts.session->Change([](PointsDocument& d) {
        return AddPoint(d, "A", {Property::Tdb, 30, Property::RH, 40});
    });
    // The program pressure reaches the document and every point's state, so the point is solved
    // again at 90 kPa.
    form->Set_Patm(90.0f);
    EXPECT_EQ(parts.session->Document().patm, 90.0f);
    EXPECT_EQ(parts.session->Document().points[0].state.Patm, 90.0f);
    parts.window()->findChild<QTableWidget*>("PointsTable")->selectRow(0);
    // Making the point current carries both its Tdb and its re-solved pressure back to the form.
    QTest::mouseClick(parts.window()->findChild<QPushButton*>("Btn_makeCurrent"), Qt::LeftButton);
    EXPECT_EQ(form->State().Tdb, 30.0f);
    EXPECT_EQ(form->State().Patm, 90.0f);
}

TEST_F(PointsWiring, QuitAsksAboutUnsavedChanges) {
    // With nothing changed, closing asks no question.
    form->close();
    EXPECT_TRUE(questions.isEmpty());
    form->show();
    parts.session->Change([](PointsDocument& d) {
        return AddPoint(d, "A", {Property::Tdb, 30, Property::RH, 40});
    });
    answer = SaveChoice::Cancel;
    // Cancel refuses the close and the form stays visible. "Untitled" is the name of a document
    // that was never saved.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(questions, QStringList{"Save Changes|Save changes to Untitled?"});
    answer = SaveChoice::Discard;
    EXPECT_TRUE(form->close());
}

// The air-handling example of the README: outdoor and return air mixed, cooled and
// dehumidified by a coil, reheated; the window and the chart are saved as pictures.
TEST_F(PointsWiring, AirHandlingExamplePictures) {
    ASSERT_TRUE(parts.session->Change([](PointsDocument& d) {
        return AddAirHandling(d, {45, {true, 3000.0f}, {true, 9000.0f}, {false, 3.9f}, 0.12f});
    }));
    const PointsDocument& d = parts.session->Document();
    ASSERT_EQ(d.points.size(), 5u);
    // The two processes after the first have total loads of opposite sign.
    EXPECT_LT(d.processes[1].loads.total, 0);
    EXPECT_GT(d.processes[2].loads.total, 0);
    form->MakeCurrent(d.points[FindPoint(d, "Mixed")].state);
    MenuEntry("Set", "PointsAndProcesses")->trigger();
    // every column shown, as the window opens
    parts.window()->resize(parts.window()->FittingSize({4000, 4000}).width(), 420);
    QApplication::processEvents();
    RecordingCanvas canvas;
    form->DrawShownChart(canvas);
    // a name for every point the view shows (the coil's leaving air lies left of it)
    const ChartMapping m = form->Chart().Mapping();
    for (const char* name : {"Outdoor", "Return", "Mixed", "Off coil", "Supply"}) {
        const AirState& s = d.points[FindPoint(d, name)].state;
        const PixelPoint p = m.ToPixel(s.Tdb, s.AH);
        const bool shown = p.x >= 0 && p.x < kPictureWidth && p.y >= 0 && p.y < kPictureHeight;
        EXPECT_EQ(canvas.FindText(name) >= 0, shown) << name;
    }
    EXPECT_GE(canvas.FindText("Mixed"), 0);

    const QString dir = qEnvironmentVariable("PSY_ARTIFACTS");
    // The pictures are written only when PSY_ARTIFACTS is set; the checks above have already run
    // by then.
    if (dir.isEmpty()) GTEST_SKIP() << "PSY_ARTIFACTS not set";
    EXPECT_TRUE(parts.window()->grab().save(dir + "/points_window.png"));
    EXPECT_TRUE(form->grab().save(dir + "/points_chart.png"));
}

// The report carries the document's points and processes while there are any, in both formats;
// the tables of a long document run on over pages of their own.
TEST_F(PointsWiring, ReportHoldsThePointsAndProcesses) {
    // Writes the report in both formats to the temporary directory. It returns the PDF path, which
    // is read through PdfPages and PdfText, together with the HTML text.
    const auto exportBoth = [this](const QString& stem) {
        const QString pdf = dir.filePath(stem + ".pdf");
        const QString html = dir.filePath(stem + ".html");
        EXPECT_TRUE(form->File().ExportReportTo(pdf, FileMenu::ReportFormat::Pdf));
        EXPECT_TRUE(form->File().ExportReportTo(html, FileMenu::ReportFormat::Html));
        return std::pair{pdf, QString::fromUtf8(ReadAll(html))};
    };
    const auto [emptyPdf, emptyHtml] = exportBoth("empty");
    // An empty document gives one page and no <h3> section heading.
    EXPECT_EQ(PdfPages(emptyPdf), 1);
    EXPECT_FALSE(emptyHtml.contains("<h3>"));

    // Each step runs only while the error text is still empty, so the first failure is returned
    // and fails the ASSERT. The process goes from the point "Wet" to a new point "Warm" at target
    // value 30.
    ASSERT_TRUE(parts.session->Change([](PointsDocument& d) {
        std::string e = AddPoint(d, "Outdoor", {Property::Tdb, 32, Property::RH, 45});
        if (e.empty()) e = AddPoint(d, "Wet", {Property::Twb, 18, Property::RH, 60});
        DocProcess heat;
        heat.kind = ProcessKind::Sensible;
        heat.from = "Wet";
        heat.to = "Warm";
        heat.targetValue = 30;
        if (e.empty()) e = AddProcess(d, heat);
        return e;
    }));
    const auto [pdf, html] = exportBoth("points");
    const QString pdfText = PdfText(pdf);
    // Two points and one process take the PDF from one page to two.
    EXPECT_EQ(PdfPages(pdf), 2);
    for (const QString& t : {QString("Points"), QString("Processes"), QString("Outdoor"),
                             QString("Twb 18, RH 60"), QString("Warm"), QString("Process 1"),
                             QString("Sensible heating or cooling"), QString("Total (kW)")}) {
        EXPECT_TRUE(html.contains(t)) << t.toStdString();
        EXPECT_TRUE(pdfText.contains(t)) << t.toStdString();
    }

    ASSERT_TRUE(parts.session->Change([](PointsDocument& d) {
        std::string e;
        // Eighty more points named P0 to P79. i % 40 repeats Tdb values from 0 to 39, but every
        // name is unique, so finding P79 shows the last row reached the PDF.
        for (int i = 0; i < 80 && e.empty(); ++i)
            e = AddPoint(d, "P" + std::to_string(i),
                         {Property::Tdb, static_cast<float>(i % 40), Property::RH, 50});
        return e;
    }));
    const auto [longPdf, longHtml] = exportBoth("long");
    EXPECT_GT(PdfPages(longPdf), 2);
    EXPECT_TRUE(PdfText(longPdf).contains("P79"));
}

// The File menu's shortcuts work while the points window is the active one, not only the main
// window: each reaches its entry (here: the file dialog it opens).
TEST_F(PointsWiring, FileShortcutsWorkInThePointsWindow) {
    QStringList asked;
    // Both hooks record the dialog caption and return empty answers, so no file is read or
    // written.
    SetSaveDialogHook([&](const SaveRequest& r) {
        asked << "save|" + r.caption;
        return SaveAnswer{};
    });
    SetOpenDialogHook([&](const OpenRequest& r) {
        asked << "open|" + r.caption;
        return QString();
    });
    MenuEntry("Set", "PointsAndProcesses")->trigger();
    PointsWindow* points = parts.window();
    points->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(points));
    auto* table = points->findChild<QTableWidget*>("PointsTable");
    table->setFocus();
    const struct {
        QKeySequence keys;
        QString asked;
    } cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_S), "save|Save Points Document"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "save|Save Points Document"},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "open|Open Points Document"},
        {QKeySequence(Qt::CTRL | Qt::Key_E), "save|Export Chart"},
    };
    // Each case re-activates the points window and focuses the table, so every key sequence is
    // sent from the points window and never from the main window. Save and Save As share one
    // caption.
    for (const auto& c : cases) {
        asked.clear();
        points->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(points));
        table->setFocus();
        QTest::keySequence(table, c.keys);
        EXPECT_EQ(asked, QStringList{c.asked}) << c.keys.toString().toStdString();
    }
    SetSaveDialogHook({});
    SetOpenDialogHook({});
}

// A pressure the points cannot take leaves them at theirs, and the window says which; the
// current state is not turned into other air. A document that moves the program's pressure
// says so in the message panel.
TEST_F(PointsWiring, TheDocumentsPressureIsShownAndItsChangesSaid) {
    ASSERT_TRUE(parts.session->Change([](PointsDocument& d) {
        // A point at high absolute humidity, which has no state at 120 kPa.
        return AddPoint(d, "Humid", {Property::Tdb, 25, Property::AH, 0.0195f});
    }));
    MenuEntry("Set", "PointsAndProcesses")->trigger();
    PointsWindow* points = parts.window();
    auto* label = points->findChild<QLabel*>("Label_pressure");
    ASSERT_NE(label, nullptr);
    const struct {
        float program;
        int boxes;
        QString shown;
    } steps[] = {
        {101.325f, 0, "Points at Patm 101.325 kPa"},
        {120.0f, 1,
         "Points at Patm 101.325 kPa; the program is at 120 kPa, where these points have no "
         "state."},
        {101.325f, 0, "Points at Patm 101.325 kPa"},
        {95.0f, 0, "Points at Patm 95 kPa"},
    };
    // At 120 kPa the points keep their own pressure, one message box appears, and the label gives
    // the reason. At 95 kPa they follow the program.
    for (const auto& s : steps) {
        boxes.clear();
        form->Set_Patm(s.program);
        EXPECT_EQ(boxes.size(), s.boxes) << s.program;
        EXPECT_EQ(label->text(), s.shown) << s.program;
    }
    // The points are now at 95 kPa and the program at 120, so adding the current state and making
    // a point current both fail with an Error box.
    form->Set_Patm(120.0f);
    boxes.clear();
    QTest::mouseClick(points->findChild<QPushButton*>("Btn_addCurrent"), Qt::LeftButton);
    EXPECT_EQ(boxes.value(0),
              "Error|The current state is at Patm 120 kPa, the points at 95 kPa: it cannot be "
              "added.");
    EXPECT_EQ(parts.session->Document().points.size(), 1u);
    const AirState before = form->State();
    points->findChild<QTableWidget*>("PointsTable")->selectRow(0);
    QTest::mouseClick(points->findChild<QPushButton*>("Btn_makeCurrent"), Qt::LeftButton);
    EXPECT_EQ(boxes.value(1),
              "Error|The points are at Patm 95 kPa, the program at 120 kPa: \"Humid\" cannot be "
              "made current.");
    // The refused make-current leaves the form's state as it was.
    EXPECT_EQ(form->State().Tdb, before.Tdb);

    // A document saved at 84 kPa, opened while the program is at 120 kPa.
    PointsDocument at84;
    ASSERT_EQ(AddPoint(at84, "A", {Property::Tdb, 20, Property::RH, 50}), "");
    // An empty return means the document's pressure was set.
    ASSERT_EQ(SetDocumentPressure(at84, 84.0f), "");
    const QString path = dir.filePath("at84.json");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(WritePointsJson(at84)));
    }
    // Opening moves the program to the document's 84 kPa, and the message labels report the old
    // value.
    ASSERT_TRUE(parts.session->OpenPath(path));
    EXPECT_EQ(form->State().Patm, 84.0f);
    EXPECT_EQ(
        Text<QLabel>("Message1") + " " + Text<QLabel>("Message2") + " " + Text<QLabel>("Message3"),
        "The points document set Patm to 84 kPa (it was 120 kPa).");
    EXPECT_EQ(label->text(), "Points at Patm 84 kPa");
    // a new document keeps the program's pressure
    answer = SaveChoice::Discard;
    form->Set_Patm(101.325f);
    ASSERT_TRUE(parts.session->New());
    EXPECT_EQ(parts.session->Document().patm, 101.325f);
    EXPECT_EQ(form->State().Patm, 101.325f);
}
