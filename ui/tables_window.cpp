/*
 * Builds the tables dialog: four tab sheets of column and row limit fields with interval sliders,
 * a three-line message box, List, Clear and Quit buttons, and a grid view over a TablesModel. Each
 * sheet's six controls are bound to input_ with ShowHint as their hint callback; only the four
 * limit fields also get LimitExit as their exit check. List reads the current sheet's limits as
 * integers and the slider values, passes them with patm_ and units_ to ListTable and hands the
 * result to ShowTable, while Clear and a unit change both go through ClearGrid. PrepareOpening
 * refreshes patm_ and the pressure label from the pressure source before the dialog is shown.
 */
#include "ui/tables_window.h"
#include "ui/table_export.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "ui/error_reporter.h"
#include "ui/tables_model.h"
#include "ui/window_font.h"

namespace {
// The fixed texts and starting values of one sheet; the four limit arrays are indexed in Role
// order, lower and upper column limit then lower and upper row limit, and the two-element arrays
// by column then row.
struct SheetText {
    const char* page;
    const char* tab;
    const char* group;
    TableKind kind;
    std::array<const char*, 4> limitNames;
    std::array<const char*, 4> limitStart;
    std::array<const char*, 2> barNames;
    std::array<const char*, 2> labelNames;
    std::array<int, 2> barStart;
    const char* rowUnit;
};

// One entry per page in Page order, since BuildSheet(i) reads kSheets[i]. Only the RH sheet has
// Twb rows in degrees with a row step of 1; the other three have RH rows in per cent starting at
// 50 to 100 with a row step of 5.
constexpr SheetText kSheets[4] = {
    {"Sheet_twb",
     "Twb Table",
     "Twb = f(Tdb,RH)",
     TableKind::Twb,
     {"Edit_twb1tdb", "Edit_twb2tdb", "Edit_twb1rh", "Edit_twb2rh"},
     {"20", "40", "50", "100"},
     {"Bar_twb1step", "Bar_twb2step"},
     {"Label_twb1step", "Label_twb2step"},
     {1, 5},
     "%"},
    {"Sheet_wbd",
     "WBD Table",
     "WBD = f(Tdb,RH)",
     TableKind::WBD,
     {"Edit_wbd1tdb", "Edit_wbd2tdb", "Edit_wbd1rh", "Edit_wbd2rh"},
     {"20", "40", "50", "100"},
     {"Bar_wbd1step", "Bar_wbd2step"},
     {"Label_wbd1step", "Label_wbd2step"},
     {1, 5},
     "%"},
    {"Sheet_rh",
     "RH Table",
     "RH = f(Tdb,Twb)",
     TableKind::RH,
     {"Edit_rh1tdb", "Edit_rh2tdb", "Edit_rh1twb", "Edit_rh2twb"},
     {"20", "40", "20", "40"},
     {"Bar_rh1step", "Bar_rh2step"},
     {"Label_rh1step", "Label_rh2step"},
     {1, 1},
     "Degree C"},
    {"Sheet_vpd",
     "VPD Table",
     "VPD = f(Tdb,RH)",
     TableKind::VPD,
     {"Edit_vpd1tdb", "Edit_vpd2tdb", "Edit_vpd1rh", "Edit_vpd2rh"},
     {"20", "40", "50", "100"},
     {"Bar_vpd1step", "Bar_vpd2step"},
     {"Label_vpd1step", "Label_vpd2step"},
     {1, 5},
     "%"},
};

// Three lines of text, one for each message label, shown by ShowHint when a control is entered.
struct Hint {
    const char* line1;
    const char* line2;
    const char* line3;
};

// By role: lower/upper column, lower/upper row, column bar, row bar; rows in RH or in Twb.
constexpr Hint kTdbHints[2] = {{"Lower Limit of Tdb", "Range : -40  <--> 70", "degree C"},
                               {"Upper Limit of Tdb", "Range : -40  <--> 70", "degree C"}};
// Per cent limits carry no third line, since the per cent sign is already in the range line.
constexpr Hint kRhHints[2] = {{"Lower Limit of RH", "Range : 0  <--> 100 %", ""},
                              {"Upper Limit of RH", "Range : 0  <--> 100 %", ""}};
constexpr Hint kTwbHints[2] = {{"Lower Limit of Twb", "Range : -40  <--> 70", "degree C"},
                               {"Upper Limit of Twb", "Range : -40  <--> 70", "degree C"}};
constexpr Hint kTdbStepHint = {"Interval between", "two Tdb columns.", "Unit : degree C"};
constexpr Hint kRhStepHint = {"Interval between", "two RH rows.", "Unit : %"};
constexpr Hint kTwbStepHint = {"Interval between", "two Twb rows.", "Unit : degree C"};

// The cleared grid: 14 x 15 with the header column and row.
constexpr int kClearedColumns = 13;
constexpr int kClearedRows = 14;
// The narrowest a column may be, in pixels; also the width the cleared grid's columns return to.
constexpr int kColumnWidth = 40;
// Used for both the header row's fixed height and every data row.
constexpr int kRowHeight = 15;
// The same silver as the model's header background, applied here to the grid's corner button.
const QColor kFixedColour(192, 192, 192);  // silver

// The VPD table is not the air's deficit that the VPD sheet shows (0.417 against 1.169 kPa at
// 20 degree C and 50 %): said under the table, where a grower reads it.
const char* const kVpdNote =
    "VPD here is Pws(Twb) - Pws(Tdp) in kPa: the saturation pressure at the wet bulb less the "
    "one at the dew point, not the air's deficit Pws(Tdb) - Pw of the VPD sheet.";

// Wide enough for every text in samples, with the margins a cell keeps beside its text;
// each digit is measured as the widest digit of the font.
int ColumnWidth(const QTableView& view, const std::vector<std::string>& samples) {
    const QFontMetrics m(view.font());
    // Each digit is measured as the widest one so the column fits any value of the same pattern:
    // "-3.5" is measured with both digits set to whichever of 0 to 9 is widest in this font.
    QChar widestDigit = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (m.horizontalAdvance(QChar(d)) > m.horizontalAdvance(widestDigit)) widestDigit = d;
    }
    int widest = 0;
    for (const std::string& sample : samples) {
        QString text = QString::fromStdString(sample);
        for (QChar& c : text) {
            if (c.isDigit()) c = widestDigit;
        }
        widest = std::max(widest, m.horizontalAdvance(text));
    }
    // The focus frame margin plus one pixel on each side of the text; if the style gives 2 and the
    // widest text is 30 pixels, 30 + 2*3 + 1 = 37, which the 40-pixel floor raises to 40.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // one more pixel for the grid line
    return std::max(kColumnWidth, widest + 2 * margin + 1);
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

// Roles 0 to 3 are the limit fields and 4 and 5 the interval sliders; callers pass roles below
// kRoleCount.
QWidget* TablesWindow::Sheet::Control(int role) const {
    if (role < 4) return limits[static_cast<std::size_t>(role)];
    return bars[static_cast<std::size_t>(role - 4)];
}

TablesWindow::TablesWindow(QWidget* parent)
    : QDialog(parent),
      input_([this](int line, const QString& text) { messages_[line - 1]->setText(text); }, this) {
    setObjectName(QStringLiteral("psytable"));
    setWindowTitle(QStringLiteral("psytable"));
    setFont(WindowFont());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    label_patm = new QLabel(QStringLiteral("Patm : 101.325 kPa"), this);
    label_patm->setObjectName(QStringLiteral("label_patm"));

    psytable_pages = new QTabWidget(this);
    psytable_pages->setObjectName(QStringLiteral("psytable_pages"));
    // Fills sheets_ in page order and binds every sheet's controls to input_.
    for (int i = 0; i < 4; ++i) BuildSheet(i);

    Group_message = new QGroupBox(QStringLiteral("Message"), this);
    Group_message->setObjectName(QStringLiteral("Group_message"));
    auto* messageLayout = new QVBoxLayout(Group_message);
    for (int i = 0; i < 3; ++i) {
        auto* line = new QLabel(Group_message);
        line->setObjectName(QStringLiteral("Message%1").arg(i + 1));
        line->setAlignment(Qt::AlignCenter);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        // The message lines take the palette's tooltip colours so they stand out from the dialog.
        p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
        line->setPalette(p);
        line->setMinimumWidth(180);
        messageLayout->addWidget(line);
        messages_[static_cast<std::size_t>(i)] = line;
    }

    Btn_count = new QPushButton(QStringLiteral("List"), this);
    Btn_count->setObjectName(QStringLiteral("Btn_count"));
    Btn_cls = new QPushButton(QStringLiteral("Clear"), this);
    Btn_cls->setObjectName(QStringLiteral("Btn_cls"));
    Btn_exit = new QPushButton(QStringLiteral("Quit"), this);
    Btn_exit->setObjectName(QStringLiteral("Btn_exit"));
    // With autoDefault off no push button becomes the default, so Enter in a field is not taken as
    // a button click.
    for (QPushButton* b : {Btn_count, Btn_cls, Btn_exit}) b->setAutoDefault(false);
    connect(Btn_count, &QPushButton::clicked, this, &TablesWindow::Btn_countClick);
    connect(Btn_cls, &QPushButton::clicked, this, &TablesWindow::Btn_clsClick);
    // Quit rejects the dialog, which ends the exec in OpenFromMenu.
    connect(Btn_exit, &QPushButton::clicked, this, &QDialog::reject);

    gtable = new QGroupBox(QStringLiteral("Table"), this);
    gtable->setObjectName(QStringLiteral("gtable"));
    StringGrid_table = new QTableView(gtable);
    StringGrid_table->setObjectName(QStringLiteral("StringGrid_table"));
    StringGrid_table->setAccessibleName(gtable->title());
    model_ = new TablesModel(this);
    // The window opens on the cleared grid until List fills it.
    model_->Clear(kClearedColumns, kClearedRows);
    StringGrid_table->setModel(model_);
    StringGrid_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control, the arrow keys between the cells.
    StringGrid_table->setTabKeyNavigation(false);
    // The header row and column are the grid's fixed silver row and column.
    QHeaderView* columnHeads = StringGrid_table->horizontalHeader();
    QHeaderView* rowHeads = StringGrid_table->verticalHeader();
    for (QHeaderView* h : {columnHeads, rowHeads}) {
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
    }
    columnHeads->setDefaultSectionSize(kColumnWidth);
    columnHeads->setFixedHeight(kRowHeight);
    rowHeads->setMinimumSectionSize(kRowHeight);
    rowHeads->setDefaultSectionSize(kRowHeight);
    rowHeads->setMinimumWidth(kColumnWidth);
    // The first QAbstractButton child of the view is taken as its corner button and painted silver
    // like the headers.
    if (auto* corner = StringGrid_table->findChild<QAbstractButton*>()) {
        QPalette p = corner->palette();
        p.setColor(QPalette::Button, kFixedColour);
        corner->setPalette(p);
    }
    Label_note = new QLabel(gtable);
    Label_note->setObjectName(QStringLiteral("Label_note"));
    Label_note->setWordWrap(true);
    // Hidden until a VPD table is listed; ShowTable and ClearGrid toggle it.
    Label_note->hide();
    auto* gridLayout = new QVBoxLayout(gtable);
    gridLayout->addWidget(StringGrid_table);
    gridLayout->addWidget(Label_note);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Btn_count);
    buttons->addWidget(Btn_cls);
    buttons->addWidget(Btn_exit);
    // Called before addStretch so anything added to buttons sits with the other buttons at the
    // top.
    AttachTableExport(*this, *StringGrid_table, *buttons);
    buttons->addStretch();
    auto* right = new QHBoxLayout;
    right->addWidget(Group_message);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout;
    top->addWidget(psytable_pages, 1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_patm);
    layout->addLayout(top);
    layout->addWidget(gtable, 1);
    resize(760, 560);
}

