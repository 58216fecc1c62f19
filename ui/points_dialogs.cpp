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
    nameField_ = Field(this, "Edit_pointName", QStringLiteral("Name"));
    nameField_->setText(name);
    firstPropertyBox_ = Chooser(this, "Combo_first", QStringLiteral("First property"));
    secondPropertyBox_ = Chooser(this, "Combo_second", QStringLiteral("Second property"));
    FillProperties(firstPropertyBox_, in.first);
    FillProperties(secondPropertyBox_, in.second);
    firstValueField_ = Field(this, "Edit_first", QStringLiteral("First value"));
    secondValueField_ = Field(this, "Edit_second", QStringLiteral("Second value"));
    firstValueField_->setText(Shown(in.firstValue));
    secondValueField_->setText(Shown(in.secondValue));
    form->addRow(QStringLiteral("&Name:"), nameField_);
    PairRow(form, QStringLiteral("&First:"), firstPropertyBox_, firstValueField_, false);
    PairRow(form, QStringLiteral("&Second:"), secondPropertyBox_, secondValueField_, false);
    if (computedBy.isEmpty()) {
        form->addRow(new QLabel(
            QStringLiteral("Any two of Tdb, RH, Twb, Tdp, AH, H, SV, DOS (%) and Pw."), this));
    } else {
        // Shown as the State sheet shows them; a change here could only be thrown away.
        for (QComboBox* c : {firstPropertyBox_, secondPropertyBox_}) c->setEnabled(false);
        firstValueField_->setText(QString::fromStdString(
            FormatFloat(InfoOf(in.first).pattern, static_cast<double>(in.firstValue))));
        secondValueField_->setText(QString::fromStdString(
            FormatFloat(InfoOf(in.second).pattern, static_cast<double>(in.secondValue))));
        for (QLineEdit* e : {firstValueField_, secondValueField_}) e->setReadOnly(true);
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
    TabInOrder(
        {nameField_, firstPropertyBox_, firstValueField_, secondPropertyBox_, secondValueField_},
        buttons);
}

