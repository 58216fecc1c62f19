/*
 * Drives the File menu of the main window and checks what each entry produces: chart files in PNG,
 * SVG and PDF, reports, printed pages and clipboard contents. The fixture replaces the save and
 * print dialogs with hooks that answer from the test and record each save request. Every file goes
 * into a temporary folder that lives as long as the fixture. Tests fire actions by shortcut or by
 * name, then flush the event queue before reading files, boxes or the clipboard. The last test
 * checks, without a window, how a file name and a filter choose the chart type.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include "core/state_text.h"
#include "tests/ui/export_test_support.h"
#include "tests/ui/sheet_test_support.h"
#include "ui/chart_file_types.h"
#include "ui/chart_picture.h"
#include "ui/file_dialogs.h"
#include "ui/file_menu.h"

namespace {

// The main window with its sheets; file dialogs are answered by the test, files go to a
// temporary folder.
class FileMenuTest : public SheetTest {
  protected:
    // Both hooks are cleared before the base teardown, so a hook that captures this fixture and
    // its folder is never left installed for the next test.
    void TearDown() override {
        SetSaveDialogHook({});
        SetPrintDialogHook({});
        SheetTest::TearDown();
    }

    // The next save dialog answers name (in the temporary folder) and filter.
    void Answer(const QString& name, const QString& filter) {
        // The hook answers every save dialog until it is replaced, not just one, and it appends
        // each request so tests can check the folder that was offered. An empty name stays empty
        // instead of becoming the folder itself: "" gives "", while "a" gives the temporary
        // folder's path plus "/a".
        SetSaveDialogHook([this, name, filter](const SaveRequest& r) {
            requests.push_back(r);
            return SaveAnswer{name.isEmpty() ? QString() : dir.filePath(name), filter};
        });
    }

    void Trigger(const char* action) {
        Find<QAction>(action)->trigger();
        // Work that the action queued runs here, before the test reads what it wrote.
        QApplication::processEvents();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    std::vector<SaveRequest> requests;
};

TEST_F(FileMenuTest, FileIsTheFirstMenuWithItsEntriesAndShortcuts) {
    const QList<QAction*> menus = form->menuBar()->actions();
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Set"));

    struct Entry {
        const char* name;
        const char* text;
        const char* keys;
    };
    const Entry entries[] = {
        {"ExportChart", "Export Chart...", "Ctrl+E"},
        {"ExportReport", "Export Report...", ""},
        {"PrintChart", "Print Chart...", "Ctrl+P"},
        {"CopyChart", "Copy Chart", "Ctrl+Shift+C"},
        {"CopyState", "Copy State", "Ctrl+C"},
        {"ImportReadings", "Import Readings...", "Ctrl+Shift+I"},
        {"ReadingsWindowAction", "Readings...", ""},
        {"ShowReadings", "Show Readings", ""},
        {"ReadingsTimeViewAction", "Readings over Time...", ""},
        {"ReadingsDayNightAction", "Day and Night...", ""},
        {"FitViewToReadings", "Fit View to Readings", ""},
    };
    QStringList shown;
    // Separators are skipped, so only the order of the named actions is compared against the
    // table's order.
    for (QAction* a : form->File().Menu()->actions()) {
        if (!a->isSeparator()) shown << a->objectName();
    }
    QStringList expected;
    for (const Entry& e : entries) {
        expected << QString::fromLatin1(e.name);
        QAction* a = Find<QAction>(e.name);
        EXPECT_EQ(a->text(), QString::fromLatin1(e.text));
        // An empty keys string means no shortcut, because an empty QKeySequence turns into an
        // empty string.
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(e.keys)) << e.name;
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(FileMenuTest, PngAtOneTimesIsThePictureTheWindowShows) {
    // a state and view of the user's, not only the start
    Enter("Edit_tdb", QStringLiteral("31.5"));
    Find<QCheckBox>("Check_H")->click();
    const QString path = Path(QStringLiteral("chart.png"));
    ASSERT_TRUE(form->File().ExportChartTo(path, ChartTypeOfKey(QStringLiteral("png1"))));
    QImage exported(path);
    const QImage shown = Find<ChartPicture>("psychart")->Picture();
    // A pixel-for-pixel comparison only holds at ratio 1. At ratio 2 the widget's picture would
    // have twice as many pixels per side.
    ASSERT_EQ(shown.devicePixelRatio(), 1.0) << "the test screen has one pixel per point";
    // Both images are converted to RGB32 so that only colours are compared, not how the pixels are
    // stored.
    EXPECT_EQ(exported.convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));
}

TEST_F(FileMenuTest, ExportChartWritesTheTypeOfTheNameOrTheFilter) {
    struct Case {
        const char* answer;
        const char* filterKey;
        const char* written;
        const char* magic;
        int width;  // PNG only
    };
    // A name without a suffix takes the filter's type: "a" under png2 becomes a.png at 1154 pixels
    // wide, twice the 577-point chart, and png4 gives 2308. A known suffix overrides the filter:
    // c.png under svg is a PNG at 577, and e.PDF under png1 is a PDF that keeps its upper-case
    // name.
    const Case cases[] = {
        {"a", "png2", "a.png", "\x89PNG", 1154},   {"b.png", "png4", "b.png", "\x89PNG", 2308},
        {"c.png", "svg", "c.png", "\x89PNG", 577}, {"d", "svg", "d.svg", "<?xml", 0},
        {"e.PDF", "png1", "e.PDF", "%PDF", 0},
    };
    for (const Case& c : cases) {
        Answer(QString::fromLatin1(c.answer),
               ChartTypeOfKey(QString::fromLatin1(c.filterKey)).filter);
        // The shortcut is pressed instead of triggering the action, so the key binding is tested
        // as well.
        QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
        QApplication::processEvents();
        const QByteArray bytes = ReadAll(Path(QString::fromLatin1(c.written)));
        EXPECT_TRUE(bytes.startsWith(c.magic)) << c.answer;
        if (c.width) {
            EXPECT_EQ(QImage::fromData(bytes).width(), c.width) << c.answer;
        }
    }
    EXPECT_TRUE(boxes.empty());
    // the dialog opens where the last export went, on the type last chosen
    ASSERT_FALSE(requests.empty());
    // The last request opened in the temporary folder, because the earlier exports in this loop
    // were written there.
    EXPECT_EQ(QFileInfo(requests.back().folder).absolutePath(),
              QFileInfo(dir.path()).absoluteFilePath());
    // The remembered type is "pdf" even though the last filter was png1, so the memory follows the
    // type that was actually written.
    EXPECT_EQ(form->File().Memory().chartType, QStringLiteral("pdf"));
}

TEST_F(FileMenuTest, AFailedSaveNamesTheFileAndLeavesNothing) {
    QFile blocker(Path(QStringLiteral("afile")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "afile" is a plain file used as a parent folder, and "taken.svg" is a folder with exactly
    // the target's name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.svg")));
    struct Case {
        const char* answer;
        const char* reason;
    };
    // The cases are a missing parent, a parent that is a file (also reported as not existing), a
    // folder in the way, and an unsupported suffix under the svg filter.
    const Case cases[] = {
        {"missing/chart.png", "does not exist"},
        {"afile/chart.png", "does not exist"},
        {"taken.svg", "A folder of that name is in the way."},
        {"chart.jpg", "The chart can be saved as .png, .svg or .pdf."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        Answer(QString::fromLatin1(c.answer), ChartTypeOfKey(QStringLiteral("svg")).filter);
        Trigger("ExportChart");
        // Each failure gives exactly one box, and that box holds both the answered name and the
        // reason.
        ASSERT_EQ(boxes.size(), 1) << c.answer;
        EXPECT_TRUE(boxes[0].contains(QString::fromLatin1(c.answer))) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(QString::fromLatin1(c.reason))) << boxes[0].toStdString();
    }
    // nothing but what was there: no temporary file left behind
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({QStringLiteral("afile"), QStringLiteral("taken.svg")}));
    // The blocking folder is still empty, so nothing was written inside it either.
    EXPECT_TRUE(QDir(Path(QStringLiteral("taken.svg"))).isEmpty());
}

TEST_F(FileMenuTest, CopyStateOnCtrlCUnlessAFieldHasASelection) {
    QLineEdit* rh = Find("Edit_rh");
    Focus(rh);
    // With no selection, Ctrl+C in a field falls through to Copy State, and the clipboard gets the
    // state's text.
    rh->deselect();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(rh, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), StateAsText(form->State()));

    // With a selection, the field's own copy wins, and the clipboard holds "50", the start RH.
    rh->selectAll();
    QTest::keyClick(rh, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("50"));
}

TEST_F(FileMenuTest, CopyChartPutsThePictureAtTwiceItsSize) {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage image = QGuiApplication::clipboard()->image();
    // 1154 by 1006 is twice the chart's 577 by 503, so scaling the copy back down must give the
    // picture's size.
    EXPECT_EQ(image.size(), QSize(1154, 1006));
    EXPECT_EQ(image.scaled(577, 503).size(), Find<ChartPicture>("psychart")->Picture().size());
}

TEST_F(FileMenuTest, PrintChartFillsOnePage) {
    const QString path = Path(QStringLiteral("printed.pdf"));
    // The hook turns the printer into a PDF writer in the temporary folder and returns true as an
    // accepted dialog, so the printed page can be read back.
    SetPrintDialogHook([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(PdfPages(path), 1);
    // The chart's title line shows that the chart itself was drawn onto the page.
    EXPECT_TRUE(PdfText(path).contains(QStringLiteral("Patm : 101.325")));
}

TEST_F(FileMenuTest, ReportHoldsTheSheetsColumnsAndThePressure) {
    struct Case {
        MainWindow::Page page;
        QStringList texts;
    };
    const Case cases[] = {
        {MainWindow::kState, {"State", "Tdb", "13.79", "kJ/kg DA", "Patm: 101.325 kPa"}},
        {MainWindow::kProcess, {"State 1", "State 2", "Distance", "Pw", "Patm: 101.325 kPa"}},
        // the whole word: no "ffi" ligature that a search would miss
        {MainWindow::kPad, {"Outdoor", "AfterPad", "Efficiency", "Patm: 101.325 kPa"}},
        {MainWindow::kVpd, {"Air", "Leaf", "VPD", "Patm: 101.325 kPa"}},
    };
    for (const Case& c : cases) {
        SelectPage(c.page);
        // File names carry the page number, so one sheet's report never overwrites another's.
        const QString pdf = Path(QStringLiteral("report%1.pdf").arg(c.page));
        const QString html = Path(QStringLiteral("report%1.html").arg(c.page));
        ASSERT_TRUE(form->File().ExportReportTo(pdf, FileMenu::ReportFormat::Pdf));
        ASSERT_TRUE(form->File().ExportReportTo(html, FileMenu::ReportFormat::Html));
        EXPECT_EQ(PdfPages(pdf), 1);
        const QString pdfText = PdfText(pdf);
        const QString htmlText = QString::fromUtf8(ReadAll(html));
        EXPECT_TRUE(pdfText.contains(QStringLiteral("Patm : 101.325"))) << "the chart's title";
        // The HTML report embeds the chart as inline SVG.
        EXPECT_TRUE(htmlText.contains(QStringLiteral("<svg")));
        for (const QString& t : c.texts) {
            EXPECT_TRUE(pdfText.contains(t)) << c.page << " " << t.toStdString();
            EXPECT_TRUE(htmlText.contains(t)) << c.page << " " << t.toStdString();
        }
    }
}

TEST(ChartFileTypes, NameAndFilterChooseTheType) {
    struct Case {
        const char* path;
        const char* filterKey;
        const char* written;  // nullptr: refused
        const char* typeKey;
    };
    // With no suffix, the filter's suffix is added: a with png4 gives a.png, and a with pdf gives
    // a.pdf. A png suffix keeps a png filter's scale (png2), but under svg it falls back to png1
    // and keeps ".PNG". ".svg" wins over png2. ".txt" is refused, and so is "v1.2", whose suffix
    // "2" is unknown, instead of getting ".svg" added.
    const Case cases[] = {
        {"/x/a", "png4", "/x/a.png", "png4"},    {"/x/a.png", "png2", "/x/a.png", "png2"},
        {"/x/a.PNG", "svg", "/x/a.PNG", "png1"}, {"/x/a.svg", "png2", "/x/a.svg", "svg"},
        {"/x/a", "pdf", "/x/a.pdf", "pdf"},      {"/x/a.txt", "pdf", nullptr, ""},
        {"/x/v1.2", "svg", nullptr, ""},
    };
    for (const Case& c : cases) {
        const auto t = ChartTargetFor(QString::fromLatin1(c.path),
                                      ChartTypeOfKey(QString::fromLatin1(c.filterKey)).filter);
        // A null written path means ChartTargetFor must return an empty result for that name.
        if (!c.written) {
            EXPECT_FALSE(t) << c.path;
            continue;
        }
        ASSERT_TRUE(t) << c.path;
        EXPECT_EQ(t->path, QString::fromLatin1(c.written));
        EXPECT_EQ(t->type.key, QString::fromLatin1(c.typeKey));
    }
}

}  // namespace