// Lays out one sheet as a grid: row 0 holds the headings, row 1 the column limits and row 2 the
// row limits, with columns for caption, lower limit, upper limit, slider, slider value and unit,
// and records every control in sheets_[index].
void TablesWindow::BuildSheet(int index) {
    const SheetText& text = kSheets[index];
    Sheet& sheet = sheets_[static_cast<std::size_t>(index)];
    sheet.kind = text.kind;
    sheet.page = new QWidget;
    sheet.page->setObjectName(QString::fromLatin1(text.page));
    psytable_pages->addTab(sheet.page, QString::fromLatin1(text.tab));

    auto* group = new QGroupBox(QString::fromLatin1(text.group), sheet.page);
    auto* pageLayout = new QVBoxLayout(sheet.page);
    pageLayout->addWidget(group);
    auto* grid = new QGridLayout(group);
    const char* headers[] = {"Lower Limit", "Upper Limit", "Interval"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(headers[c]), group), 0, c + 1);
    grid->addWidget(new QLabel(QStringLiteral("Units"), group), 0, 5);

    for (int row = 0; row < 2; ++row) {
        const int r = row + 1;
        const QString rowName = row == 0 ? QStringLiteral("Col.") : QStringLiteral("Row");
        grid->addWidget(new QLabel(rowName + QStringLiteral(" :"), group), r, 0);
        for (int k = 0; k < 2; ++k) {
            // Row 0 gives roles 0 and 1 (kColLow, kColHigh) and row 1 gives 2 and 3 (kRowLow,
            // kRowHigh), the order of limitNames and limitStart.
            const int role = 2 * row + k;
            auto* edit = new QLineEdit(
                QString::fromLatin1(text.limitStart[static_cast<std::size_t>(role)]), group);
            edit->setObjectName(
                QString::fromLatin1(text.limitNames[static_cast<std::size_t>(role)]));
            edit->setFixedWidth(55);
            edit->setAccessibleName(rowName + u' ' + QString::fromLatin1(headers[k]));
            sheet.limits[static_cast<std::size_t>(role)] = edit;
            grid->addWidget(edit, r, k + 1);
        }
        auto* bar = new QSlider(Qt::Horizontal, group);
        bar->setObjectName(QString::fromLatin1(text.barNames[static_cast<std::size_t>(row)]));
        // Intervals are whole numbers from 1 to 10, and both the arrow and page keys move by one.
        bar->setRange(1, 10);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->setTickPosition(QSlider::TicksBelow);
        bar->setTickInterval(1);
        bar->setValue(text.barStart[static_cast<std::size_t>(row)]);
        bar->setAccessibleName(rowName + u' ' + QString::fromLatin1(headers[2]));
        auto* label = new QLabel(group);
        label->setObjectName(QString::fromLatin1(text.labelNames[static_cast<std::size_t>(row)]));
        // The value label is set once here and then follows every slider change.
        label->setText(Q(FormatFloat("###0.", bar->value())));
        connect(bar, &QSlider::valueChanged, label,
                [label](int v) { label->setText(Q(FormatFloat("###0.", v))); });
        sheet.bars[static_cast<std::size_t>(row)] = bar;
        sheet.barLabels[static_cast<std::size_t>(row)] = label;
        grid->addWidget(bar, r, 3);
        grid->addWidget(label, r, 4);
        auto* unit = new QLabel(
            row == 0 ? QStringLiteral("Degree C") : QString::fromLatin1(text.rowUnit), group);
        sheet.unitLabels[static_cast<std::size_t>(row)] = unit;
        grid->addWidget(unit, r, 5);
    }
    pageLayout->addStretch();

    // The six controls in their Enter order, from the row bar back to the lower column limit.
    std::vector<QWidget*> order;
    for (int role = 0; role < kRoleCount; ++role) {
        QWidget* control = sheet.Control(role);
        const Located at{index, role};
        InputConvention::ExitHandler exit;
        // Only the four limit fields get an exit check; the sliders are bound with an empty
        // handler.
        if (role <= kRowHigh) exit = [this, at] { return LimitExit(at); };
        input_.Bind(
            control, [this, at] { ShowHint(at); }, std::move(exit));
        order.push_back(control);
    }
    // order.front() is the lower column limit.
    input_.SetEnterOrder(order, order.front());
}

