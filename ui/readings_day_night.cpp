/*
 * Shows imported readings against clock-hour day and night zones, as three tables and a bar chart
 * of hours inside each zone per month. SetReadings, SetTargets and Apply each store their part of
 * the settings and then call ShowTables. ShowTables rebuilds tables_ and fills the tables, the
 * note and the bars from those settings. Rows builds the same report for Copy and Save. The
 * readings are only pointed to, not held. Everything except the note stays empty, and Copy and
 * Save are disabled, unless the readings carry a time for every reading.
 */
#include "ui/readings_day_night.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "ui/report_buttons.h"
#include "ui/save_file.h"
#include "ui/zone_editor.h"

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Minutes since midnight, with seconds dropped; 07:30:45 gives 450.
int MinuteOf(const QTimeEdit& e) {
    return e.time().hour() * 60 + e.time().minute();
}

QTime TimeOf(int minute) {
    // Splits the minutes back by integer division; 450 gives 07:30.
    return QTime(minute / 60, minute % 60);
}

// A read-only table without row numbers; with Tab key navigation off, Tab moves on to the next
// control instead of between cells.
QTableWidget* Table(QWidget* parent, const char* name, const char* accessible) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setAccessibleName(QString::fromLatin1(accessible));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);
    t->verticalHeader()->setVisible(false);
    return t;
}

// The rows into a table: the first as its header.
void Fill(QTableWidget* t, const ReportRows& rows) {
    // clear() drops the header labels as well as the items, so the header is set again on every
    // fill.
    t->clear();
    if (rows.empty()) {
        t->setRowCount(0);
        t->setColumnCount(0);
        return;
    }
    t->setColumnCount(static_cast<int>(rows.front().size()));
    // The first row is the header, so 3 rows give 2 table rows; row r of the report lands in table
    // row r - 1.
    t->setRowCount(static_cast<int>(rows.size()) - 1);
    QStringList head;
    for (const std::string& h : rows.front()) head << Q(h);
    t->setHorizontalHeaderLabels(head);
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            t->setItem(static_cast<int>(r) - 1, static_cast<int>(c),
                       new QTableWidgetItem(Q(rows[r][c])));
    t->resizeColumnsToContents();
}

}  // namespace

