/*
 * Tests copying and CSV export of the tables window's grid after its Twb table is counted, with a
 * pressure source that answers 101.325. ShownAt maps a cell as the user sees it, header row and
 * column included, onto the model. This works whether the view shows its own headers or the model
 * carries them as its first row and column, so the same expectations hold for both layouts. Copied
 * text is split into tab-separated lines and compared with ShownAt. Saving goes through the
 * save-dialog hook, which TearDown clears.
 */
#include <QAbstractButton>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "tests/ui/dialog_test_support.h"
#include "tests/ui/export_test_support.h"
#include "ui/file_dialogs.h"
#include "ui/tables_window.h"

namespace {

// The tables window with the start Twb table listed: 21 columns 20..40, 11 rows 50..100.
class TableExportTest : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        window = std::make_unique<TablesWindow>();
        window->SetPressureSource([] { return QStringLiteral("101.325"); });
        ASSERT_TRUE(window->PrepareOpening(TablesWindow::kTwb));
        ShowActive(*window);
        // Clicking Count fills the grid that every test reads.
        QTest::mouseClick(window->findChild<QPushButton*>("Btn_count"), Qt::LeftButton);
        grid = window->findChild<QTableView*>("StringGrid_table");
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        SetSaveDialogHook({});
        window.reset();
        BoxLog::TearDown();
    }

    // The text shown at line r, field c of the grid as the user sees it (header row and
    // column first), whether the headers are the view's or the grid's first cells.
    QString ShownAt(int r, int c) const {
        const QAbstractItemModel* m = grid->model();
        // With the view's headers hidden, the model holds the headers itself, so user coordinates
        // map one to one.
        if (grid->horizontalHeader()->isHidden()) return m->index(r, c).data().toString();
        // The view's corner has no text, so the first field of a copy is empty.
        if (r == 0 && c == 0) return {};
        if (r == 0) return m->headerData(c - 1, Qt::Horizontal).toString();
        if (c == 0) return m->headerData(r - 1, Qt::Vertical).toString();
        return m->index(r - 1, c - 1).data().toString();
    }

    static std::vector<QStringList> Split(const QString& text) {
        // Every copy must end with a newline; empty parts are skipped so that trailing newline
        // adds no empty row.
        EXPECT_TRUE(text.endsWith('\n'));
        std::vector<QStringList> lines;
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
            lines.push_back(line.split('\t'));
        return lines;
    }

    std::unique_ptr<TablesWindow> window;
    QTableView* grid = nullptr;
    QTemporaryDir dir;
};

TEST_F(TableExportTest, CopyWithoutSelectionRoundTripsTheWholeGrid) {
    grid->clearSelection();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const std::vector<QStringList> lines = Split(QGuiApplication::clipboard()->text());
    // 11 data rows plus the header row make 12 lines, and 21 columns plus the header column make
    // 22 fields each.
    ASSERT_EQ(lines.size(), 12u);
    for (int r = 0; r < 12; ++r) {
        ASSERT_EQ(lines[r].size(), 22) << r;
        for (int c = 0; c < 22; ++c) EXPECT_EQ(lines[r][c], ShownAt(r, c)) << r << "," << c;
    }
    EXPECT_EQ(lines[0][1], "20");
    EXPECT_EQ(lines[0][21], "40");
    EXPECT_EQ(lines[11][0], "100");
    EXPECT_FALSE(lines[1][1].isEmpty());
}

TEST_F(TableExportTest, CopyOfASelectionKeepsItsHeaders) {
    // cells at 21 and 22 degrees on the row of 55 %
    const bool headers = !grid->horizontalHeader()->isHidden();
    const int row = headers ? 1 : 2;
    const int column = headers ? 1 : 2;
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(row, column), grid->model()->index(row, column + 1)),
        QItemSelectionModel::ClearAndSelect);
    QTest::mouseClick(window->findChild<QPushButton*>("Btn_copy"), Qt::LeftButton);
    const std::vector<QStringList> lines = Split(QGuiApplication::clipboard()->text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], QStringList({"", "21", "22"}));
    // The copied block gets its own headers: an empty corner, the two column temperatures, and 55
    // at the start of the row.
    EXPECT_EQ(lines[1], QStringList({"55", ShownAt(2, 2), ShownAt(2, 3)}));
}

TEST_F(TableExportTest, CornerSelectsAllAndCopiesTheWholeGrid) {
    grid->clearSelection();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QString whole = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->clear();
    // The first button found inside the view is taken as its corner button, which selects every
    // cell when clicked.
    auto* corner = grid->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QTest::mouseClick(corner, Qt::LeftButton);
    // Model cell 10,20 is the last data cell when the view shows the headers, so a full selection
    // must include it.
    ASSERT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(10, 20)));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Copying the full selection must give the same text as copying with nothing selected.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), whole);
}

TEST_F(TableExportTest, CopyInALimitFieldCopiesItsSelectedText) {
    auto* field = window->findChild<QLineEdit*>("Edit_twb1tdb");
    field->setFocus();
    field->selectAll();
    // Ctrl+C in a focused limit field copies the field's selected text, not the grid.
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "20");
}

TEST_F(TableExportTest, SaveAsCsvWritesTheGridOrSaysWhyNot) {
    struct Case {
        const char* answer;
        const char* written;  // nullptr: refused with a box
    };
    // "t" gets the .csv suffix added and "u.csv" keeps its own, while a path through folders that
    // do not exist is refused with a box naming it.
    const Case cases[] = {{"t", "t.csv"}, {"u.csv", "u.csv"}, {"no/such/v.csv", nullptr}};
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.answer));
        SetSaveDialogHook([path](const SaveRequest& r) { return SaveAnswer{path, r.filter}; });
        boxes.clear();
        QTest::mouseClick(window->findChild<QPushButton*>("Btn_csv"), Qt::LeftButton);
        if (!c.written) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].contains(QString::fromLatin1(c.answer)));
            continue;
        }
        EXPECT_TRUE(boxes.empty());
        const QByteArray csv = ReadAll(dir.filePath(QString::fromLatin1(c.written)));
        // The first line starts with the empty corner field and then the column temperatures, and
        // each data line starts with its row's value.
        EXPECT_TRUE(csv.startsWith(",20,21,")) << c.answer;
        EXPECT_TRUE(csv.contains("\n50,")) << c.answer;
        EXPECT_FALSE(csv.contains('\r'));
        // Twelve LF line ends and no CR mean 12 lines: the header line plus 11 rows.
        EXPECT_EQ(csv.count('\n'), 12);
    }
    // The refused save must not create the missing folders.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
}

}  // namespace