void PointDialog::OkClick() {
    const std::optional<float> first = ValueOf(this, firstValueField_);
    if (!first) return;
    const std::optional<float> second = ValueOf(this, secondValueField_);
    if (!second) return;
    const PointInput in{PropertyOf(firstPropertyBox_), *first, PropertyOf(secondPropertyBox_),
                        *second};
    const std::string error = apply_(nameField_->text().toStdString(), in);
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
    kindBox_ = Chooser(this, "Combo_kind", QStringLiteral("Kind"));
    for (ProcessKind k : kProcessKinds)
        kindBox_->addItem(QString::fromUtf8(KindName(k).data(), KindName(k).size()),
                          static_cast<int>(k));
    kindBox_->setCurrentIndex(kindBox_->findData(static_cast<int>(p.kind)));
    enteringPointBox_ = Chooser(this, "Combo_from", QStringLiteral("Entering point"));
    secondStreamBox_ = Chooser(this, "Combo_second", QStringLiteral("Second stream"));
    leavingPointBox_ = Chooser(this, "Combo_to", QStringLiteral("Leaving point"));
    for (const DocPoint& pt : doc.points) {
        const QString n = QString::fromStdString(pt.name);
        enteringPointBox_->addItem(n);
        secondStreamBox_->addItem(n);
        leavingPointBox_->addItem(n);
    }
    enteringPointBox_->setCurrentText(QString::fromStdString(p.from));
    secondStreamBox_->setCurrentText(QString::fromStdString(p.second));
    leavingPointBox_->setCurrentText(QString::fromStdString(p.to));

    auto unitChooser = [&](const char* name, const QString& acc, const FlowInput& f) {
        QComboBox* c = Chooser(this, name, acc);
        c->addItem(QStringLiteral("kg/s"));
        c->addItem(QStringLiteral("m3/h"));
        c->setCurrentIndex(f.volume ? 1 : 0);
        return c;
    };
    flowField_ = Field(this, "Edit_flow", QStringLiteral("Dry-air flow"));
    flowField_->setText(Shown(p.flow.value));
    flowUnitBox_ = unitChooser("Combo_flowUnit", QStringLiteral("Flow unit"), p.flow);
    secondFlowField_ = Field(this, "Edit_secondFlow", QStringLiteral("Second flow"));
    secondFlowField_->setText(Shown(p.secondFlow.value));
    secondFlowUnitBox_ =
        unitChooser("Combo_secondFlowUnit", QStringLiteral("Second flow unit"), p.secondFlow);
    targetPropertyBox_ = Chooser(this, "Combo_target", QStringLiteral("Target property"));
    targetField_ = Field(this, "Edit_target", QStringLiteral("Target value"));
    targetField_->setText(Shown(p.targetValue));
    adpField_ = Field(this, "Edit_adp", QStringLiteral("Apparatus dew point"));
    adpField_->setText(Shown(p.adp));
    bypassField_ = Field(this, "Edit_bypass", QStringLiteral("Bypass factor"));
    bypassField_->setText(Shown(p.bypass));
    resultPointField_ = Field(this, "Edit_result", QStringLiteral("Result point"));
    resultPointField_->setText(QString::fromStdString(p.to));

    form->addRow(QStringLiteral("&Kind:"), kindBox_);
    form->addRow(QStringLiteral("&Entering point:"), enteringPointBox_);
    PairRow(form, QStringLiteral("&Flow:"), flowField_, flowUnitBox_, true);
    form->addRow(QStringLiteral("Second s&tream:"), secondStreamBox_);
    PairRow(form, QStringLiteral("Second f&low:"), secondFlowField_, secondFlowUnitBox_, true);
    PairRow(form, QStringLiteral("T&arget:"), targetPropertyBox_, targetField_, true);
    form->addRow(QStringLiteral("A&pparatus dew point (degC):"), adpField_);
    form->addRow(QStringLiteral("&Bypass factor (0..1):"), bypassField_);
    form->addRow(QStringLiteral("Lea&ving point:"), leavingPointBox_);
    form->addRow(QStringLiteral("&Result point:"), resultPointField_);
    QDialogButtonBox* buttons = OkCancel(this, [this] { OkClick(); });
    form->addRow(buttons);
    TabInOrder({kindBox_, enteringPointBox_, flowField_, flowUnitBox_, secondStreamBox_,
                secondFlowField_, secondFlowUnitBox_, targetPropertyBox_, targetField_, adpField_,
                bypassField_, leavingPointBox_, resultPointField_},
               buttons);

    connect(kindBox_, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
    KindChanged();
    targetPropertyBox_->setCurrentIndex(
        std::max(0, targetPropertyBox_->findData(static_cast<int>(p.target))));
}

ProcessKind ProcessDialog::Kind() const {
    return static_cast<ProcessKind>(kindBox_->currentData().toInt());
}

void ProcessDialog::KindChanged() {
    const ProcessKind k = Kind();
    const bool mixing = k == ProcessKind::Mixing;
    const bool toPoint = k == ProcessKind::CoolingToPoint;
    secondStreamBox_->setEnabled(mixing);
    secondFlowField_->setEnabled(mixing);
    secondFlowUnitBox_->setEnabled(mixing);
    adpField_->setEnabled(k == ProcessKind::CoolingByAdp);
    bypassField_->setEnabled(k == ProcessKind::CoolingByAdp);
    leavingPointBox_->setEnabled(toPoint);
    resultPointField_->setEnabled(!toPoint);

    const Property keep =
        targetPropertyBox_->count() ? PropertyOf(targetPropertyBox_) : Property::Tdb;
    targetPropertyBox_->clear();
    std::vector<Property> targets;
    if (k == ProcessKind::Sensible) targets = {Property::Tdb};
    if (k == ProcessKind::Steam) targets = {Property::RH, Property::AH};
    if (k == ProcessKind::Adiabatic) targets = {Property::Tdb, Property::RH};
    for (Property p : targets) targetPropertyBox_->addItem(Caption(p), static_cast<int>(p));
    const int again = targetPropertyBox_->findData(static_cast<int>(keep));
    if (again >= 0) targetPropertyBox_->setCurrentIndex(again);
    targetPropertyBox_->setEnabled(!targets.empty());
    targetField_->setEnabled(!targets.empty());
}

void ProcessDialog::OkClick() {
    DocProcess p;
    p.kind = Kind();
    p.from = enteringPointBox_->currentText().toStdString();
    const std::optional<float> flow = ValueOf(this, flowField_);
    if (!flow) return;
    p.flow = {flowUnitBox_->currentIndex() == 1, *flow};
    if (p.kind == ProcessKind::Mixing) {
        p.second = secondStreamBox_->currentText().toStdString();
        const std::optional<float> f = ValueOf(this, secondFlowField_);
        if (!f) return;
        p.secondFlow = {secondFlowUnitBox_->currentIndex() == 1, *f};
    }
    if (targetField_->isEnabled()) {
        const std::optional<float> t = ValueOf(this, targetField_);
        if (!t) return;
        p.target = PropertyOf(targetPropertyBox_);
        p.targetValue = *t;
    }
    if (p.kind == ProcessKind::CoolingByAdp) {
        const std::optional<float> adp = ValueOf(this, adpField_);
        if (!adp) return;
        const std::optional<float> bf = ValueOf(this, bypassField_);
        if (!bf) return;
        p.adp = *adp;
        p.bypass = *bf;
    }
    p.to = (p.kind == ProcessKind::CoolingToPoint ? leavingPointBox_->currentText()
                                                  : resultPointField_->text())
               .toStdString();
    const std::string error = apply_(p);
    if (!error.empty()) {
        ShowErrorBox(this, QString::fromStdString(error));
        return;
    }
    accept();
}