// Qt::Window makes this a window of its own even though it has a parent.
ReadingsDayNight::ReadingsDayNight(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("ReadingsDayNight"));
    setWindowTitle(QStringLiteral("Day and Night"));
    auto* layout = new QVBoxLayout(this);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("Label_dayNightNote"));
    note_->setWordWrap(true);
    layout->addWidget(note_);

    auto* hours = new QHBoxLayout;
    auto* fromCaption = new QLabel(QStringLiteral("Day from"), this);
    // The time edits start from the default hours_ until SetTargets or Apply changes them.
    from_ = new QTimeEdit(TimeOf(hours_.from), this);
    from_->setObjectName(QStringLiteral("Edit_dayFrom"));
    from_->setAccessibleName(QStringLiteral("Day from"));
    from_->setDisplayFormat(QStringLiteral("HH:mm"));
    fromCaption->setBuddy(from_);
    auto* toCaption = new QLabel(QStringLiteral("to"), this);
    to_ = new QTimeEdit(TimeOf(hours_.to), this);
    to_->setObjectName(QStringLiteral("Edit_dayTo"));
    to_->setAccessibleName(QStringLiteral("Day to"));
    to_->setDisplayFormat(QStringLiteral("HH:mm"));
    toCaption->setBuddy(to_);
    hours->addWidget(fromCaption);
    hours->addWidget(from_);
    hours->addWidget(toCaption);
    hours->addWidget(to_);
    hours->addStretch();
    layout->addLayout(hours);

    auto* zones = new QHBoxLayout;
    dayEditor_ = new ZoneEditor(QStringLiteral("Day zone"), QStringLiteral("dayZone"), this);
    nightEditor_ = new ZoneEditor(QStringLiteral("Night zone"), QStringLiteral("nightZone"), this);
    zones->addWidget(dayEditor_);
    zones->addWidget(nightEditor_);
    layout->addLayout(zones);
    auto* apply = new QPushButton(QStringLiteral("Apply"), this);
    apply->setObjectName(QStringLiteral("Btn_dayNightApply"));
    apply->setDefault(true);
    apply->setAutoDefault(true);
    layout->addWidget(apply, 0, Qt::AlignRight);
    // The Apply button and Enter in either zone editor go through the same Apply.
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
    dayEditor_->onEnter = [this] { Apply(); };
    nightEditor_->onEnter = [this] { Apply(); };

    summary_ = Table(this, "Grid_dayNightStatistics", "Day and night statistics");
    summary_->setMaximumHeight(110);
    layout->addWidget(summary_);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("Tabs_dayNight"));
    perMonth_ = Table(tabs, "Grid_hoursPerMonth", "Hours in the zone per month");
    perDay_ = Table(tabs, "Grid_hoursPerDay", "Hours in the zone per day");
    bars_ = new QChart;
    bars_->setAnimationOptions(QChart::NoAnimation);
    bars_->setTitle(QStringLiteral("Hours in the zone per month"));
    auto* barView = new QChartView(bars_, tabs);
    barView->setObjectName(QStringLiteral("Chart_hoursPerMonth"));
    barView->setAccessibleName(QStringLiteral("Hours in the zone per month, as bars"));
    tabs->addTab(perMonth_, QStringLiteral("Per month"));
    tabs->addTab(barView, QStringLiteral("Bars per month"));
    tabs->addTab(perDay_, QStringLiteral("Per day"));
    layout->addWidget(tabs, 1);

    // ShowTables reaches the Copy and Save buttons among the children by the object names Btn_copy
    // and Btn_saveCsv.
    layout->addLayout(ReportButtons(
        *this, [this] { Copy(); }, [this] { Save(); }));
    // The default path chooser, which callers may replace; it offers a fixed file name.
    chooseSavePath = [this] {
        return ChooseCsvPath(*this, QStringLiteral("readings-day-and-night.csv"));
    };
    resize(820, 760);
    // With no readings yet, this shows the "No readings imported." note, empty tables and disabled
    // buttons.
    ShowTables();
}

void ReadingsDayNight::SetReadings(const Readings* r, const QString& source) {
    // An empty set of readings is kept as none, so it gets the same note and disabled buttons.
    readings_ = r && !r->empty() ? r : nullptr;
    source_ = source;
    ShowTables();
}

void ReadingsDayNight::SetTargets(const DayHours& hours, const ZoneLimits& day,
                                  const ZoneLimits& night) {
    // Sets both the stored settings and the edit fields, so a later Apply starts from them;
    // onApplied is not called here.
    hours_ = hours;
    dayZone_ = day;
    nightZone_ = night;
    from_->setTime(TimeOf(hours.from));
    to_->setTime(TimeOf(hours.to));
    dayEditor_->Set(day);
    nightEditor_->Set(night);
    ShowTables();
}

void ReadingsDayNight::SetUnits(UnitSystem u) {
    // Each editor gets its stored zone so it can show it in the new units; the tables are not
    // redrawn.
    dayEditor_->SetUnits(u, dayZone_);
    nightEditor_->SetUnits(u, nightZone_);
}

bool ReadingsDayNight::Apply() {
    // Both zones must read before anything is stored; if either fails, the hours and zones keep
    // their old values and nothing is redrawn.
    const auto day = dayEditor_->Read();
    if (!day) return false;
    const auto night = nightEditor_->Read();
    if (!night) return false;
    // The day hours are taken from the time edits only once both zones have read.
    hours_ = {MinuteOf(*from_), MinuteOf(*to_)};
    dayZone_ = *day;
    nightZone_ = *night;
    ShowTables();
    if (onApplied) onApplied();
    return true;
}

