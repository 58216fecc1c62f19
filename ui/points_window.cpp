#include "ui/points_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/number_format.h"
#include "core/property_info.h"
#include "ui/points_dialogs.h"
#include "ui/points_session.h"

namespace {

constexpr Property kShown[] = {Property::Tdb, Property::RH,  Property::Twb, Property::Tdp,
                               Property::AH,  Property::H,   Property::SV,  Property::Hfg,
                               Property::DOS, Property::Pws, Property::Pw};
constexpr int kFirstStateColumn = 2;

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString Number(std::string_view pattern, double v) {
    return QString::fromStdString(FormatFloat(pattern, v));
}

QString InputText(const PointInput& in) {
    return QStringLiteral("%1 %2, %3 %4")
        .arg(Text(InfoOf(in.first).caption), QString::fromStdString(FormatShortest(in.firstValue)),
             Text(InfoOf(in.second).caption),
             QString::fromStdString(FormatShortest(in.secondValue)));
}

QString FlowText(const FlowInput& f) {
    return QString::fromStdString(FormatShortest(f.value)) +
           (f.volume ? QStringLiteral(" m3/h") : QStringLiteral(" kg/s"));
}

QString SettingsText(const DocProcess& p) {
    QString s = QStringLiteral("flow ") + FlowText(p.flow);
    switch (p.kind) {
        case ProcessKind::Sensible:
        case ProcessKind::Steam:
        case ProcessKind::Adiabatic:
            s += QStringLiteral("; to %1 %2")
                     .arg(Text(InfoOf(p.target).caption),
                          QString::fromStdString(FormatShortest(p.targetValue)));
            break;
        case ProcessKind::CoolingByAdp:
            s += QStringLiteral("; ADP %1 degC, bypass %2")
                     .arg(QString::fromStdString(FormatShortest(p.adp)),
                          QString::fromStdString(FormatShortest(p.bypass)));
            break;
        case ProcessKind::Mixing:
            s += QStringLiteral(" with %1 at %2")
                     .arg(QString::fromStdString(p.second), FlowText(p.secondFlow));
            break;
        case ProcessKind::CoolingToPoint:
            break;
    }
    return s;
}

QTableWidgetItem* Cell(const QString& text, bool editable = false) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable) f |= Qt::ItemIsEditable;
    item->setFlags(f);
    return item;
}

