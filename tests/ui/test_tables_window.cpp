/*
 * Drives the psychrometric tables dialog through its widgets as a user would. The fixture builds a
 * fresh TablesWindow for each test and opens it on the Twb sheet. Widgets are looked up by object
 * name, so the tests pin those names along with the layout, listed values, warnings, focus order,
 * accessible texts and unit switching. The grid helpers address cells as the user sees them, with
 * column 0 and row 0 being the headers, and map them onto the model's header data and indexes.
 * Message boxes are read from the inherited boxes list as strings such as "Error|text", which
 * tests clear before the step whose boxes they check.
 */
#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <memory>

#include "core/number_format.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/tables_model.h"
#include "ui/tables_window.h"

namespace {
class TablesWindowTest : public BoxLog {
  protected:
    // The pressure source captures this, so every later PrepareOpening reads patmText as it is at
    // that moment; tests change it between openings.
    void SetUp() override {
        BoxLog::SetUp();
        window = std::make_unique<TablesWindow>();
        window->SetPressureSource([this] { return patmText; });
        Open(TablesWindow::kTwb);
    }

    // ASSERT_TRUE here returns only from Open, so a failed opening is recorded but the calling
    // test keeps running.
    void Open(int page) {
        ASSERT_TRUE(window->PrepareOpening(page));
        ShowActive(*window);
    }

    template <class W>
    W* Find(const char* name) const {
        // A missing child records a failure naming the object and is still returned as null to the
        // caller.
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    QTableView* Grid() const { return Find<QTableView>("StringGrid_table"); }
    QString Caption() const { return Find<QGroupBox>("gtable")->title(); }
    // Grid lines and cells as the user sees them: the header row and column first.
    int Columns() const { return Grid()->model()->columnCount() + 1; }
    int Rows() const { return Grid()->model()->rowCount() + 1; }
    // Arguments are column first, then row. Row 0 reads the horizontal header of column col-1,
    // column 0 reads the vertical header of row row-1, and any other cell reads model index
    // (row-1, col-1), so At(1, 1) is model index (0, 0).
    QVariant At(int col, int row, int role = Qt::DisplayRole) const {
        const QAbstractItemModel* m = Grid()->model();
        if (row == 0 && col == 0) return {};  // the corner is never written
        if (row == 0) return m->headerData(col - 1, Qt::Horizontal, role);
        if (col == 0) return m->headerData(row - 1, Qt::Vertical, role);
        return m->index(row - 1, col - 1).data(role);
    }
    QString Cell(int col, int row) const { return At(col, row).toString(); }
    // True only when the background role is exactly silver (192,192,192); tests use it to tell
    // header cells from data cells.
    bool Silver(int col, int row) const {
        return At(col, row, Qt::BackgroundRole).value<QColor>() == QColor(192, 192, 192);
    }
    QStringList Messages() const {
        return {Find<QLabel>("Message1")->text(), Find<QLabel>("Message2")->text(),
                Find<QLabel>("Message3")->text()};
    }

    // Leaving the field by Tab triggers the window's per-field range check, so any warning box is
    // already in boxes when this returns.
    void Enter(const char* name, const QString& text) {
        TypeInto(Field(name), text);
        TabAway(Field(name));
    }
    void List() { QTest::mouseClick(Find<QPushButton>("Btn_count"), Qt::LeftButton); }
    void Clear() { QTest::mouseClick(Find<QPushButton>("Btn_cls"), Qt::LeftButton); }

    // Start pressure text in kPa, handed to the window by the pressure source.
    QString patmText = "101.325";
    std::unique_ptr<TablesWindow> window;
};

TEST_F(TablesWindowTest, StartLayout) {
    EXPECT_EQ(window->objectName(), "psytable");
    EXPECT_EQ(window->windowTitle(), "psytable");
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Find<QLabel>("label_patm")->text(), "Patm : 101.325 kPa");
    auto* pages = Find<QTabWidget>("psytable_pages");
    // Tabs run Twb, WBD, RH, VPD; later tests index lists by the Page values in that same order.
    ASSERT_EQ(pages->count(), 4);
    const char* tabs[] = {"Twb Table", "WBD Table", "RH Table", "VPD Table"};
    const char* sheets[] = {"Sheet_twb", "Sheet_wbd", "Sheet_rh", "Sheet_vpd"};
    const char* groups[] = {"Twb = f(Tdb,RH)", "WBD = f(Tdb,RH)", "RH = f(Tdb,Twb)",
                            "VPD = f(Tdb,RH)"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages->tabText(i), tabs[i]);
        EXPECT_EQ(pages->widget(i)->objectName(), sheets[i]);
        EXPECT_EQ(pages->widget(i)->findChild<QGroupBox*>()->title(), groups[i]);
    }
    struct Start {
        const char* name;
        const char* text;
    };
    const Start fields[] = {{"Edit_twb1tdb", "20"}, {"Edit_twb2tdb", "40"}, {"Edit_twb1rh", "50"},
                            {"Edit_twb2rh", "100"}, {"Edit_wbd1rh", "50"},  {"Edit_rh1twb", "20"},
                            {"Edit_rh2twb", "40"},  {"Edit_vpd2rh", "100"}, {"Edit_vpd1tdb", "20"}};
    for (const Start& f : fields) EXPECT_EQ(Field(f.name)->text(), f.text) << f.name;
    // Only these five step sliders are checked; each runs from 1 to 10, and its label mirrors its
    // value.
    const Start bars[] = {{"twb1", "1"}, {"twb2", "5"}, {"wbd2", "5"}, {"rh2", "1"}, {"vpd2", "5"}};
    for (const Start& b : bars) {
        const QSlider* bar = Find<QSlider>(qPrintable(QString("Bar_%1step").arg(b.name)));
        EXPECT_EQ(bar->minimum(), 1);
        EXPECT_EQ(bar->maximum(), 10);
        EXPECT_EQ(QString::number(bar->value()), b.text);
        EXPECT_EQ(Find<QLabel>(qPrintable(QString("Label_%1step").arg(b.name)))->text(), b.text);
    }
    // Before any listing the grid is a blank 13 by 14 model plus headers, with 40 by 15 pixel
    // sections.
    EXPECT_EQ(Columns(), 14);
    EXPECT_EQ(Rows(), 15);
    EXPECT_EQ(Grid()->horizontalHeader()->defaultSectionSize(), 40);
    EXPECT_EQ(Grid()->verticalHeader()->defaultSectionSize(), 15);
    EXPECT_EQ(Caption(), "Table");
}

