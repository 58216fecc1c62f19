/*
 * A dialog where the user says how a readings file with unknown column names is laid out:
 * separator, decimal mark, lines before the readings, date order, which columns hold the time, dry
 * bulb and humidity, and their units. It holds the file's first lines. Build creates the controls,
 * then SetChoices loads a starting layout while updating_ keeps the change handlers quiet, and
 * Update runs once at the end. A new separator or a new count of lines before the readings refills
 * the four column lists through FillColumns. Any other change only calls Update, which checks the
 * layout with ImportFault and then previews what ReadReadings makes of the lines. Layout returns
 * the chosen ReadingImport, and Ok is enabled only while that layout has no fault.
 */
#include "ui/readings_import_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <sstream>

#include "core/readings_reader.h"
#include "core/unit_system.h"

namespace {

QString Q(std::string_view s) {
    // The explicit length means the string_view need not end in a null character.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Rows of readings the dialog shows as read.
constexpr int kShownReadings = 8;

QComboBox* Box(QWidget* parent, const char* name, const QString& accessible,
               std::initializer_list<std::pair<const char*, int>> items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    for (const auto& [text, value] : items) box->addItem(QString::fromUtf8(text), value);
    return box;
}

void Select(QComboBox* box, int value) {
    // A value the box does not hold selects the first item. For the column boxes, that item is the
    // "None" entry with data -1.
    const int i = box->findData(value);
    box->setCurrentIndex(i >= 0 ? i : 0);
}

int Chosen(const QComboBox* box) {
    return box->currentData().toInt();
}

QTableWidget* Table(QWidget* parent, const char* name, const QString& accessible) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setAccessibleName(accessible);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);  // Tab leaves the table for the next control
    t->setWordWrap(false);
    t->horizontalHeader()->setDefaultSectionSize(110);
    return t;
}

}  // namespace

ReadingsImportDialog::ReadingsImportDialog(QWidget* parent, std::vector<std::string> lines,
                                           const ReadingImport& start, float patm)
    : QDialog(parent), lines_(std::move(lines)), patm_(patm) {
    setObjectName(QStringLiteral("ReadingsImportDialog"));
    setWindowTitle(QStringLiteral("Import Readings: Columns"));
    // Build must come first, since SetChoices works on its controls. Update follows because
    // SetChoices keeps it from running.
    Build();
    SetChoices(start);
    Update();
}