void TablesWindow::SetPressureSource(std::function<QString()> patmText) {
    patmText_ = std::move(patmText);
}

// A page outside 0..count-1 keeps the current tab. Without a pressure source the label and patm_
// stay as they are and opening goes ahead; if the text does not parse, the conversion box is shown
// and patm_ and the label are left unchanged.
bool TablesWindow::PrepareOpening(int page) {
    if (page >= 0 && page < psytable_pages->count()) psytable_pages->setCurrentIndex(page);
    if (!patmText_) return true;
    const QString text = patmText_();
    const std::optional<float> patm = ParseFloat(text.toStdString());
    if (!patm) {
        ShowConversionError(this, Q(FloatConversionError(text.toStdString())));
        return false;
    }
    patm_ = *patm;
    // SI shows up to three decimals in kPa, so 101.325 reads "Patm : 101.325 kPa"; IP shows the
    // pressure through FormatShown in psi.
    label_patm->setText(
        units_ == UnitSystem::SI
            ? QStringLiteral("Patm : ") + Q(FormatFloat("###0.###", patm_)) + QStringLiteral(" kPa")
            : QStringLiteral("Patm : ") + Q(FormatShown(Quantity::Pressure, units_, patm_)) +
                  QStringLiteral(" psi"));
    return true;
}

