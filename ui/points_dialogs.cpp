#include "ui/points_dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "core/number_format.h"
#include "core/property_info.h"
#include "core/two_property_solver.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"

namespace {

QString Caption(Property p) {
    return QString::fromUtf8(InfoOf(p).caption.data(), InfoOf(p).caption.size());
}

QString Shown(float v) {
    return QString::fromStdString(FormatShortest(v));
}

QLineEdit* Field(QWidget* parent, const char* objectName, const QString& accessible) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setAccessibleName(accessible);
    return e;
}

QComboBox* Chooser(QWidget* parent, const char* objectName, const QString& accessible) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(objectName));
    c->setAccessibleName(accessible);
    return c;
}

void FillProperties(QComboBox* c, Property selected) {
    for (Property p : kInputProperties) c->addItem(Caption(p), static_cast<int>(p));
    c->setCurrentIndex(c->findData(static_cast<int>(selected)));
}

Property PropertyOf(const QComboBox* c) {
    return static_cast<Property>(c->currentData().toInt());
}

// The value of a field: an empty text is reported as missing, a text that is no number by
// the conversion box; nothing comes back then.
std::optional<float> ValueOf(QWidget* parent, const QLineEdit* field) {
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        ShowErrorBox(parent, QStringLiteral("%1 needs a value.").arg(field->accessibleName()));
        return std::nullopt;
    }
    return ParseFieldText(parent, text);
}

// A form row whose field is a pair of widgets: the label's access key goes to the first.
void PairRow(QFormLayout* form, const QString& label, QWidget* first, QWidget* second,
             bool firstStretches) {
    auto* h = new QHBoxLayout;
    h->addWidget(first, firstStretches ? 1 : 0);
    h->addWidget(second, firstStretches ? 0 : 1);
    auto* l = new QLabel(label, form->parentWidget());
    l->setBuddy(first);
    form->addRow(l, h);
}

// Tab goes through the widgets in the order of the form's rows, then to the buttons.
void TabInOrder(std::initializer_list<QWidget*> widgets, QDialogButtonBox* buttons) {
    QWidget* last = nullptr;
    for (QWidget* w : widgets) {
        if (last) QWidget::setTabOrder(last, w);
        last = w;
    }
    for (QAbstractButton* b : buttons->buttons()) {
        QWidget::setTabOrder(last, b);
        last = b;
    }
}

QDialogButtonBox* OkCancel(QDialog* d, std::function<void()> ok) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Btn_ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Btn_cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, std::move(ok));
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return buttons;
}

}  // namespace

PointDialog::PointDialog(const QString& title, const QString& name, const PointInput& in,
                         Apply apply, QWidget* parent, const QString& computedBy)
    : QDialog(parent), apply_(std::move(apply)) {
    setObjectName(QStringLiteral("PointDialog"));
    setWindowTitle(title);
    auto* form = new QFormLayout(this);
    Edit_pointName = Field(this, "Edit_pointName", QStringLiteral("Name"));
    Edit_pointName->setText(name);
    Combo_first = Chooser(this, "Combo_first", QStringLiteral("First property"));
    Combo_second = Chooser(this, "Combo_second", QStringLiteral("Second property"));
    FillProperties(Combo_first, in.first);
    FillProperties(Combo_second, in.second);
    Edit_first = Field(this, "Edit_first", QStringLiteral("First value"));
    Edit_second = Field(this, "Edit_second", QStringLiteral("Second value"));
    Edit_first->setText(Shown(in.firstValue));
    Edit_second->setText(Shown(in.secondValue));
    form->addRow(QStringLiteral("&Name:"), Edit_pointName);
    PairRow(form, QStringLiteral("&First:"), Combo_first, Edit_first, false);
    PairRow(form, QStringLiteral("&Second:"), Combo_second, Edit_second, false);
    if (computedBy.isEmpty()) {
        form->addRow(new QLabel(
            QStringLiteral("Any two of Tdb, RH, Twb, Tdp, AH, H, SV, DOS (%) and Pw."), this));
    } else {
        // Shown as the State sheet shows them; a change here could only be thrown away.
        for (QComboBox* c : {Combo_first, Combo_second}) c->setEnabled(false);
        Edit_first->setText(QString::fromStdString(
            FormatFloat(InfoOf(in.first).pattern, static_cast<double>(in.firstValue))));
        Edit_second->setText(QString::fromStdString(
            FormatFloat(InfoOf(in.second).pattern, static_cast<double>(in.secondValue))));
        for (QLineEdit* e : {Edit_first, Edit_second}) e->setReadOnly(true);
        auto* note =
            new QLabel(QStringLiteral("Computed by %1: change the process to change its values.")
                           .arg(computedBy),
                       this);
        note->setObjectName(QStringLiteral("Label_computedBy"));
        note->setWordWrap(true);
        form->addRow(note);
    }
    QDialogButtonBox* buttons = OkCancel(this, [this] { OkClick(); });
    form->addRow(buttons);
    TabInOrder({Edit_pointName, Combo_first, Edit_first, Combo_second, Edit_second}, buttons);
}