TEST_F(TablesWindowTest, ListsTheStartTwbTable) {
    // A stale message line must be blanked by listing.
    Find<QLabel>("Message1")->setText("old");
    List();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(Caption(), "Twb Table");
    EXPECT_EQ(Messages(), (QStringList{"", "", ""}));
    // Tdb 20 to 40 at step 1 gives 21 columns, and RH 50 to 100 at step 5 gives 11 rows; with the
    // headers that is 22 by 12.
    ASSERT_EQ(Columns(), 22);
    ASSERT_EQ(Rows(), 12);
    // Column i holds Tdb 19+i, so i=1 is 20 and i=21 is 40; row j holds RH 45+5j, from 50 up to
    // 100.
    for (int i = 1; i < 22; ++i) EXPECT_EQ(Cell(i, 0), QString::number(19 + i));
    for (int j = 1; j < 12; ++j) EXPECT_EQ(Cell(0, j), QString::number(45 + 5 * j));
    EXPECT_EQ(Cell(0, 0), "");
    // At 100 % RH the wet bulb equals the dry bulb, so Tdb 20 lists 20.
    EXPECT_EQ(Cell(1, 11), "20");
    EXPECT_TRUE(Silver(5, 0));
    EXPECT_TRUE(Silver(0, 5));
    EXPECT_FALSE(Silver(5, 5));

    // Switching sheets keeps the table and its caption.
    Open(TablesWindow::kVpd);
    EXPECT_EQ(Caption(), "Twb Table");
    EXPECT_EQ(Columns(), 22);
}