void TablesWindow::SetUnits(UnitSystem u) {
    // Setting the same units again does nothing, so a listed table stays on screen.
    if (u == units_) return;
    const UnitSystem from = units_;
    units_ = u;
    // a degree F limit is as whole as a degree C one: rounded to the nearest
    const auto reshow = [from, u](QLineEdit* f) {
        const std::optional<float> v = ParseFloat(f->text().toStdString());
        if (!v) return;
        const double shown =
            ToShown(Quantity::Temperature, u, FromShown(Quantity::Temperature, from, *v));
        f->setText(Q(FormatFloat("###0.", std::round(shown))));
    };
    // Column limits are Tdb on every sheet, but only the RH sheet's row limits are temperatures;
    // the other sheets' per cent rows are not converted.
    for (Sheet& sheet : sheets_) {
        reshow(sheet.limits[kColLow]);
        reshow(sheet.limits[kColHigh]);
        if (sheet.kind == TableKind::RH) {
            reshow(sheet.limits[kRowLow]);
            reshow(sheet.limits[kRowHigh]);
        }
        const QString degree =
            u == UnitSystem::SI ? QStringLiteral("Degree C") : QStringLiteral("Degree F");
        sheet.unitLabels[0]->setText(degree);
        if (sheet.kind == TableKind::RH) sheet.unitLabels[1]->setText(degree);
    }
    // The listed table's cells are in the old units, so the title is reset and the grid cleared.
    gtable->setTitle(QStringLiteral("Table"));
    ClearGrid();
}