QTableWidget* Table(QWidget* parent, const char* name, const QString& accessible,
                    const QStringList& headers) {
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
    b->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

PointsWindow::PointsWindow(PointsSession& session, Host host, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), host_(std::move(host)) {
    setObjectName(QStringLiteral("PointsWindow"));
    setWindowTitle(QStringLiteral("Points and Processes"));
    resize(940, 560);

    QStringList pointHeaders{QStringLiteral("Name"), QStringLiteral("Defined by")};
    for (Property p : kShown)
        pointHeaders << QStringLiteral("%1 (%2)").arg(Text(InfoOf(p).caption),
                                                      Text(InfoOf(p).unit));
    PointsTable = Table(this, "PointsTable", QStringLiteral("Points"), pointHeaders);
    PointsTable->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::SelectedClicked);
    ProcessTable = Table(
        this, "ProcessTable", QStringLiteral("Processes"),
        {QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Kind"),
         QStringLiteral("Settings"), QStringLiteral("Dry air (kg/s)"),
         QStringLiteral("Sensible (kW)"), QStringLiteral("Latent (kW)"),
         QStringLiteral("Total (kW)"), QStringLiteral("Water (kg/h)"), QStringLiteral("SHR")});
    ProcessTable->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Btn_addCurrent = Button(this, "Btn_addCurrent", QStringLiteral("Add &Current State"));
    Btn_addPoint = Button(this, "Btn_addPoint", QStringLiteral("&Add..."));
    Btn_removePoint = Button(this, "Btn_removePoint", QStringLiteral("&Remove"));
    Btn_makeCurrent = Button(this, "Btn_makeCurrent", QStringLiteral("&Make Current"));
    Btn_addProcess = Button(this, "Btn_addProcess", QStringLiteral("Add &Process..."));
    Btn_removeProcess = Button(this, "Btn_removeProcess", QStringLiteral("R&emove Process"));

    auto* layout = new QVBoxLayout(this);
    auto* pointsLabel = new QLabel(QStringLiteral("P&oints"), this);
    pointsLabel->setBuddy(PointsTable);
    layout->addWidget(pointsLabel);
    layout->addWidget(PointsTable, 3);
    auto* pointButtons = new QHBoxLayout;
    for (QPushButton* b : {Btn_addCurrent, Btn_addPoint, Btn_removePoint, Btn_makeCurrent})
        pointButtons->addWidget(b);
    pointButtons->addStretch(1);
    layout->addLayout(pointButtons);
    auto* processLabel = new QLabel(QStringLiteral("Pro&cesses"), this);
    processLabel->setBuddy(ProcessTable);
    layout->addWidget(processLabel);
    layout->addWidget(ProcessTable, 2);
    auto* processButtons = new QHBoxLayout;
    processButtons->addWidget(Btn_addProcess);
    processButtons->addWidget(Btn_removeProcess);
    processButtons->addStretch(1);
    auto* hint =
        new QLabel(QStringLiteral("Double click or Enter edits a row; F2 renames a point."), this);
    processButtons->addWidget(hint);
    layout->addLayout(processButtons);

    connect(Btn_addCurrent, &QPushButton::clicked, this, [this] { AddCurrentStateClick(); });
    connect(Btn_addPoint, &QPushButton::clicked, this, [this] { AddPointClick(); });
    connect(Btn_removePoint, &QPushButton::clicked, this, [this] { RemovePointClick(); });
    connect(Btn_makeCurrent, &QPushButton::clicked, this, [this] { MakeCurrentClick(); });
    connect(Btn_addProcess, &QPushButton::clicked, this, [this] { AddProcessClick(); });
    connect(Btn_removeProcess, &QPushButton::clicked, this, [this] { RemoveProcessClick(); });
    connect(PointsTable, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != 0) EditPoint(row);
    });
    connect(ProcessTable, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { EditProcess(row); });
    connect(PointsTable, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { NameEdited(item); });
    connect(&session_, &PointsSession::Changed, this, [this] { Refresh(); });
    PointsTable->installEventFilter(this);
    ProcessTable->installEventFilter(this);
    QWidget* const order[] = {PointsTable,     Btn_addCurrent, Btn_addPoint,   Btn_removePoint,
                              Btn_makeCurrent, ProcessTable,   Btn_addProcess, Btn_removeProcess};
    for (std::size_t k = 1; k < std::size(order); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
    Refresh();
}

void PointsWindow::Refresh() {
    refreshing_ = true;
    const PointsDocument& d = session_.Document();
    const int pointRow = CurrentRow(PointsTable);
    PointsTable->setRowCount(static_cast<int>(d.points.size()));
    for (int r = 0; r < PointsTable->rowCount(); ++r) {
        const DocPoint& p = d.points[r];
        PointsTable->setItem(r, 0, Cell(QString::fromStdString(p.name), true));
        const int producer = ProducerOf(d, p.name);
        PointsTable->setItem(r, 1,
                             Cell(producer >= 0 ? QStringLiteral("Process %1").arg(producer + 1)
                                                : InputText(p.input)));
        for (int c = 0; c < static_cast<int>(std::size(kShown)); ++c) {
            const Property q = kShown[c];
            PointsTable->setItem(r, kFirstStateColumn + c,
                                 Cell(Number(InfoOf(q).pattern, ShownValue(p.state, q))));
        }
    }
    if (pointRow >= 0 && pointRow < PointsTable->rowCount()) PointsTable->selectRow(pointRow);

    const int processRow = CurrentRow(ProcessTable);
    ProcessTable->setRowCount(static_cast<int>(d.processes.size()));
    for (int r = 0; r < ProcessTable->rowCount(); ++r) {
        const DocProcess& p = d.processes[r];
        const ProcessLoads& l = p.loads;
        const QString values[] = {
            QString::fromStdString(p.from), QString::fromStdString(p.to),
            Text(KindName(p.kind)),         SettingsText(p),
            Number("###0.####", l.flow),    Number("###0.###", l.sensible),
            Number("###0.###", l.latent),   Number("###0.###", l.total),
            Number("###0.##", l.water),     l.shr ? Number("##0.##", *l.shr) : QString(),
        };
        for (int c = 0; c < static_cast<int>(std::size(values)); ++c)
            ProcessTable->setItem(r, c, Cell(values[c]));
    }
    if (processRow >= 0 && processRow < ProcessTable->rowCount())
        ProcessTable->selectRow(processRow);
    const QString marker = session_.Modified() ? QStringLiteral("*") : QString();
    setWindowTitle(QStringLiteral("Points and Processes - %1%2").arg(session_.Name(), marker));
    refreshing_ = false;
}