TEST_F(TablesWindowTest, RangesAndIntervals) {
    Enter("Edit_wbd1tdb", "30");
    Enter("Edit_wbd2tdb", "30");
    Open(TablesWindow::kWbd);
    List();
    EXPECT_EQ(Columns(), 2);  // equal limits: one data column
    EXPECT_EQ(Cell(1, 0), "30");

    Enter("Edit_wbd1tdb", "20");
    Enter("Edit_wbd2tdb", "40");
    auto* bar = Find<QSlider>("Bar_wbd1step");
    // The click at the slider's left end gives it focus; after the two Right presses it reads 3,
    // and its label follows.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, bar->height() / 2));
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(Find<QLabel>("Label_wbd1step")->text(), "3");
    List();
    // With step 3 the columns are 20, 23, ... 38, which is seven; 41 would pass the upper limit,
    // so 40 itself is not listed.
    ASSERT_EQ(Columns(), 8);
    EXPECT_EQ(Cell(1, 0), "20");
    EXPECT_EQ(Cell(7, 0), "38");

    Enter("Edit_wbd1tdb", "-10");
    Enter("Edit_wbd2tdb", "10");
    // A lower RH limit of 100 meets the upper one, leaving a single saturated row.
    Enter("Edit_wbd1rh", "100");
    List();
    EXPECT_EQ(Columns(), 8);  // -10, -7, ... 8
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(1, 0), "-10");
    EXPECT_EQ(Cell(7, 0), "8");
    EXPECT_EQ(Cell(1, 1), "0");  // saturated: no depression
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TablesWindowTest, RhAndVpdSheets) {
    Open(TablesWindow::kRh);
    List();
    EXPECT_EQ(Caption(), "RH Table");
    ASSERT_EQ(Columns(), 22);
    ASSERT_EQ(Rows(), 22);
    // Columns are Tdb 20..40 and rows are Twb 20..40. On the diagonal Twb equals Tdb, so RH is
    // 100; every cell below it has Twb above Tdb, a state with no RH, shown as N/A.
    for (int i = 1; i < 22; ++i) {
        EXPECT_EQ(Cell(i, i), "100");
        for (int j = i + 1; j < 22; ++j) EXPECT_EQ(Cell(i, j), "N/A");
    }
    // Tdb 24 with Twb 20 is a real state, so it has a value.
    EXPECT_NE(Cell(5, 1), "N/A");

    Open(TablesWindow::kVpd);
    List();
    EXPECT_EQ(Caption(), "VPD Table");
    // Row 11 is RH 100, where the listed value is 0 in every column.
    ASSERT_EQ(Cell(0, 11), "100");
    for (int i = 1; i < 22; ++i) EXPECT_EQ(Cell(i, 11), "0");
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TablesWindowTest, LimitWarningsOnlyWarn) {
    Open(TablesWindow::kWbd);
    // A limit past the field's range warns when the field is left, but the text stays and a later
    // List builds the table anyway: 20 to 80 is 61 columns.
    Enter("Edit_wbd2tdb", "80");
    EXPECT_EQ(boxes, QStringList{"Error|Tdb is too high. Please reinput!!"});
    EXPECT_EQ(Field("Edit_wbd2tdb")->text(), "80");
    boxes.clear();
    List();
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_EQ(Columns(), 62);
    EXPECT_EQ(Cell(61, 0), "80");

    struct Case {
        TablesWindow::Page page;
        const char* field;
        const char* text;
        const char* box;  // empty: no box
    };
    // A value less than one unit past a bound, such as 70.9 or -0.5, passes without a box, while
    // -41 and -1 warn. An empty field is not checked on leaving, but a lone minus sign fails to
    // parse.
    const Case cases[] = {
        {TablesWindow::kTwb, "Edit_twb1tdb", "70.9", ""},
        {TablesWindow::kTwb, "Edit_twb1tdb", "-41", "Error|Tdb is too low. Please reinput!!"},
        {TablesWindow::kVpd, "Edit_vpd2rh", "101", "Error|RH is too high. Please reinput!!"},
        {TablesWindow::kVpd, "Edit_vpd1rh", "-0.5", ""},
        {TablesWindow::kVpd, "Edit_vpd1rh", "-1", "Error|RH is too low. Please reinput!!"},
        {TablesWindow::kRh, "Edit_rh2twb", "71", "Error|Twb is too high. Please reinput!!"},
        {TablesWindow::kRh, "Edit_rh1twb", "-40", ""},
        {TablesWindow::kRh, "Edit_rh1tdb", "", ""},
        {TablesWindow::kRh, "Edit_rh1tdb", "-", "Error|'-' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        Open(c.page);
        Enter(c.field, c.text);
        EXPECT_EQ(boxes, c.box[0] ? QStringList{c.box} : QStringList{}) << c.field << c.text;
        EXPECT_EQ(Field(c.field)->text(), c.text);
        Field(c.field)->setText("20");  // else leaving it again would warn again
    }
}

TEST_F(TablesWindowTest, RejectedListsLeaveTheGridAsItWas) {
    List();
    ASSERT_EQ(Columns(), 22);
    struct Case {
        const char* field;
        const char* text;
        const char* box;
    };
    // Integer limits are parsed only at listing, so a decimal or an empty field is refused there.
    // 2000 asks for too many columns, and the most negative 64-bit value must give the same box
    // rather than wrap.
    const Case cases[] = {
        {"Edit_twb1tdb", "20.5", "Error|'20.5' is not a valid integer value"},
        {"Edit_twb2rh", "", "Error|'' is not a valid integer value"},
        {"Edit_twb1tdb", "50",
         "Error|Lower Limit of Tdb is greater than Upper Limit. Please reinput!!"},
        {"Edit_twb1rh", "101",
         "Error|Lower Limit of RH is greater than Upper Limit. Please reinput!!"},
        {"Edit_twb2tdb", "2000", "Error|Table is too large. Please reinput!!"},
        {"Edit_twb1tdb", "-9223372036854775808", "Error|Table is too large. Please reinput!!"},
    };
    for (const Case& c : cases) {
        // The field's good text is saved and put back after each case, so every case starts from
        // the start table's inputs.
        const QString before = Field(c.field)->text();
        Enter(c.field, c.text);
        Find<QLabel>("Message2")->setText("old");
        Find<QGroupBox>("gtable")->setTitle("old");
        // Boxes from leaving the field, such as the too-high warning for 2000, are dropped so only
        // the listing's box is compared.
        boxes.clear();
        List();
        // A refused listing keeps the old 22 by 12 Twb table ending at 40, yet it still rewrites
        // the caption and blanks the messages.
        EXPECT_EQ(boxes, QStringList{c.box}) << c.text;
        EXPECT_EQ(Columns(), 22);
        EXPECT_EQ(Rows(), 12);
        EXPECT_EQ(Cell(21, 0), "40");
        EXPECT_EQ(Caption(), "Twb Table");  // set before the limits are read
        EXPECT_EQ(Messages(), (QStringList{"", "", ""}));
        Field(c.field)->setText(before);
    }
    Open(TablesWindow::kRh);
    // setText does not leave a focused field, so no range warning is raised; only List reports Twb
    // 41 above the upper limit 40.
    Field("Edit_rh1twb")->setText("41");
    boxes.clear();
    List();
    EXPECT_EQ(boxes, QStringList{
                         "Error|Lower Limit of Twb is greater than Upper Limit. Please reinput!!"});
}

TEST_F(TablesWindowTest, ClearAfterTheLargestTableFreesIt) {
    Open(TablesWindow::kRh);
    // -40 to 958 at step 1 on both axes is 999 values each, a 1000 by 1000 grid with headers.
    for (const char* name : {"Edit_rh1tdb", "Edit_rh1twb"}) Enter(name, "-40");
    for (const char* name : {"Edit_rh2tdb", "Edit_rh2twb"}) Enter(name, "958");
    boxes.clear();  // the warnings of the upper limits
    List();
    // The model is taken before Clear and read afterwards through the same pointer, so Clear must
    // keep the model object and empty its table.
    const auto* model = qobject_cast<const TablesModel*>(Grid()->model());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(Columns(), 1000);
    ASSERT_EQ(Rows(), 1000);
    EXPECT_EQ(Cell(999, 0), "958");
    EXPECT_EQ(Cell(0, 999), "958");
    EXPECT_EQ(Cell(999, 999), "100");
    // twbMin holds one entry per Tdb column.
    EXPECT_EQ(model->Table().twbMin.size(), 999u);

    Clear();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(Caption(), "Table");
    // Capacity 0, not just size 0, shows the storage was released.
    EXPECT_EQ(model->Table().twbMin.capacity(), 0u);
    ASSERT_EQ(Columns(), 14);
    ASSERT_EQ(Rows(), 15);
    for (int i = 0; i < 14; ++i) {
        for (int j = 0; j < 15; ++j) EXPECT_EQ(Cell(i, j), "");
    }
    // Clear restores the blank start grid: silver headers, empty cells and the default section
    // width of 40.
    EXPECT_TRUE(Silver(3, 0));
    EXPECT_EQ(Grid()->horizontalHeader()->defaultSectionSize(), 40);
}

// The header row and column stay at the grid's edges and show the values of the columns and
// rows in view, wherever the grid is scrolled to.
TEST_F(TablesWindowTest, HeadersStayInViewWhileScrolling) {
    // Tdb -40..70 is 111 columns; four Left presses take the RH step from 5 to 1, so RH 0..100 is
    // 101 rows.
    Enter("Edit_twb1tdb", "-40");
    Enter("Edit_twb2tdb", "70");
    Enter("Edit_twb1rh", "0");
    auto* rowBar = Find<QSlider>("Bar_twb2step");
    rowBar->setFocus();
    for (int k = 0; k < 4; ++k) QTest::keyClick(rowBar, Qt::Key_Left);
    List();
    ASSERT_EQ(Columns(), 112);
    ASSERT_EQ(Rows(), 102);
    QHeaderView* top = Grid()->horizontalHeader();
    QHeaderView* side = Grid()->verticalHeader();
    const QPoint topAt = top->pos();
    const QPoint sideAt = side->pos();

    // The click focuses the grid and makes a cell current, so Ctrl+End can jump to the last cell,
    // model column 110 and row 100.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(Grid(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(Grid()->currentIndex().column(), 110);
    ASSERT_EQ(Grid()->currentIndex().row(), 100);
    EXPECT_GT(Grid()->horizontalScrollBar()->value(), 0);
    EXPECT_GT(Grid()->verticalScrollBar()->value(), 0);
    // The header widgets themselves must stay put; only their sections scroll with the viewport.
    EXPECT_EQ(top->pos(), topAt);
    EXPECT_EQ(side->pos(), sideAt);
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(side->isVisible());
    // The last column and row are shown beside their headers.
    const QRect last = Grid()->visualRect(Grid()->currentIndex());
    ASSERT_TRUE(Grid()->viewport()->rect().contains(last.center()));
    // The header section under the last cell's centre must be that cell's own column and row.
    EXPECT_EQ(top->logicalIndexAt(last.center().x()), 110);
    EXPECT_EQ(side->logicalIndexAt(last.center().y()), 100);
    EXPECT_EQ(Cell(111, 0), "70");
    EXPECT_EQ(Cell(0, 101), "100");

    // Ctrl+Home returns to the first cell, scrolls horizontally back to 0, and puts section 0 at
    // the header's left edge.
    QTest::keyClick(Grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Grid()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(top->logicalIndexAt(1), 0);
    EXPECT_EQ(top->pos(), topAt);
}

// Every column is wide enough for the longest text it can show, header included, over the
// whole range of each table and far outside it.
TEST_F(TablesWindowTest, ColumnsFitTheirLongestText) {
    struct Case {
        TablesWindow::Page page;
        const char* low;
        const char* high;
        const char* rowLow;
        const char* rowHigh;
    };
    // The last two cases go far outside the ranges: Tdb 900..958, and nine columns starting at the
    // most negative 64-bit value, whose 20-character headers must still fit.
    const Case cases[] = {
        {TablesWindow::kTwb, "-40", "70", "0", "100"},
        {TablesWindow::kWbd, "-40", "70", "0", "100"},
        {TablesWindow::kRh, "-40", "70", "-40", "70"},
        {TablesWindow::kVpd, "-40", "70", "0", "100"},
        {TablesWindow::kVpd, "900", "958", "0", "100"},
        {TablesWindow::kTwb, "-9223372036854775808", "-9223372036854775800", "-50", "-40"},
    };
    const QStringList prefix{"twb", "wbd", "rh", "vpd"};
    // Item views keep this margin on each side of a cell's text, so a column's text room is its
    // width minus twice the margin.
    const int margin =
        Grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid()) + 1;
    for (const Case& c : cases) {
        Open(c.page);
        // Page values index prefix in tab order; the RH sheet's rows are Twb limits, while the
        // other sheets' rows are RH limits.
        const QString p = prefix[c.page];
        const QString row = c.page == TablesWindow::kRh ? "twb" : "rh";
        // setText replaces Enter so far-out limits raise no field-leave warnings. The row step is
        // forced to 1, so any box at List fails the case.
        Field(qPrintable("Edit_" + p + "1tdb"))->setText(c.low);
        Field(qPrintable("Edit_" + p + "2tdb"))->setText(c.high);
        Field(qPrintable("Edit_" + p + "1" + row))->setText(c.rowLow);
        Field(qPrintable("Edit_" + p + "2" + row))->setText(c.rowHigh);
        Find<QSlider>(qPrintable("Bar_" + p + "2step"))->setValue(1);
        List();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join(' ').toStdString();
        const QFontMetrics m(Grid()->font());
        QString widest;
        for (int i = 1; i < Columns(); ++i) {
            const int room = Grid()->columnWidth(i - 1) - 2 * margin;
            for (int j = 0; j < Rows(); ++j) {
                const QString text = Cell(i, j);
                EXPECT_LE(m.horizontalAdvance(text), room) << text.toStdString();
                if (m.horizontalAdvance(text) > m.horizontalAdvance(widest)) widest = text;
            }
        }
        // The vertical header holds the row values; only one margin is allowed there.
        for (int j = 1; j < Rows(); ++j)
            EXPECT_LE(m.horizontalAdvance(Cell(0, j)), Grid()->verticalHeader()->width() - margin);
        // and no wider than the widest text needs, with a digit to spare
        EXPECT_LE(Grid()->columnWidth(0),
                  std::max(40, m.horizontalAdvance(widest + "0") + 2 * margin + 1))
            << widest.toStdString();
    }
}

// Screen readers hear the grid's name before anything is listed, and each cell with the
// values of its column and row.
TEST_F(TablesWindowTest, GridAndCellsAreNamed) {
    // The accessible interface is fetched once and kept across listings, so its name must follow
    // the caption as it changes.
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->text(QAccessible::Name), "Table");
    List();
    EXPECT_EQ(grid->text(QAccessible::Name), "Twb Table");
    ASSERT_NE(grid->tableInterface(), nullptr);
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    // cellAt takes the row, then the column. Cell (0,0) is Tdb 20 and RH 50, and its name ends
    // with the shown value.
    EXPECT_EQ(cell->text(QAccessible::Name), "Tdb 20, RH 50: " + Cell(1, 1));
    Open(TablesWindow::kRh);
    List();
    // Row 2, column 1 on the RH sheet is Tdb 21 with Twb 22, a wet bulb above the dry bulb, hence
    // N/A.
    EXPECT_EQ(grid->tableInterface()->cellAt(2, 1)->text(QAccessible::Name), "Tdb 21, Twb 22: N/A");
    EXPECT_EQ(grid->text(QAccessible::Name), "RH Table");
    Clear();
    EXPECT_EQ(grid->text(QAccessible::Name), "Table");
}