ReportRows ReadingsDayNight::Rows() const {
    // The same timed check as ShowTables, so Copy and Save take nothing from readings without a
    // time for each reading.
    if (!readings_ || readings_->time.size() != readings_->size()) return {};
    const std::string source = source_.toStdString();
    return DayNightReportRows({source, *readings_, hours_, dayZone_, nightZone_}, tables_);
}

void ReadingsDayNight::ShowTables() {
    // Timed means the readings have exactly as many times as readings.
    const bool timed = readings_ && readings_->time.size() == readings_->size();
    for (auto* b : findChildren<QPushButton*>())
        if (b->objectName() == QStringLiteral("Btn_copy") ||
            b->objectName() == QStringLiteral("Btn_saveCsv"))
            b->setEnabled(timed);
    // Cleared first, so any tables from earlier settings are not shown when the readings turn out
    // untimed or missing.
    tables_ = {};
    if (!readings_)
        note_->setText(QStringLiteral("No readings imported."));
    else if (!timed)
        note_->setText(
            QStringLiteral("These readings have no times, so day and night cannot be told apart."));
    // For timed readings, this note replaces any earlier one with the source and the day hours.
    if (timed) {
        const std::string source = source_.toStdString();
        tables_ = DayNightReportTables({source, *readings_, hours_, dayZone_, nightZone_});
        note_->setText(
            QStringLiteral("%1: day from %2 to %3, as the times are written (no daylight saving).")
                .arg(source_, Q(ClockText(hours_.from)), Q(ClockText(hours_.to))));
    }
    Fill(summary_, tables_.summary);
    Fill(perMonth_, tables_.perMonth);
    Fill(perDay_, tables_.perDay);

    // Each redraw starts the chart empty; removeAxis gives the axis back to the caller, so it is
    // deleted here.
    bars_->removeAllSeries();
    for (QAbstractAxis* axis : bars_->axes()) {
        bars_->removeAxis(axis);
        delete axis;
    }
    // Untimed or missing readings leave the chart with no series and no axes.
    if (!timed) return;
    const ZoneHoursTables hours = ZoneHoursPerPeriod(*readings_, hours_, dayZone_, nightZone_);
    auto* day = new QBarSet(QStringLiteral("Day, inside"));
    auto* night = new QBarSet(QStringLiteral("Night, inside"));
    QStringList months;
    double most = 0.0;
    // One category per month, with a day bar and a night bar of the hours inside each zone.
    for (const PeriodHours& p : hours.perMonth) {
        months << Q(p.period);
        *day << p.day.inside;
        *night << p.night.inside;
        most = std::max({most, p.day.inside, p.night.inside});
    }
    auto* series = new QBarSeries;
    series->append(day);
    series->append(night);
    bars_->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(months);
    bars_->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // The top gets 5% headroom, so a tallest bar of 200 h gives an axis to 210. With no hours
    // inside at all, the range is 0 to 1 so that it stays valid.
    y->setRange(0.0, most > 0.0 ? most * 1.05 : 1.0);
    y->setTitleText(QStringLiteral("h"));
    y->setLabelFormat(QStringLiteral("%.0f"));
    bars_->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

void ReadingsDayNight::Copy() {
    const ReportRows rows = Rows();
    // The clipboard gets the rows separated by tabs, while Save writes them separated by commas.
    if (!rows.empty())
        QApplication::clipboard()->setText(QString::fromStdString(JoinReportRows(rows, '\t')));
}

void ReadingsDayNight::Save() {
    const ReportRows rows = Rows();
    if (rows.empty()) return;
    // Without a chooser, or when the chooser returns empty, nothing is written.
    const QString path = chooseSavePath ? chooseSavePath() : QString();
    if (path.isEmpty()) return;
    SaveFileOrReport(this, path, QByteArray::fromStdString(JoinReportRows(rows, ',')));
}
