/*
 * Shows the session's document as a points table, a process table and a pressure line, all rebuilt
 * by Refresh whenever the session emits Changed. Buttons, double clicks, the Enter and Delete keys
 * (through eventFilter) and in-place name edits each become one core operation run through the
 * session. The point and process dialogs get a callback built on TryChange, so a refusal comes
 * back to the dialog as text. The Host supplies the program's current state, its unit system and
 * the action that makes a point current, and the refreshing_ flag keeps Refresh's own cell writes
 * from being read as renames.
 */
#include "ui/points_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/number_format.h"
#include "core/point_input.h"
#include "core/points_texts.h"
#include "core/property_info.h"
#include "ui/error_reporter.h"
#include "ui/points_dialogs.h"
#include "ui/points_session.h"

namespace {

// A refusal of a point's typed pair names its numbers in the units they were typed in: the
// document's operation names them in SI, the same message with u's numbers replaces it.
std::string InUnits(std::string error, float patm, const PointInput& in, UnitSystem u) {
    // Any refusal in SI, and an empty message, passes through unchanged.
    if (error.empty() || u == UnitSystem::SI) return error;
    // The pair is solved again in SI to recover the part of the message that the solver wrote. If
    // that solve succeeds, or the document's message does not end with its text, the refusal came
    // from elsewhere and is kept whole. Otherwise the prefix stays and the solver's tail is
    // replaced by the same refusal worded in u.
    const Result<AirState> si = SolvePointInput(patm, in);
    if (si.ok() || !error.ends_with(si.error())) return error;
    error.resize(error.size() - si.error().size());
    return error + SolvePointInput(patm, in, u).error();
}

QStringList Texts(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts) out << QString::fromStdString(t);
    return out;
}

// Every cell is selectable and enabled, but only cells asked for as editable can be typed into, so
// the process table and all point columns except the name are read-only.
QTableWidgetItem* Cell(const QString& text, bool editable = false) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable) f |= Qt::ItemIsEditable;
    item->setFlags(f);
    return item;
}