void TablesWindow::OpenFromMenu(int page) {
    // Shown modally only if the pressure text parsed.
    if (PrepareOpening(page)) exec();
}

void TablesWindow::Btn_countClick() {
    // Clears all three message lines.
    input_.ShowMessages({}, {}, {});
    const int index = psytable_pages->currentIndex();
    // The title names the current sheet even when a limit below fails to parse.
    gtable->setTitle(psytable_pages->tabText(index));
    const Sheet& sheet = sheets_[static_cast<std::size_t>(index)];

    std::array<std::int64_t, 4> limits{};
    // Here limits must be whole numbers; the first that is not shows the conversion box and stops,
    // leaving the grid as it was.
    for (std::size_t k = 0; k < limits.size(); ++k) {
        const std::string text = sheet.limits[k]->text().toStdString();
        const std::optional<std::int64_t> n = ParseInteger(text);
        if (!n) {
            ShowConversionError(this, Q(IntegerConversionError(text)));
            return;
        }
        limits[k] = *n;
    }
    // Limits go in Role order, column low and high then row low and high, followed by the column
    // and row intervals.
    const TableRequest request{sheet.kind,
                               limits[0],
                               limits[1],
                               limits[2],
                               limits[3],
                               sheet.bars[0]->value(),
                               sheet.bars[1]->value(),
                               patm_,
                               units_};
    TableListing listing = ListTable(request);
    // ReportOutcome shows any error; on false the grid keeps what it showed before.
    if (!ReportOutcome(this, listing)) return;
    ShowTable(std::move(listing.table), sheet.kind);
}