int PointsWindow::CurrentRow(QTableWidget* table) const {
    const QList<QTableWidgetItem*> selected = table->selectedItems();
    return selected.isEmpty() ? table->currentRow() : selected.front()->row();
}

QString PointsWindow::UnusedName(const QString& stem) const {
    for (int i = 1;; ++i) {
        const QString name = QStringLiteral("%1 %2").arg(stem).arg(i);
        if (FindPoint(session_.Document(), name.toStdString()) < 0) return name;
    }
}

void PointsWindow::AddCurrentStateClick() {
    const AirState s = host_.currentState();
    const PointInput in{Property::Tdb, s.Tdb, Property::RH, s.RH};
    const std::string name = UnusedName(QStringLiteral("Point")).toStdString();
    if (session_.Change([&](PointsDocument& d) { return AddPoint(d, name, in); }))
        PointsTable->selectRow(PointsTable->rowCount() - 1);
}

void PointsWindow::AddPointClick() {
    const AirState s = host_.currentState();
    PointDialog dialog(
        QStringLiteral("Add Point"), UnusedName(QStringLiteral("Point")),
        {Property::Tdb, s.Tdb, Property::RH, s.RH},
        [this](const std::string& name, const PointInput& in) {
            return session_.TryChange([&](PointsDocument& d) { return AddPoint(d, name, in); });
        },
        this);
    if (dialog.exec() == QDialog::Accepted) PointsTable->selectRow(PointsTable->rowCount() - 1);
}

void PointsWindow::EditPoint(int row) {
    const PointsDocument& d = session_.Document();
    if (row < 0 || row >= static_cast<int>(d.points.size())) return;
    const DocPoint p = d.points[row];
    PointDialog dialog(
        QStringLiteral("Edit Point"), QString::fromStdString(p.name), p.input,
        [this, row](const std::string& name, const PointInput& in) {
            return session_.TryChange([&](PointsDocument& doc) {
                PointsDocument next = doc;
                if (next.points[row].name != name)
                    if (std::string e = RenamePoint(next, row, name); !e.empty()) return e;
                // A point a process computes keeps the process's state; only its name changes.
                if (ProducerOf(next, name) < 0)
                    if (std::string e = SetPointInput(next, row, in); !e.empty()) return e;
                doc = std::move(next);
                return std::string();
            });
        },
        this);
    dialog.exec();
}

void PointsWindow::RemovePointClick() {
    const int row = CurrentRow(PointsTable);
    if (row < 0) return;
    session_.Change([row](PointsDocument& d) { return RemovePoint(d, row); });
}

void PointsWindow::MakeCurrentClick() {
    const int row = CurrentRow(PointsTable);
    if (row < 0 || row >= static_cast<int>(session_.Document().points.size())) return;
    host_.makeCurrent(session_.Document().points[row].state);
}

void PointsWindow::NameEdited(QTableWidgetItem* item) {
    if (refreshing_ || item->column() != 0) return;
    const int row = item->row();
    const std::string name = item->text().toStdString();
    if (row >= static_cast<int>(session_.Document().points.size()) ||
        session_.Document().points[row].name == name)
        return;
    if (!session_.Change([&](PointsDocument& d) { return RenamePoint(d, row, name); })) Refresh();
}

void PointsWindow::AddProcessClick() {
    const PointsDocument& d = session_.Document();
    DocProcess p;
    const int row = CurrentRow(PointsTable);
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
        this);
    dialog.exec();
}

void PointsWindow::EditProcess(int row) {
    const PointsDocument& d = session_.Document();
    if (row < 0 || row >= static_cast<int>(d.processes.size())) return;
    ProcessDialog dialog(
        QStringLiteral("Edit Process"), d, d.processes[row],
        [this, row](const DocProcess& q) {
            return session_.TryChange(
                [&](PointsDocument& doc) { return ReplaceProcess(doc, row, q); });
        },
        this);
    dialog.exec();
}

void PointsWindow::RemoveProcessClick() {
    const int row = CurrentRow(ProcessTable);
    if (row < 0) return;
    session_.Change([row](PointsDocument& d) { return RemoveProcess(d, row); });
}

void PointsWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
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
        if (enter && watched == PointsTable) {
            EditPoint(CurrentRow(PointsTable));
            return true;
        }
        if (enter && watched == ProcessTable) {
            EditProcess(CurrentRow(ProcessTable));
            return true;
        }
        if (key == Qt::Key_Delete && watched == PointsTable) {
            RemovePointClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