void ReadingsImportDialog::Build() {
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Vaporlyn does not know the names of this file's columns. Choose how it "
                       "is laid out; the readings below show what the choices read.\n&First "
                       "lines of the file:"),
        this);
    intro->setWordWrap(true);
    lineTable_ = Table(this, "Table_importLines", QStringLiteral("First lines of the file"));
    intro->setBuddy(lineTable_);
    layout->addWidget(intro);
    layout->addWidget(lineTable_, 2);

    auto* grid = new QGridLayout;
    // Each label goes in an even grid column with its control in the odd one beside it; columns 1
    // and 3, the controls, take the spare width.
    const auto add = [this, grid](int row, int column, const QString& label, QWidget* w) {
        auto* l = new QLabel(label, this);
        l->setBuddy(w);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
    };
    separator_ = Box(this, "Combo_importSeparator", QStringLiteral("Separator"),
                     {{"Comma", ','}, {"Semicolon", ';'}, {"Tab", '\t'}});
    decimal_ = Box(this, "Combo_importDecimal", QStringLiteral("Decimal mark"),
                   {{"Point (21.5)", '.'}, {"Comma (21,5)", ','}});
    headerLines_ = new QSpinBox(this);
    headerLines_->setObjectName(QStringLiteral("Spin_importHeaderLines"));
    headerLines_->setAccessibleName(QStringLiteral("Lines before the readings"));
    // The spin box keeps the count of lines before the readings within 0 to kMaxHeaderLines.
    headerLines_->setRange(0, kMaxHeaderLines);
    dateOrder_ = Box(this, "Combo_importDateOrder", QStringLiteral("Date order"),
                     {{"ISO (2024-03-31)", static_cast<int>(DateOrder::Iso)},
                      {"Day-month-year (31.03.2024)", static_cast<int>(DateOrder::DayMonthYear)},
                      {"Month-day-year (03/31/2024)", static_cast<int>(DateOrder::MonthDayYear)}});
    // The four column boxes start empty; FillColumns gives them their entries.
    time_ = Box(this, "Combo_importTime", QStringLiteral("Date and time column"), {});
    clock_ = Box(this, "Combo_importClock", QStringLiteral("Time of day column"), {});
    tdb_ = Box(this, "Combo_importTdb", QStringLiteral("Dry bulb column"), {});
    tdbUnit_ = Box(this, "Combo_importTdbUnit", QStringLiteral("Dry bulb unit"),
                   {{"\xC2\xB0"
                     "C",
                     static_cast<int>(TemperatureUnit::C)},
                    {"\xC2\xB0"
                     "F",
                     static_cast<int>(TemperatureUnit::F)}});
    humidity_ = Box(this, "Combo_importHumidity", QStringLiteral("Humidity column"), {});
    humidityUnit_ =
        Box(this, "Combo_importHumidityUnit", QStringLiteral("Humidity property and unit"),
            {{"Relative humidity, %", static_cast<int>(HumidityUnit::RH)},
             {"Humidity ratio, g/kg", static_cast<int>(HumidityUnit::GPerKg)},
             {"Humidity ratio, kg/kg", static_cast<int>(HumidityUnit::KgPerKg)},
             {"Humidity ratio, gr/lb", static_cast<int>(HumidityUnit::GrPerLb)},
             {"Absolute humidity, g/m\xC2\xB3", static_cast<int>(HumidityUnit::GPerM3)},
             {"Dew point, \xC2\xB0"
              "C",
              static_cast<int>(HumidityUnit::DewPointC)},
             {"Dew point, \xC2\xB0"
              "F",
              static_cast<int>(HumidityUnit::DewPointF)},
             {"Wet bulb, \xC2\xB0"
              "C",
              static_cast<int>(HumidityUnit::WetBulbC)},
             {"Wet bulb, \xC2\xB0"
              "F",
              static_cast<int>(HumidityUnit::WetBulbF)}});
    add(0, 0, QStringLiteral("&Separator:"), separator_);
    add(0, 1, QStringLiteral("Deci&mal mark:"), decimal_);
    add(1, 0, QStringLiteral("&Lines before the readings:"), headerLines_);
    add(1, 1, QStringLiteral("Dat&e order:"), dateOrder_);
    add(2, 0, QStringLiteral("Date and &time column:"), time_);
    add(2, 1, QStringLiteral("Time of &day column:"), clock_);
    add(3, 0, QStringLiteral("Dr&y bulb column:"), tdb_);
    add(3, 1, QStringLiteral("Dry bulb &unit:"), tdbUnit_);
    add(4, 0, QStringLiteral("&Humidity column:"), humidity_);
    add(4, 1, QStringLiteral("Humidity &property:"), humidityUnit_);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto* readLabel = new QLabel(QStringLiteral("Readings &as read:"), this);
    readingTable_ = Table(this, "Table_importReadings", QStringLiteral("Readings as read"));
    readLabel->setBuddy(readingTable_);
    layout->addWidget(readLabel);
    layout->addWidget(readingTable_, 1);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Label_importMessage"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Button_importOk"));
    buttons_->button(QDialogButtonBox::Cancel)
        ->setObjectName(QStringLiteral("Button_importCancel"));
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // the columns are listed anew for another separator or other lines before the readings
    const auto relist = [this] {
        // Without this guard, SetChoices would relist the columns after every single field it
        // sets.
        if (updating_) return;
        FillColumns();
        Update();
    };
    connect(separator_, &QComboBox::currentIndexChanged, this, relist);
    connect(headerLines_, &QSpinBox::valueChanged, this, relist);
    // These choices do not change how the lines split, so they only redo the preview.
    for (QComboBox* box :
         {decimal_, dateOrder_, time_, clock_, tdb_, tdbUnit_, humidity_, humidityUnit_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { Update(); });
    resize(760, 620);
}