TEST_F(TablesWindowTest, HintsKeysAndEnterOrder) {
    struct Case {
        TablesWindow::Page page;
        const char* control;
        QStringList lines;
    };
    const Case cases[] = {
        {TablesWindow::kTwb,
         "Edit_twb1tdb",
         {"Lower Limit of Tdb", "Range : -40  <--> 70", "degree C"}},
        {TablesWindow::kTwb,
         "Edit_twb2tdb",
         {"Upper Limit of Tdb", "Range : -40  <--> 70", "degree C"}},
        {TablesWindow::kTwb, "Edit_twb1rh", {"Lower Limit of RH", "Range : 0  <--> 100 %", ""}},
        {TablesWindow::kTwb, "Edit_twb2rh", {"Upper Limit of RH", "Range : 0  <--> 100 %", ""}},
        {TablesWindow::kTwb,
         "Bar_twb1step",
         {"Interval between", "two Tdb columns.", "Unit : degree C"}},
        {TablesWindow::kTwb, "Bar_twb2step", {"Interval between", "two RH rows.", "Unit : %"}},
        {TablesWindow::kRh,
         "Edit_rh1tdb",
         {"Lower Limit of Tdb", "Range : -40  <--> 70", "degree C"}},
        {TablesWindow::kRh,
         "Edit_rh1twb",
         {"Lower Limit of Twb", "Range : -40  <--> 70", "degree C"}},
        {TablesWindow::kRh,
         "Edit_rh2twb",
         {"Upper Limit of Twb", "Range : -40  <--> 70", "degree C"}},
        {TablesWindow::kRh,
         "Bar_rh2step",
         {"Interval between", "two Twb rows.", "Unit : degree C"}},
        {TablesWindow::kVpd, "Edit_vpd2rh", {"Upper Limit of RH", "Range : 0  <--> 100 %", ""}},
    };
    for (const Case& c : cases) {
        Open(c.page);
        auto* w = Find<QWidget>(c.control);
        // A click near the left end at mid-height focuses each field or slider, and its hint fills
        // the three message lines by limit, quantity and unit.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, w->height() / 2));
        EXPECT_EQ(Messages(), c.lines) << c.control;
    }

    // Enter walks the six controls of the sheet and wraps; letters never arrive.
    Open(TablesWindow::kVpd);
    QLineEdit* low = Field("Edit_vpd1tdb");
    // Only the digits of the typed text reach the field.
    TypeInto(low, "2x5a");
    EXPECT_EQ(low->text(), "25");
    const char* order[] = {"Edit_vpd2tdb", "Edit_vpd1rh",  "Edit_vpd2rh",
                           "Bar_vpd1step", "Bar_vpd2step", "Edit_vpd1tdb"};
    QWidget* at = low;
    // Return moves focus through the sheet's six controls and wraps back to the lower Tdb field,
    // without changing a slider's value or closing the dialog.
    for (const char* next : order) {
        QTest::keyClick(at, Qt::Key_Return);
        at = Find<QWidget>(next);
        EXPECT_TRUE(at->hasFocus()) << next;
    }
    EXPECT_EQ(Find<QSlider>("Bar_vpd2step")->value(), 5);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(boxes.isEmpty());

    // Enter leaves a limit field: its warning comes at once.
    TypeInto(Field("Edit_vpd2tdb"), "99");
    QTest::keyClick(Field("Edit_vpd2tdb"), Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{"Error|Tdb is too high. Please reinput!!"});
    EXPECT_TRUE(Field("Edit_vpd1rh")->hasFocus());
}