void TablesWindow::Btn_clsClick() {
    input_.ShowMessages({}, {}, {});
    gtable->setTitle(QStringLiteral("Table"));
    ClearGrid();
}

void TablesWindow::ShowTable(PsyTable t, TableKind kind) {
    // All columns share one width, wide enough for the widest of the new table's width samples.
    StringGrid_table->horizontalHeader()->setDefaultSectionSize(
        ColumnWidth(*StringGrid_table, t.WidthSamples()));
    model_->SetTable(std::move(t));
    const bool vpd = kind == TableKind::VPD;
    // Only VPD tables carry the note, and the same text becomes the grid's accessible description.
    Label_note->setText(vpd ? QString::fromLatin1(kVpdNote) : QString());
    Label_note->setVisible(vpd);
    StringGrid_table->setAccessibleName(gtable->title());
    StringGrid_table->setAccessibleDescription(Label_note->text());
}

void TablesWindow::ClearGrid() {
    // Back to the cleared sizes and the minimum column width, with the note hidden.
    model_->Clear(kClearedColumns, kClearedRows);
    Label_note->clear();
    Label_note->hide();
    StringGrid_table->setAccessibleDescription({});
    StringGrid_table->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    StringGrid_table->setAccessibleName(gtable->title());
}

void TablesWindow::ShowHint(const Located& at) {
    // Only the RH sheet lists Twb rows; the others list RH rows.
    const bool twbRows = sheets_[static_cast<std::size_t>(at.sheet)].kind == TableKind::RH;
    Hint h{};
    switch (at.role) {
        case kColLow:
        case kColHigh:
            // Subtracting the first role picks 0 for the lower limit and 1 for the upper.
            h = kTdbHints[at.role - kColLow];
            break;
        case kRowLow:
        case kRowHigh:
            h = (twbRows ? kTwbHints : kRhHints)[at.role - kRowLow];
            break;
        case kColBar:
            h = kTdbStepHint;
            break;
        // The remaining role is kRowBar, the row interval.
        default:
            h = twbRows ? kTwbStepHint : kRhStepHint;
            break;
    }
    QString line2 = QString::fromLatin1(h.line2);
    QString line3 = QString::fromLatin1(h.line3);
    // the same lines with the degrees of IP (-40 F is -40 C)
    if (units_ != UnitSystem::SI) {
        // 70 degree C is 158 degree F, so only the upper bound and the unit need swapping.
        line2.replace(QStringLiteral("<--> 70"), QStringLiteral("<--> 158"));
        line3.replace(QStringLiteral("degree C"), QStringLiteral("degree F"));
    }
    input_.ShowMessages(QString::fromLatin1(h.line1), line2, line3);
}

Outcome TablesWindow::LimitExit(const Located& at) {
    const Sheet& sheet = sheets_[static_cast<std::size_t>(at.sheet)];
    const std::string text = sheet.limits[static_cast<std::size_t>(at.role)]->text().toStdString();
    // An empty field is let through unchecked.
    if (text.empty()) return Outcome::Nothing;
    const std::optional<float> v = ParseFloat(text);
    if (!v) {
        ShowConversionError(this, Q(FloatConversionError(text)));
        return Outcome::NotANumber;
    }
    LimitQuantity q = LimitQuantity::Tdb;
    // Columns are always Tdb; rows are Twb on the RH sheet and RH on the others.
    if (at.role >= kRowLow)
        q = sheet.kind == TableKind::RH ? LimitQuantity::Twb : LimitQuantity::RH;
    // An empty warning means the value is inside its range.
    const std::string warning = LimitWarning(q, *v, units_);
    if (warning.empty()) return Outcome::Accepted;
    ShowErrorBox(this, Q(warning));
    return Outcome::Rejected;
}