void PointDialog::OkClick() {
    const std::optional<float> first = ValueOf(this, Edit_first);
    if (!first) return;
    const std::optional<float> second = ValueOf(this, Edit_second);
    if (!second) return;
    const PointInput in{PropertyOf(Combo_first), *first, PropertyOf(Combo_second), *second};
    const std::string error = apply_(Edit_pointName->text().toStdString(), in);
    if (!error.empty()) {
        ShowErrorBox(this, QString::fromStdString(error));
        return;
    }
    accept();
}

ProcessDialog::ProcessDialog(const QString& title, const PointsDocument& doc, const DocProcess& p,
                             Apply apply, QWidget* parent)
    : QDialog(parent), apply_(std::move(apply)) {
    setObjectName(QStringLiteral("ProcessDialog"));
    setWindowTitle(title);
    auto* form = new QFormLayout(this);
    Combo_kind = Chooser(this, "Combo_kind", QStringLiteral("Kind"));
    for (ProcessKind k : kProcessKinds)
        Combo_kind->addItem(QString::fromUtf8(KindName(k).data(), KindName(k).size()),
                            static_cast<int>(k));
    Combo_kind->setCurrentIndex(Combo_kind->findData(static_cast<int>(p.kind)));
    Combo_from = Chooser(this, "Combo_from", QStringLiteral("Entering point"));
    Combo_second = Chooser(this, "Combo_second", QStringLiteral("Second stream"));
    Combo_to = Chooser(this, "Combo_to", QStringLiteral("Leaving point"));
    for (const DocPoint& pt : doc.points) {
        const QString n = QString::fromStdString(pt.name);
        Combo_from->addItem(n);
        Combo_second->addItem(n);
        Combo_to->addItem(n);
    }
    Combo_from->setCurrentText(QString::fromStdString(p.from));
    Combo_second->setCurrentText(QString::fromStdString(p.second));
    Combo_to->setCurrentText(QString::fromStdString(p.to));

    auto unitChooser = [&](const char* name, const QString& acc, const FlowInput& f) {
        QComboBox* c = Chooser(this, name, acc);
        c->addItem(QStringLiteral("kg/s"));
        c->addItem(QStringLiteral("m3/h"));
        c->setCurrentIndex(f.volume ? 1 : 0);
        return c;
    };
    Edit_flow = Field(this, "Edit_flow", QStringLiteral("Dry-air flow"));
    Edit_flow->setText(Shown(p.flow.value));
    Combo_flowUnit = unitChooser("Combo_flowUnit", QStringLiteral("Flow unit"), p.flow);
    Edit_secondFlow = Field(this, "Edit_secondFlow", QStringLiteral("Second flow"));
    Edit_secondFlow->setText(Shown(p.secondFlow.value));
    Combo_secondFlowUnit =
        unitChooser("Combo_secondFlowUnit", QStringLiteral("Second flow unit"), p.secondFlow);
    Combo_target = Chooser(this, "Combo_target", QStringLiteral("Target property"));
    Edit_target = Field(this, "Edit_target", QStringLiteral("Target value"));
    Edit_target->setText(Shown(p.targetValue));
    Edit_adp = Field(this, "Edit_adp", QStringLiteral("Apparatus dew point"));
    Edit_adp->setText(Shown(p.adp));
    Edit_bypass = Field(this, "Edit_bypass", QStringLiteral("Bypass factor"));
    Edit_bypass->setText(Shown(p.bypass));
    Edit_result = Field(this, "Edit_result", QStringLiteral("Result point"));
    Edit_result->setText(QString::fromStdString(p.to));

    form->addRow(QStringLiteral("&Kind:"), Combo_kind);
    form->addRow(QStringLiteral("&Entering point:"), Combo_from);
    PairRow(form, QStringLiteral("&Flow:"), Edit_flow, Combo_flowUnit, true);
    form->addRow(QStringLiteral("Second s&tream:"), Combo_second);
    PairRow(form, QStringLiteral("Second f&low:"), Edit_secondFlow, Combo_secondFlowUnit, true);
    PairRow(form, QStringLiteral("T&arget:"), Combo_target, Edit_target, true);
    form->addRow(QStringLiteral("A&pparatus dew point (degC):"), Edit_adp);
    form->addRow(QStringLiteral("&Bypass factor (0..1):"), Edit_bypass);
    form->addRow(QStringLiteral("Lea&ving point:"), Combo_to);
    form->addRow(QStringLiteral("&Result point:"), Edit_result);
    QDialogButtonBox* buttons = OkCancel(this, [this] { OkClick(); });
    form->addRow(buttons);
    TabInOrder({Combo_kind, Combo_from, Edit_flow, Combo_flowUnit, Combo_second, Edit_secondFlow,
                Combo_secondFlowUnit, Combo_target, Edit_target, Edit_adp, Edit_bypass, Combo_to,
                Edit_result},
               buttons);

    connect(Combo_kind, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
    KindChanged();
    Combo_target->setCurrentIndex(std::max(0, Combo_target->findData(static_cast<int>(p.target))));
}

ProcessKind ProcessDialog::Kind() const {
    return static_cast<ProcessKind>(Combo_kind->currentData().toInt());
}

void ProcessDialog::KindChanged() {
    const ProcessKind k = Kind();
    const bool mixing = k == ProcessKind::Mixing;
    const bool toPoint = k == ProcessKind::CoolingToPoint;
    Combo_second->setEnabled(mixing);
    Edit_secondFlow->setEnabled(mixing);
    Combo_secondFlowUnit->setEnabled(mixing);
    Edit_adp->setEnabled(k == ProcessKind::CoolingByAdp);
    Edit_bypass->setEnabled(k == ProcessKind::CoolingByAdp);
    Combo_to->setEnabled(toPoint);
    Edit_result->setEnabled(!toPoint);

    const Property keep = Combo_target->count() ? PropertyOf(Combo_target) : Property::Tdb;
    Combo_target->clear();
    std::vector<Property> targets;
    if (k == ProcessKind::Sensible) targets = {Property::Tdb};
    if (k == ProcessKind::Steam) targets = {Property::RH, Property::AH};
    if (k == ProcessKind::Adiabatic) targets = {Property::Tdb, Property::RH};
    for (Property p : targets) Combo_target->addItem(Caption(p), static_cast<int>(p));
    const int again = Combo_target->findData(static_cast<int>(keep));
    if (again >= 0) Combo_target->setCurrentIndex(again);
    Combo_target->setEnabled(!targets.empty());
    Edit_target->setEnabled(!targets.empty());
}

void ProcessDialog::OkClick() {
    DocProcess p;
    p.kind = Kind();
    p.from = Combo_from->currentText().toStdString();
    const std::optional<float> flow = ValueOf(this, Edit_flow);
    if (!flow) return;
    p.flow = {Combo_flowUnit->currentIndex() == 1, *flow};
    if (p.kind == ProcessKind::Mixing) {
        p.second = Combo_second->currentText().toStdString();
        const std::optional<float> f = ValueOf(this, Edit_secondFlow);
        if (!f) return;
        p.secondFlow = {Combo_secondFlowUnit->currentIndex() == 1, *f};
    }
    if (Edit_target->isEnabled()) {
        const std::optional<float> t = ValueOf(this, Edit_target);
        if (!t) return;
        p.target = PropertyOf(Combo_target);
        p.targetValue = *t;
    }
    if (p.kind == ProcessKind::CoolingByAdp) {
        const std::optional<float> adp = ValueOf(this, Edit_adp);
        if (!adp) return;
        const std::optional<float> bf = ValueOf(this, Edit_bypass);
        if (!bf) return;
        p.adp = *adp;
        p.bypass = *bf;
    }
    p.to = (p.kind == ProcessKind::CoolingToPoint ? Combo_to->currentText() : Edit_result->text())
               .toStdString();
    const std::string error = apply_(p);
    if (!error.empty()) {
        ShowErrorBox(this, QString::fromStdString(error));
        return;
    }
    accept();
}