TEST_F(TablesWindowTest, OpeningReadsThePressureText) {
    patmText = "89.8740";
    // PrepareOpening rereads the pressure through the source and also selects the requested sheet.
    ASSERT_TRUE(window->PrepareOpening(TablesWindow::kRh));
    EXPECT_EQ(Find<QLabel>("label_patm")->text(), "Patm : 89.874 kPa");
    EXPECT_EQ(Find<QTabWidget>("psytable_pages")->currentIndex(), TablesWindow::kRh);

    patmText = "-";
    // The window is hidden first, so this opening starts from closed, as a reopening would.
    window->hide();
    // An unparsable pressure refuses the opening with a box and leaves the last good label in
    // place.
    EXPECT_FALSE(window->PrepareOpening(TablesWindow::kTwb));
    EXPECT_EQ(boxes, QStringList{"Error|'-' is not a valid floating point value"});
    EXPECT_EQ(Find<QLabel>("label_patm")->text(), "Patm : 89.874 kPa");
}

TEST_F(TablesWindowTest, QuitClosesKeepingTheInputs) {
    Enter("Edit_twb2tdb", "30");
    List();
    // Quit hides the dialog with a Rejected result. Reopening keeps both the typed limit and the
    // listed table: 20 to 30 is 11 columns plus the header.
    QTest::mouseClick(Find<QPushButton>("Btn_exit"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    Open(TablesWindow::kTwb);
    EXPECT_EQ(Field("Edit_twb2tdb")->text(), "30");
    EXPECT_EQ(Columns(), 12);
}
}  // namespace

namespace {
// Tab and Shift+Tab move on from the grid to the window's next and previous controls, as from
// any other control; the arrow keys move between the cells.
TEST_F(TablesWindowTest, TabLeavesTheGridArrowsMoveInside) {
    // Listing first makes the cells (0,1) and (1,0) exist for the arrow keys.
    List();
    QTableView* grid = Grid();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focused;  // objectName of the control that has the focus after the key
        int row;              // the grid's current cell after the key
        int column;
    };
    // Shift+Tab can arrive as Backtab or as Tab with Shift; both must reach the previous control.
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, "StringGrid_table", 0, 1},
        {Qt::Key_Down, Qt::NoModifier, "StringGrid_table", 1, 0},
        {Qt::Key_Tab, Qt::NoModifier, "Btn_copy", 0, 0},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Btn_exit", 0, 0},
        {Qt::Key_Tab, Qt::ShiftModifier, "Btn_exit", 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts with the grid focused at cell (0,0); processEvents lets focus and the
        // current index settle before and after the key.
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QApplication::processEvents();
        QTest::keyClick(grid, c.key, c.modifiers);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused) << c.key;
        EXPECT_EQ(grid->currentIndex().row(), c.row) << c.key;
        EXPECT_EQ(grid->currentIndex().column(), c.column) << c.key;
    }
}
}  // namespace