// A table's rows written into its widget; the first column (the name) editable where asked.
void Fill(QTableWidget* table, const TextTable& texts, bool nameEditable) {
    // the headers name the units shown, and IP has a column more (tons)
    if (table->columnCount() != static_cast<int>(texts.header.size()))
        table->setColumnCount(static_cast<int>(texts.header.size()));
    // The headers are written on every fill because they carry the unit names, which change with
    // the unit system.
    table->setHorizontalHeaderLabels(Texts(texts.header));
    table->setRowCount(static_cast<int>(texts.rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const std::vector<std::string>& row = texts.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            table->setItem(r, c,
                           Cell(QString::fromStdString(row[static_cast<std::size_t>(c)]),
                                nameEditable && c == 0));
    }
}

QTableWidget* Table(QWidget* parent, const char* name, const QString& accessible,
                    const QStringList& headers) {
    // Whole rows are selected, one at a time, and Tab leaves the table instead of moving from cell
    // to cell, which the explicit tab order set in the constructor relies on.
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setAccessibleName(accessible);
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setTabKeyNavigation(false);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return t;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // The accessible name drops the mnemonic marker and the ellipsis: "&Add..." becomes "Add".
    b->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

PointsWindow::PointsWindow(PointsSession& session, Host host, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), host_(std::move(host)) {
    setObjectName(QStringLiteral("PointsWindow"));
    setWindowTitle(QStringLiteral("Points and Processes"));

    // The headers come from an empty document's texts, so the table has columns before the first
    // Refresh.
    pointsTable_ =
        Table(this, "PointsTable", QStringLiteral("Points"), Texts(PointsTableTexts({}).header));
    // A name is edited in place only through F2 or a click on an already selected cell; double
    // clicks are taken by the handler below.
    pointsTable_->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::SelectedClicked);
    processTable_ = Table(this, "ProcessTable", QStringLiteral("Processes"),
                          Texts(ProcessTableTexts({}).header));
    processTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    addCurrentButton_ = Button(this, "Btn_addCurrent", QStringLiteral("Add &Current State"));
    addPointButton_ = Button(this, "Btn_addPoint", QStringLiteral("&Add..."));
    removePointButton_ = Button(this, "Btn_removePoint", QStringLiteral("&Remove"));
    makeCurrentButton_ = Button(this, "Btn_makeCurrent", QStringLiteral("&Make Current"));
    addProcessButton_ = Button(this, "Btn_addProcess", QStringLiteral("Add &Process..."));
    removeProcessButton_ = Button(this, "Btn_removeProcess", QStringLiteral("R&emove Process"));

    auto* layout = new QVBoxLayout(this);
    pressureLabel_ = new QLabel(this);
    pressureLabel_->setObjectName(QStringLiteral("Label_pressure"));
    pressureLabel_->setWordWrap(true);
    layout->addWidget(pressureLabel_);
    auto* pointsLabel = new QLabel(QStringLiteral("P&oints"), this);
    pointsLabel->setBuddy(pointsTable_);
    layout->addWidget(pointsLabel);
    layout->addWidget(pointsTable_, 3);
    auto* pointButtons = new QHBoxLayout;
    for (QPushButton* b :
         {addCurrentButton_, addPointButton_, removePointButton_, makeCurrentButton_})
        pointButtons->addWidget(b);
    pointButtons->addStretch(1);
    layout->addLayout(pointButtons);
    auto* processLabel = new QLabel(QStringLiteral("Proce&sses"), this);
    processLabel->setBuddy(processTable_);
    layout->addWidget(processLabel);
    layout->addWidget(processTable_, 2);
    auto* processButtons = new QHBoxLayout;
    processButtons->addWidget(addProcessButton_);
    processButtons->addWidget(removeProcessButton_);
    processButtons->addStretch(1);
    auto* hint =
        new QLabel(QStringLiteral("Double click or Enter edits a row; F2 renames a point."), this);
    processButtons->addWidget(hint);
    layout->addLayout(processButtons);

    connect(addCurrentButton_, &QPushButton::clicked, this, [this] { AddCurrentStateClick(); });
    connect(addPointButton_, &QPushButton::clicked, this, [this] { AddPointClick(); });
    connect(removePointButton_, &QPushButton::clicked, this, [this] { RemovePointClick(); });
    connect(makeCurrentButton_, &QPushButton::clicked, this, [this] { MakeCurrentClick(); });
    connect(addProcessButton_, &QPushButton::clicked, this, [this] { AddProcessClick(); });
    connect(removeProcessButton_, &QPushButton::clicked, this, [this] { RemoveProcessClick(); });
    // A double click on the name column is left to in-place editing; any other column opens the
    // point dialog.
    connect(pointsTable_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != 0) EditPoint(row);
    });
    connect(processTable_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { EditProcess(row); });
    connect(pointsTable_, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { NameEdited(item); });
    connect(&session_, &PointsSession::Changed, this, [this] { Refresh(); });
    // The filter lets Enter and Delete on the tables run the window's commands; see eventFilter.
    pointsTable_->installEventFilter(this);
    processTable_->installEventFilter(this);
    QWidget* const order[] = {pointsTable_,       addCurrentButton_,   addPointButton_,
                              removePointButton_, makeCurrentButton_,  processTable_,
                              addProcessButton_,  removeProcessButton_};
    // Chains each widget to the next in the array, so Tab goes from the points table through the
    // point buttons to the process table and its buttons.
    for (std::size_t k = 1; k < std::size(order); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
    Refresh();
}