void ReadingsImportDialog::SetChoices(const ReadingImport& d) {
    // The unit boxes and the splitting choices are set before FillColumns, so the column lists are
    // built with the starting separator and line count. The columns are selected only after that,
    // once the lists exist. A column beyond the lists falls back to None.
    updating_ = true;
    Select(separator_, d.separator);
    Select(decimal_, d.decimal);
    headerLines_->setValue(d.headerLines);
    Select(dateOrder_, static_cast<int>(d.dateOrder));
    Select(tdbUnit_, static_cast<int>(d.tdbUnit));
    Select(humidityUnit_, static_cast<int>(d.humidityUnit));
    FillColumns();
    Select(time_, d.time);
    Select(clock_, d.clock);
    Select(tdb_, d.tdb);
    Select(humidity_, d.humidity);
    // Update is not called here; the constructor calls it once SetChoices is done.
    updating_ = false;
}

ReadingImport ReadingsImportDialog::Layout() const {
    ReadingImport d;
    d.separator = static_cast<char>(Chosen(separator_));
    d.decimal = static_cast<char>(Chosen(decimal_));
    d.headerLines = headerLines_->value();
    d.dateOrder = static_cast<DateOrder>(Chosen(dateOrder_));
    // An empty column box, before FillColumns has run, counts as no column (-1).
    d.time = time_->count() > 0 ? Chosen(time_) : -1;
    d.clock = clock_->count() > 0 ? Chosen(clock_) : -1;
    d.tdb = tdb_->count() > 0 ? Chosen(tdb_) : -1;
    d.tdbUnit = static_cast<TemperatureUnit>(Chosen(tdbUnit_));
    d.humidity = humidity_->count() > 0 ? Chosen(humidity_) : -1;
    d.humidityUnit = static_cast<HumidityUnit>(Chosen(humidityUnit_));
    return d;
}

void ReadingsImportDialog::FillColumns() {
    const char separator = static_cast<char>(Chosen(separator_));
    // The lines are split with the separator now chosen, and the widest row sets how many columns
    // are offered, up to kMaxImportColumns.
    const std::vector<std::vector<std::string>> rows = SplitLines(lines_, separator);
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    columns = std::min<std::size_t>(columns, kMaxImportColumns);
    // each column named by its number and the text above the readings, or its first cell
    const auto header = static_cast<std::size_t>(headerLines_->value());
    const std::vector<std::string>* names = nullptr;
    // The names come from the line just above the readings. With 2 lines before the readings, that
    // is rows[1]. With none, or more than there are lines, they come from the first line.
    if (header > 0 && header <= rows.size())
        names = &rows[header - 1];
    else if (!rows.empty())
        names = &rows.front();
    for (QComboBox* box : {time_, clock_, tdb_, humidity_}) {
        // The current choice is remembered, and the blocker keeps clear and addItem from calling
        // Update. If that column no longer exists after the relist, Select falls back to None.
        const int was = box->count() > 0 ? Chosen(box) : -1;
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(box == clock_ ? QStringLiteral("None (the date and time in one column)")
                                   : QStringLiteral("None"),
                     -1);
        for (std::size_t i = 0; i < columns; ++i) {
            // Columns are shown numbered from 1 but carry their 0-based index as data: "3: Temp"
            // stands for index 2. A name longer than 40 characters is cut to 40.
            QString text = QString::number(i + 1);
            if (names && i < names->size() && !(*names)[i].empty())
                text += QStringLiteral(": ") + Q((*names)[i]).left(40);
            box->addItem(text, static_cast<int>(i));
        }
        Select(box, was);
    }
    ShowLines(rows);
}