namespace {
// The VPD table lists Pws(Twb) - Pws(Tdp), not the air's deficit of the VPD sheet (1.169 kPa at
// 20 degree C and 50 %): a note under the table says so while it is listed, and only then.
TEST_F(TablesWindowTest, VpdTableSaysWhatItsValuesAre) {
    // The note label exists from the start, but it shows only while a VPD table is listed.
    auto* note = Find<QLabel>("Label_note");
    ASSERT_NE(note, nullptr);
    struct Case {
        TablesWindow::Page page;
        bool clear;  // Clear after listing
        bool noted;
    };
    const Case cases[] = {
        {TablesWindow::kVpd, false, true},
        {TablesWindow::kTwb, false, false},
        {TablesWindow::kVpd, true, false},
        {TablesWindow::kRh, false, false},
    };
    // Each case lists its sheet and may clear it; a listing on another sheet, or a Clear, takes
    // the VPD note away, and the grid's accessible description always matches the note's text.
    for (const Case& c : cases) {
        Open(c.page);
        List();
        if (c.clear) Clear();
        EXPECT_EQ(note->isVisible(), c.noted) << c.page;
        EXPECT_EQ(note->text().contains("Pws(Twb) - Pws(Tdp)"), c.noted) << c.page;
        EXPECT_EQ(Grid()->accessibleDescription(), note->text()) << c.page;
    }
    Open(TablesWindow::kVpd);
    List();
    // Cell (1,1) is Tdb 20 and RH 50.
    EXPECT_EQ(Cell(1, 1), "0.417");
    EXPECT_TRUE(note->text().contains("not the air's deficit"));
    EXPECT_TRUE(boxes.isEmpty());
}
// In IP the limits are whole degrees F (the start ones re-shown), the cells IP values of the SI
// calculation, the hints and warnings IP numbers; SI again gives the SI table.
TEST_F(TablesWindowTest, IpTablesAreInDegreesF) {
    // Units are set before opening. The fields then re-show the start limits converted, 20 and 40
    // C as 68 and 104 F, while RH stays 50.
    window->SetUnits(UnitSystem::IP);
    Open(TablesWindow::kTwb);
    EXPECT_EQ(Field("Edit_twb1tdb")->text(), "68");
    EXPECT_EQ(Field("Edit_twb2tdb")->text(), "104");
    EXPECT_EQ(Field("Edit_twb1rh")->text(), "50");
    EXPECT_EQ(Find<QLabel>("label_patm")->text(), "Patm : 14.696 psi");
    List();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(Cell(1, 0), "68");
    EXPECT_EQ(Cell(0, 1), "50");
    // 68 F is 20 C: the SI table's 13.79 C wet bulb, in F
    EXPECT_EQ(Cell(1, 1).toStdString(),
              FormatShown(Quantity::Temperature, UnitSystem::IP, TableTwb(20.0f, 50.0f)));
    // Mouse-reason focus plus a processed event shows the field's hint without a click; its range
    // is the -40..70 C range in F.
    Field("Edit_twb1tdb")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Messages()[1], "Range : -40  <--> 158");
    EXPECT_EQ(Messages()[2], "degree F");
    // 158 F is the 70 C bound, so 159 warns and 158 does not.
    Enter("Edit_twb2tdb", "159");
    EXPECT_EQ(boxes, QStringList{"Error|Tdb is too high. Please reinput!!"});
    boxes.clear();
    Enter("Edit_twb2tdb", "158");
    EXPECT_TRUE(boxes.isEmpty());

    Open(TablesWindow::kVpd);
    List();
    // a vapour pressure in psi
    EXPECT_EQ(Cell(1, 1).toStdString(),
              FormatShown(Quantity::VapourPressure, UnitSystem::IP, TableVPD(20.0f, 50.0f)));

    // Switching back restores the SI start limits, the kPa pressure label and the SI wet bulb of
    // 13.79.
    window->SetUnits(UnitSystem::SI);
    Open(TablesWindow::kTwb);
    EXPECT_EQ(Field("Edit_twb1tdb")->text(), "20");
    EXPECT_EQ(Find<QLabel>("label_patm")->text(), "Patm : 101.325 kPa");
    List();
    EXPECT_EQ(Cell(1, 1), "13.79");
    EXPECT_TRUE(boxes.isEmpty());
}
}  // namespace