// Fill writes items, which fires itemChanged; refreshing_ makes NameEdited ignore those writes for
// the length of this call.
void PointsWindow::Refresh() {
    refreshing_ = true;
    const PointsDocument& d = session_.Document();
    // The selected row is read before Fill replaces the items and is selected again by index. If
    // the table now has fewer rows, nothing is selected.
    const int pointRow = CurrentRow(pointsTable_);
    const UnitSystem units = Units();
    Fill(pointsTable_, PointsTableTexts(d, units), true);
    if (pointRow >= 0 && pointRow < pointsTable_->rowCount()) pointsTable_->selectRow(pointRow);
    const int processRow = CurrentRow(processTable_);
    Fill(processTable_, ProcessTableTexts(d, units), false);
    if (processRow >= 0 && processRow < processTable_->rowCount())
        processTable_->selectRow(processRow);
    // SI pressure is shown with FormatFloat's pattern, and other systems use FormatShown with the
    // unit's own conversion.
    const auto kPa = [units](float p) {
        return QString::fromStdString(units == UnitSystem::SI
                                          ? FormatFloat("###0.###", p)
                                          : FormatShown(Quantity::Pressure, units, p));
    };
    const QString unit = QString::fromUtf8(UnitText(Quantity::Pressure, units));
    QString pressure = QStringLiteral("Points at Patm %1 %2").arg(kPa(d.patm), unit);
    // The extra clause appears only while SetPressure's refusal has left the program and the
    // document at different pressures.
    if (session_.ProgramPressure() != d.patm)
        pressure += QStringLiteral("; the program is at %1 %2, where these points have no state.")
                        .arg(kPa(session_.ProgramPressure()), unit);
    pressureLabel_->setText(pressure);
    const QString marker = session_.Modified() ? QStringLiteral("*") : QString();
    setWindowTitle(QStringLiteral("Points and Processes - %1%2").arg(session_.Name(), marker));
    refreshing_ = false;
}

// The width is the largest of the layout's own hint and, for each table, the sum of its columns
// plus frame, vertical scroll bar and layout margins. Each column counts the larger of its content
// hint and its header hint. The result is capped by most, and the height is capped at 560.
QSize PointsWindow::FittingSize(const QSize& most) const {
    int width = layout()->sizeHint().width();
    const QMargins margins = layout()->contentsMargins();
    for (const QTableWidget* t : {pointsTable_, processTable_}) {
        const QAbstractItemView* view = t;  // where the column hint is public
        int columns = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            columns +=
                std::max(view->sizeHintForColumn(c), t->horizontalHeader()->sectionSizeHint(c));
        const int scroll = t->verticalScrollBar()->sizeHint().width();
        width = std::max(width,
                         columns + 2 * t->frameWidth() + scroll + margins.left() + margins.right());
    }
    return {std::min(width, most.width()), std::min(560, most.height())};
}

// QRect's right() is inclusive, hence the +1. For example, with main spanning x 100 to 1499 on a
// screen 0 to 1919 and w 600: the right side needs 2108 and fails, the left side would start at
// -508 and fails, and 420 pixels to the right beat 100 to the left, so x = 1320. The window's top
// follows main's top but is clamped so the whole height stays on the screen.
QRect BesideRect(const QRect& main, const QSize& size, const QRect& screen) {
    constexpr int kGap = 8;
    const int w = std::min(size.width(), screen.width());
    const int h = std::min(size.height(), screen.height());
    const int right = main.right() + 1 + kGap;
    const int left = main.left() - kGap - w;
    int x = 0;
    if (right + w <= screen.right() + 1)
        x = right;
    else if (left >= screen.left())
        x = left;
    else if (screen.right() + 1 - (main.right() + 1) >= main.left() - screen.left())
        x = screen.right() + 1 - w;  // more room on the right: as far right as it goes
    else
        x = screen.left();
    const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - h);
    return {x, y, w, h};
}

void PointsWindow::PlaceBeside(const QRect& main, const QRect& screen) {
    const QRect r = BesideRect(main, FittingSize(screen.size()), screen);
    resize(r.size());
    move(r.topLeft());
}

// A Host without a units callback is treated as SI.
UnitSystem PointsWindow::Units() const {
    return host_.units ? host_.units() : UnitSystem::SI;
}

// The first selected item's row is preferred over the current cell; the result is -1 when the
// table has neither.
int PointsWindow::CurrentRow(QTableWidget* table) const {
    const QList<QTableWidgetItem*> selected = table->selectedItems();
    return selected.isEmpty() ? table->currentRow() : selected.front()->row();
}