void ReadingsImportDialog::ShowLines(const std::vector<std::vector<std::string>>& rows) {
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    columns = std::min<std::size_t>(columns, kMaxImportColumns);
    lineTable_->clear();
    // Every line gets a table row, but cells past the column cap are not shown.
    lineTable_->setRowCount(static_cast<int>(rows.size()));
    lineTable_->setColumnCount(static_cast<int>(columns));
    QStringList numbers;
    for (std::size_t i = 0; i < columns; ++i) numbers << QString::number(i + 1);
    lineTable_->setHorizontalHeaderLabels(numbers);
    const auto header = static_cast<std::size_t>(headerLines_->value());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size() && c < columns; ++c) {
            auto* item = new QTableWidgetItem(Q(rows[r][c]));
            // the lines passed over are greyed
            if (r < header) item->setForeground(palette().brush(QPalette::PlaceholderText));
            lineTable_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
}

void ReadingsImportDialog::Update() {
    // Returns early while SetChoices runs, so the preview is built once, from the full starting
    // layout.
    if (updating_) return;
    const ReadingImport d = Layout();
    const std::string fault = ImportFault(d);
    // Ok follows the fault check, so the dialog can only be accepted with a layout ImportFault
    // finds no fault in.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(fault.empty());
    if (!fault.empty()) {
        readingTable_->clear();
        readingTable_->setRowCount(0);
        readingTable_->setColumnCount(0);
        message_->setText(QStringLiteral("These choices cannot be used: %1.").arg(Q(fault)));
        return;
    }
    ShowReadings(d);
}

void ReadingsImportDialog::ShowReadings(const ReadingImport& d) {
    std::string text;
    // The preview joins the lines again with newlines and reads them as a stream, the same way a
    // file would be read.
    for (const std::string& line : lines_) text += line + "\n";
    std::istringstream in(text);
    const Result<ReadingsImport> r = ReadReadings(in, patm_, &d);
    readingTable_->clear();
    readingTable_->setRowCount(0);
    const auto unit = [](Quantity q) { return Q(ShortUnitText(q, UnitSystem::SI)); };
    readingTable_->setColumnCount(4);
    // The preview always shows SI units, whatever the chosen units, and always shows RH and dew
    // point whichever humidity property the file holds.
    readingTable_->setHorizontalHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Tdb [%1]").arg(unit(Quantity::Temperature)),
         QStringLiteral("RH [%]"), QStringLiteral("Tdp [%1]").arg(unit(Quantity::Temperature))});
    // On a read error the table keeps its headers but has no rows, and the message shows the
    // reader's error.
    if (!r.ok()) {
        message_->setText(Q(r.error()));
        return;
    }
    const Readings& x = r.value().readings;
    // At most kShownReadings (8) readings are previewed.
    const int shown = static_cast<int>(std::min<std::size_t>(x.size(), kShownReadings));
    readingTable_->setRowCount(shown);
    for (int i = 0; i < shown; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Readings without times leave the time cell empty.
        const QString cells[4] = {x.time.empty() ? QString() : Q(FormatReadingTime(x.time[k])),
                                  Q(FormatShown(Quantity::Temperature, UnitSystem::SI, x.tdb[k])),
                                  Q(FormatShown(Quantity::Percent, UnitSystem::SI, x.rh[k])),
                                  Q(FormatShown(Quantity::Temperature, UnitSystem::SI, x.tdp[k]))};
        for (int c = 0; c < 4; ++c) readingTable_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    const ReadingsImport& im = r.value();
    // Only the first skipped row is named; with none skipped, the message is cleared.
    message_->setText(
        im.firstSkipped.empty()
            ? QString()
            : QStringLiteral("Not read: %1.").arg(Q(SkippedRowText(im.firstSkipped.front()))));
}