// Tries "Point 1", "Point 2" and so on, returning the first name FindPoint does not find.
QString PointsWindow::UnusedName(const QString& stem) const {
    for (int i = 1;; ++i) {
        const QString name = QStringLiteral("%1 %2").arg(stem).arg(i);
        if (FindPoint(session_.Document(), name.toStdString()) < 0) return name;
    }
}

// The new point takes the host state's Tdb and RH and an unused name. The pressure check runs
// inside the operation, so a mismatch is refused through the session's error box like any other
// refusal.
void PointsWindow::AddCurrentStateClick() {
    const AirState s = host_.currentState();
    const PointInput in{Property::Tdb, s.Tdb, Property::RH, s.RH};
    const std::string name = UnusedName(QStringLiteral("Point")).toStdString();
    const bool added = session_.Change([&](PointsDocument& d) {
        // The same Tdb and RH at another pressure would be other air.
        if (d.patm != s.Patm)
            return "The current state is at Patm " + FormatFloat("###0.###", s.Patm) +
                   " kPa, the points at " + FormatFloat("###0.###", d.patm) +
                   " kPa: it cannot be added.";
        return AddPoint(d, name, in);
    });
    // The last row is selected, on the expectation that AddPoint appends the point.
    if (added) pointsTable_->selectRow(pointsTable_->rowCount() - 1);
}

void PointsWindow::AddPointClick() {
    const AirState s = host_.currentState();
    // The dialog starts from the current state's Tdb and RH. Its callback uses TryChange, so a
    // refusal is shown in the dialog, which stays open, worded in the units that were typed.
    PointDialog dialog(
        QStringLiteral("Add Point"), UnusedName(QStringLiteral("Point")),
        {Property::Tdb, s.Tdb, Property::RH, s.RH},
        [this](const std::string& name, const PointInput& in) {
            return session_.TryChange([&](PointsDocument& d) {
                return InUnits(AddPoint(d, name, in), d.patm, in, Units());
            });
        },
        this, {}, Units());
    if (dialog.exec() == QDialog::Accepted) pointsTable_->selectRow(pointsTable_->rowCount() - 1);
}

void PointsWindow::EditPoint(int row) {
    const PointsDocument& d = session_.Document();
    if (row < 0 || row >= static_cast<int>(d.points.size())) return;
    const DocPoint p = d.points[row];
    const int producer = ProducerOf(d, p.name);
    // ProducerOf is negative when no process computes the point; otherwise the note names the
    // process as it is numbered in the table, counting from 1.
    const QString computedBy =
        producer < 0 ? QString()
                     : QStringLiteral("Process %1 (%2)")
                           .arg(producer + 1)
                           .arg(QString::fromUtf8(KindName(d.processes[producer].kind).data(),
                                                  KindName(d.processes[producer].kind).size()));
    PointDialog dialog(
        QStringLiteral("Edit Point"), QString::fromStdString(p.name), p.input,
        [this, row](const std::string& name, const PointInput& in) {
            return session_.TryChange([&](PointsDocument& doc) {
                // Rename and input are applied to a copy, so if the rename succeeds and the input
                // is refused, the document is left exactly as it was. doc is replaced only when
                // both steps pass.
                PointsDocument next = doc;
                if (next.points[row].name != name)
                    if (std::string e = RenamePoint(next, row, name); !e.empty()) return e;
                // A point a process computes keeps the process's state; only its name changes
                // (its fields are read-only).
                if (ProducerOf(next, name) < 0)
                    if (std::string e = SetPointInput(next, row, in); !e.empty())
                        return InUnits(std::move(e), next.patm, in, Units());
                doc = std::move(next);
                return std::string();
            });
        },
        this, computedBy, Units());
    dialog.exec();
}

void PointsWindow::RemovePointClick() {
    const int row = CurrentRow(pointsTable_);
    if (row < 0) return;
    session_.Change([row](PointsDocument& d) { return RemovePoint(d, row); });
}

void PointsWindow::MakeCurrentClick() {
    const int row = CurrentRow(pointsTable_);
    const PointsDocument& d = session_.Document();
    if (row < 0 || row >= static_cast<int>(d.points.size())) return;
    // The point's Tdb and RH at the program's other pressure would be other air.
    if (const float patm = host_.currentState().Patm; patm != d.patm) {
        ShowErrorBox(this, QStringLiteral("The points are at Patm %1 kPa, the program at %2 kPa: "
                                          "\"%3\" cannot be made current.")
                               .arg(QString::fromStdString(FormatFloat("###0.###", d.patm)),
                                    QString::fromStdString(FormatFloat("###0.###", patm)),
                                    QString::fromStdString(d.points[row].name)));
        return;
    }
    // The point's stored state, solved at the document's pressure, is handed to the host.
    host_.makeCurrent(d.points[row].state);
}

void PointsWindow::NameEdited(QTableWidgetItem* item) {
    // Ignored for Refresh's own writes, for columns other than the name, for rows past the
    // document's points and for text that did not change.
    if (refreshing_ || item->column() != 0) return;
    const int row = item->row();
    const std::string name = item->text().toStdString();
    if (row >= static_cast<int>(session_.Document().points.size()) ||
        session_.Document().points[row].name == name)
        return;
    // A refused rename emits no Changed, so Refresh is called here to put the stored name back
    // into the cell.
    if (!session_.Change([&](PointsDocument& d) { return RenamePoint(d, row, name); })) Refresh();
}

void PointsWindow::AddProcessClick() {
    const PointsDocument& d = session_.Document();
    DocProcess p;
    const int row = CurrentRow(pointsTable_);
    // The new process enters from the selected point, if there is one. It leaves into an unused
    // "Leaving N" name, and the starting values below are in SI, which the dialog shows in the
    // window's units.
    if (row >= 0 && row < static_cast<int>(d.points.size())) p.from = d.points[row].name;
    p.to = UnusedName(QStringLiteral("Leaving")).toStdString();
    p.targetValue = 30.0f;
    p.adp = 10.0f;
    p.bypass = 0.1f;
    ProcessDialog dialog(
        QStringLiteral("Add Process"), d, p,
        [this](const DocProcess& q) {
            return session_.TryChange([&](PointsDocument& doc) { return AddProcess(doc, q); });
        },
        this, Units());
    dialog.exec();
}

void PointsWindow::EditProcess(int row) {
    const PointsDocument& d = session_.Document();
    if (row < 0 || row >= static_cast<int>(d.processes.size())) return;
    ProcessDialog dialog(
        QStringLiteral("Edit Process"), d, d.processes[row],
        [this, row](const DocProcess& q) {
            // The edited process replaces the one at the same index, and a refusal goes back to
            // the dialog as text.
            return session_.TryChange(
                [&](PointsDocument& doc) { return ReplaceProcess(doc, row, q); });
        },
        this, Units());
    dialog.exec();
}

void PointsWindow::RemoveProcessClick() {
    const int row = CurrentRow(processTable_);
    if (row < 0) return;
    // With no row selected nothing happens; otherwise the session shows any refusal in its error
    // box.
    session_.Change([row](PointsDocument& d) { return RemoveProcess(d, row); });
}

void PointsWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // VisibilityChanged follows every show and hide, after the base class has handled the event.
    emit VisibilityChanged(true);
}

void PointsWindow::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    emit VisibilityChanged(false);
}

bool PointsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Keys that an open cell editor passes on to its table are the editor's, not ours.
    if (event->type() == QEvent::KeyPress && QApplication::focusWidget() == watched) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == pointsTable_) {
            EditPoint(CurrentRow(pointsTable_));
            return true;
        }
        if (enter && watched == processTable_) {
            EditProcess(CurrentRow(processTable_));
            return true;
        }
        if (key == Qt::Key_Delete && watched == pointsTable_) {
            RemovePointClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
