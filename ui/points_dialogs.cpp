/*
 * Builds the two modal editors for a points document: PointDialog edits a named point given by two
 * properties, and ProcessDialog edits a process between points. Each value field opens with text
 * made from an SI value in the current unit system, and that text is remembered in an OpenedValue.
 * On OK, SiValueOf reads each field back to SI, so an untouched IP text returns the exact stored
 * value rather than a rounded round trip. The collected input then goes to the apply callback; a
 * non-empty error text is shown and keeps the dialog open.
 */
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

// Builds the text from the caption's data and size, so no terminating zero is needed.
QString Caption(Property p) {
    return QString::fromUtf8(InfoOf(p).caption.data(), InfoOf(p).caption.size());
}

QString Shown(float v) {
    return QString::fromStdString(FormatShortest(v));
}

// The accessible name also appears in the error boxes of ValueOf and SiValueOf, so it should read
// as a short phrase.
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

// Offers only kInputProperties, each carrying its Property as item data; if selected is not among
// them, findData gives -1 and the box opens with no current item.
void FillProperties(QComboBox* c, Property selected) {
    for (Property p : kInputProperties) c->addItem(Caption(p), static_cast<int>(p));
    c->setCurrentIndex(c->findData(static_cast<int>(selected)));
}

// Reads the item data set by FillProperties or KindChanged.
Property PropertyOf(const QComboBox* c) {
    return static_cast<Property>(c->currentData().toInt());
}

// The value of a field: an empty text is reported as missing, a text that is no number by
// the conversion box; nothing comes back then.
std::optional<float> ValueOf(QWidget* parent, const QLineEdit* field) {
    // Surrounding blanks are dropped first, so a field holding only spaces counts as missing.
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        ShowErrorBox(parent, QStringLiteral("%1 needs a value.").arg(field->accessibleName()));
        return std::nullopt;
    }
    return ParseFieldText(parent, text);
}

// A flow as its field shows it in u: SI as given (kg/s or m3/h), IP in lb/h or cfm.
double ShownFlow(bool volume, UnitSystem u, double si) {
    if (volume) return ToShown(Quantity::AirVolumeFlow, u, si);
    // Mass flow is stored per second; for IP it is turned into a per-hour value before conversion.
    // For example, 0.5 kg/s becomes 1800 per hour before ToShown converts it.
    return u == UnitSystem::SI ? si : ToShown(Quantity::AirMassFlow, u, si * 3600.0);
}

// A typed IP flow in SI; none when it does not fit a float.
std::optional<float> SiFlow(bool volume, UnitSystem u, double shown) {
    if (volume) return TypedQuantityValue(Quantity::AirVolumeFlow, u, shown);
    // The reverse of ShownFlow: the typed value becomes SI per hour, then per second; for example,
    // 1800 per hour gives 0.5 per second.
    const std::optional<float> perHour = TypedQuantityValue(Quantity::AirMassFlow, u, shown);
    if (!perHour) return std::nullopt;
    return static_cast<float>(static_cast<double>(*perHour) / 3600.0);
}

QString FlowUnitText(bool volume, UnitSystem u) {
    // SI captions are fixed here, while IP takes the quantity's own unit text.
    if (u == UnitSystem::SI) return volume ? QStringLiteral("m3/h") : QStringLiteral("kg/s");
    const std::string_view t =
        UnitText(volume ? Quantity::AirVolumeFlow : Quantity::AirMassFlow, u);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// What a field opens with for SI value si: SI its shortest text as ever, IP the converted value
// through the quantity's display pattern.
OpenedValue Opened(float si, int as, UnitSystem u, Quantity q, double shown) {
    const QString text = u == UnitSystem::SI
                             ? Shown(si)
                             : QString::fromStdString(FormatFloat(ShownPattern(q, u), shown));
    return {text, si, as};
}

// The SI value of a field shown in u, shown as `as`: SI parses as ever; an IP text still the
// one the dialog opened with gives back the stored value, another is converted by toSi.
std::optional<float> SiValueOf(QWidget* parent, const QLineEdit* field, UnitSystem u,
                               const OpenedValue& opened, int as,
                               const std::function<std::optional<float>(double)>& toSi) {
    // The shortcut needs IP, the same property or flow kind as at opening, a non-empty opened text
    // and an unchanged trimmed field. For example, a field opened as 77.0 for Tdb and left alone
    // returns the stored SI value, but switching its chooser to RH makes it parse again.
    if (u != UnitSystem::SI && as == opened.as && !opened.text.isEmpty() &&
        field->text().trimmed() == opened.text)
        return opened.si;
    const std::optional<float> typed = ValueOf(parent, field);
    // In SI the parsed number is already the SI value, and a failed parse has already shown its
    // box.
    if (!typed || u == UnitSystem::SI) return typed;
    const std::optional<float> si = toSi(static_cast<double>(*typed));
    // An empty result from toSi is reported as out of range, naming the field and the text typed
    // in it.
    if (!si)
        ShowErrorBox(parent, QStringLiteral("%1 %2 is out of range.")
                                 .arg(field->accessibleName(), field->text().trimmed()));
    return si;
}

// What a value is shown as (its property, or its flow's kind), so a field whose chooser was
// changed is read anew.
int PropertyAs(Property p) {
    return static_cast<int>(p);
}

// Flow kinds use 0 for mass and 1 for volume, matching the unit chooser's indexes; they are only
// ever compared with other flow kinds.
int FlowAs(bool volume) {
    return volume ? 1 : 0;
}

// The shown number is the SI value converted to u through the property's quantity, then formatted
// by Opened.
OpenedValue OpenedProperty(Property p, float si, UnitSystem u) {
    return Opened(si, PropertyAs(p), u, QuantityOf(p), ToShown(QuantityOf(p), u, si));
}

std::optional<float> PropertyValueOf(QWidget* parent, const QLineEdit* field, Property p,
                                     UnitSystem u, const OpenedValue& opened) {
    return SiValueOf(parent, field, u, opened, PropertyAs(p),
                     [p, u](double v) { return TypedPropertyValue(p, u, v); });
}

// The SI flow is shown through ShownFlow, so IP mass flow opens as a per-hour figure.
OpenedValue OpenedFlow(const FlowInput& f, UnitSystem u) {
    return Opened(f.value, FlowAs(f.volume), u,
                  f.volume ? Quantity::AirVolumeFlow : Quantity::AirMassFlow,
                  ShownFlow(f.volume, u, f.value));
}

std::optional<float> FlowValueOf(QWidget* parent, const QLineEdit* field, bool volume, UnitSystem u,
                                 const OpenedValue& opened) {
    return SiValueOf(parent, field, u, opened, FlowAs(volume),
                     [volume, u](double v) { return SiFlow(volume, u, v); });
}

// A unit caption beside a field in IP; SI shows none, as it always has.
QLabel* UnitLabel(QWidget* parent, const char* objectName, UnitSystem u) {
    if (u == UnitSystem::SI) return nullptr;
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

void ShowPropertyUnit(QLabel* label, Property p, UnitSystem u) {
    const std::string_view t = PropertyUnit(p, u);
    // A null label, which is what UnitLabel returns in SI, is skipped, so callers need not check
    // the unit system.
    if (label) label->setText(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
}

// A form row whose field is a pair of widgets (and a unit caption after them, if any): the
// label's access key goes to the first.
void PairRow(QFormLayout* form, const QString& label, QWidget* first, QWidget* second,
             bool firstStretches, QWidget* unit = nullptr) {
    // firstStretches picks which of the two widgets takes the spare width; the unit caption never
    // stretches.
    auto* h = new QHBoxLayout;
    h->addWidget(first, firstStretches ? 1 : 0);
    h->addWidget(second, firstStretches ? 0 : 1);
    if (unit) h->addWidget(unit);
    auto* l = new QLabel(label, form->parentWidget());
    l->setBuddy(first);
    form->addRow(l, h);
}

// Tab goes through the widgets in the order of the form's rows, then to the buttons.
void TabInOrder(std::initializer_list<QWidget*> widgets, QDialogButtonBox* buttons) {
    // Each widget is chained after the one before it, and the box's buttons follow the last widget
    // in the order the box lists them.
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

// OK only calls the handler, which decides for itself whether to accept, so a failed check leaves
// the dialog open; Cancel rejects at once.
QDialogButtonBox* OkCancel(QDialog* d, std::function<void()> ok) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Btn_ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Btn_cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, std::move(ok));
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return buttons;
}

}  // namespace

// Each value field's OpenedValue is recorded before its text is set, so OkClick can recognise
// untouched IP texts. Unit captions exist only in IP.
PointDialog::PointDialog(const QString& title, const QString& name, const PointInput& in,
                         Apply apply, QWidget* parent, const QString& computedBy, UnitSystem units)
    : QDialog(parent), apply_(std::move(apply)), units_(units) {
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
    openedFirst_ = OpenedProperty(in.first, in.firstValue, units);
    openedSecond_ = OpenedProperty(in.second, in.secondValue, units);
    firstValueField_->setText(openedFirst_.text);
    secondValueField_->setText(openedSecond_.text);
    firstUnitLabel_ = UnitLabel(this, "Label_firstUnit", units);
    secondUnitLabel_ = UnitLabel(this, "Label_secondUnit", units);
    ShowUnits();
    form->addRow(QStringLiteral("&Name:"), nameField_);
    PairRow(form, QStringLiteral("&First:"), firstPropertyBox_, firstValueField_, false,
            firstUnitLabel_);
    PairRow(form, QStringLiteral("&Second:"), secondPropertyBox_, secondValueField_, false,
            secondUnitLabel_);
    // Without computedBy the pair is editable; otherwise both choosers are disabled and both
    // fields are made read-only.
    if (computedBy.isEmpty()) {
        form->addRow(new QLabel(
            QStringLiteral("Any two of Tdb, RH, Twb, Tdp, AH, H, SV, DOS (%) and Pw."), this));
    } else {
        // Shown as the State sheet shows them; a change here could only be thrown away.
        for (QComboBox* c : {firstPropertyBox_, secondPropertyBox_}) c->setEnabled(false);
        // Read-only values use the property's sheet pattern in the current units instead of the
        // Opened text.
        const auto sheetText = [units](Property p, float v) {
            return QString::fromStdString(
                FormatFloat(PropertyPattern(p, units), ToShown(QuantityOf(p), units, v)));
        };
        firstValueField_->setText(sheetText(in.first, in.firstValue));
        secondValueField_->setText(sheetText(in.second, in.secondValue));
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
    // Changing either chooser only relabels the IP unit captions; the typed values are not
    // converted.
    for (QComboBox* c : {firstPropertyBox_, secondPropertyBox_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ShowUnits(); });
}

void PointDialog::ShowUnits() {
    ShowPropertyUnit(firstUnitLabel_, PropertyOf(firstPropertyBox_), units_);
    ShowPropertyUnit(secondUnitLabel_, PropertyOf(secondPropertyBox_), units_);
}

void PointDialog::OkClick() {
    // The typed pair becomes SI here, before the one operation that makes a point of it.
    const Property firstProperty = PropertyOf(firstPropertyBox_);
    const Property secondProperty = PropertyOf(secondPropertyBox_);
    const std::optional<float> first =
        PropertyValueOf(this, firstValueField_, firstProperty, units_, openedFirst_);
    // Each failed read has already shown its box, so OK simply returns and the dialog stays open.
    if (!first) return;
    const std::optional<float> second =
        PropertyValueOf(this, secondValueField_, secondProperty, units_, openedSecond_);
    if (!second) return;
    const PointInput in{firstProperty, *first, secondProperty, *second};
    // The name is passed as typed, without trimming, together with the SI pair.
    const std::string error = apply_(nameField_->text().toStdString(), in);
    if (!error.empty()) {
        ShowErrorBox(this, QString::fromStdString(error));
        return;
    }
    accept();
}

// Fills every point chooser with all document point names in order, and opens the flows, target
// and apparatus dew point through OpenedValue. KindChanged then enables the fields and fills the
// target chooser for the starting kind.
ProcessDialog::ProcessDialog(const QString& title, const PointsDocument& doc, const DocProcess& p,
                             Apply apply, QWidget* parent, UnitSystem units)
    : QDialog(parent), apply_(std::move(apply)), units_(units) {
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
    // A name that is not listed leaves the earlier selection in place, which is the first point
    // when there are any.
    enteringPointBox_->setCurrentText(QString::fromStdString(p.from));
    secondStreamBox_->setCurrentText(QString::fromStdString(p.second));
    leavingPointBox_->setCurrentText(QString::fromStdString(p.to));

    // Each unit chooser lists mass first and volume second, so index 1 means volume both here and
    // in OkClick.
    auto unitChooser = [&](const char* name, const QString& acc, const FlowInput& f) {
        QComboBox* c = Chooser(this, name, acc);
        c->addItem(FlowUnitText(false, units));
        c->addItem(FlowUnitText(true, units));
        c->setCurrentIndex(f.volume ? 1 : 0);
        return c;
    };
    flowField_ = Field(this, "Edit_flow", QStringLiteral("Dry-air flow"));
    openedFlow_ = OpenedFlow(p.flow, units);
    flowField_->setText(openedFlow_.text);
    flowUnitBox_ = unitChooser("Combo_flowUnit", QStringLiteral("Flow unit"), p.flow);
    secondFlowField_ = Field(this, "Edit_secondFlow", QStringLiteral("Second flow"));
    openedSecondFlow_ = OpenedFlow(p.secondFlow, units);
    secondFlowField_->setText(openedSecondFlow_.text);
    secondFlowUnitBox_ =
        unitChooser("Combo_secondFlowUnit", QStringLiteral("Second flow unit"), p.secondFlow);
    targetPropertyBox_ = Chooser(this, "Combo_target", QStringLiteral("Target property"));
    targetField_ = Field(this, "Edit_target", QStringLiteral("Target value"));
    openedTarget_ = OpenedProperty(p.target, p.targetValue, units);
    targetField_->setText(openedTarget_.text);
    targetUnitLabel_ = UnitLabel(this, "Label_targetUnit", units);
    adpField_ = Field(this, "Edit_adp", QStringLiteral("Apparatus dew point"));
    // The apparatus dew point is opened and read as a Tdb, so it uses the temperature unit of the
    // current system.
    openedAdp_ = OpenedProperty(Property::Tdb, p.adp, units);
    adpField_->setText(openedAdp_.text);
    bypassField_ = Field(this, "Edit_bypass", QStringLiteral("Bypass factor"));
    // The bypass factor has no unit and is shown unconverted.
    bypassField_->setText(Shown(p.bypass));
    resultPointField_ = Field(this, "Edit_result", QStringLiteral("Result point"));
    // The result point field starts with the process's leaving-point name.
    resultPointField_->setText(QString::fromStdString(p.to));

    form->addRow(QStringLiteral("&Kind:"), kindBox_);
    form->addRow(QStringLiteral("&Entering point:"), enteringPointBox_);
    PairRow(form, QStringLiteral("&Flow:"), flowField_, flowUnitBox_, true);
    form->addRow(QStringLiteral("Second s&tream:"), secondStreamBox_);
    PairRow(form, QStringLiteral("Second f&low:"), secondFlowField_, secondFlowUnitBox_, true);
    PairRow(form, QStringLiteral("T&arget:"), targetPropertyBox_, targetField_, true,
            targetUnitLabel_);
    form->addRow(units == UnitSystem::SI ? QStringLiteral("A&pparatus dew point (degC):")
                                         : QStringLiteral("A&pparatus dew point (degF):"),
                 adpField_);
    form->addRow(QStringLiteral("&Bypass factor (0..1):"), bypassField_);
    form->addRow(QStringLiteral("Lea&ving point:"), leavingPointBox_);
    form->addRow(QStringLiteral("&Result point:"), resultPointField_);
    QDialogButtonBox* buttons = OkCancel(this, [this] { OkClick(); });
    form->addRow(buttons);
    TabInOrder({kindBox_, enteringPointBox_, flowField_, flowUnitBox_, secondStreamBox_,
                secondFlowField_, secondFlowUnitBox_, targetPropertyBox_, targetField_, adpField_,
                bypassField_, leavingPointBox_, resultPointField_},
               buttons);

    // KindChanged runs once before the target is selected, so the chooser already holds the kind's
    // targets. The stored target is then chosen, or the first entry when it is absent; on an empty
    // list, std::max turns -1 into 0, which selects nothing.
    connect(kindBox_, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
    KindChanged();
    targetPropertyBox_->setCurrentIndex(
        std::max(0, targetPropertyBox_->findData(static_cast<int>(p.target))));
    // An empty target chooser leaves the caption alone, since PropertyOf would read no item.
    const auto showTargetUnit = [this] {
        if (targetPropertyBox_->count())
            ShowPropertyUnit(targetUnitLabel_, PropertyOf(targetPropertyBox_), units_);
    };
    connect(targetPropertyBox_, &QComboBox::currentIndexChanged, this, showTargetUnit);
    showTargetUnit();
}

ProcessKind ProcessDialog::Kind() const {
    return static_cast<ProcessKind>(kindBox_->currentData().toInt());
}

// Enables only the inputs the kind uses: the second stream and flow for mixing, the dew point and
// bypass for cooling by ADP, and the leaving point for cooling to a point, with the result point
// used for every other kind.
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

    // The chosen target survives a kind change when the new list offers it. For example, switching
    // from Steam with RH chosen to Adiabatic keeps RH, but AH is not offered there, so the first
    // entry added, Tdb, stays current.
    const Property keep =
        targetPropertyBox_->count() ? PropertyOf(targetPropertyBox_) : Property::Tdb;
    targetPropertyBox_->clear();
    std::vector<Property> targets;
    // Any kind other than these three gets no targets, which disables both the target chooser and
    // its field.
    if (k == ProcessKind::Sensible) targets = {Property::Tdb};
    if (k == ProcessKind::Steam) targets = {Property::RH, Property::AH};
    if (k == ProcessKind::Adiabatic) targets = {Property::Tdb, Property::RH};
    for (Property p : targets) targetPropertyBox_->addItem(Caption(p), static_cast<int>(p));
    const int again = targetPropertyBox_->findData(static_cast<int>(keep));
    if (again >= 0) targetPropertyBox_->setCurrentIndex(again);
    targetPropertyBox_->setEnabled(!targets.empty());
    targetField_->setEnabled(!targets.empty());
}

// Builds a fresh DocProcess from the inputs its kind uses, so unused members keep DocProcess's
// defaults. Reading stops at the first failure, whose box has already been shown, and the dialog
// stays open.
void ProcessDialog::OkClick() {
    DocProcess p;
    p.kind = Kind();
    p.from = enteringPointBox_->currentText().toStdString();
    const bool volume = flowUnitBox_->currentIndex() == 1;
    const std::optional<float> flow = FlowValueOf(this, flowField_, volume, units_, openedFlow_);
    if (!flow) return;
    p.flow = {volume, *flow};
    if (p.kind == ProcessKind::Mixing) {
        p.second = secondStreamBox_->currentText().toStdString();
        const bool secondVolume = secondFlowUnitBox_->currentIndex() == 1;
        const std::optional<float> f =
            FlowValueOf(this, secondFlowField_, secondVolume, units_, openedSecondFlow_);
        if (!f) return;
        p.secondFlow = {secondVolume, *f};
    }
    // Whether a target is read follows the enabled state that KindChanged gave the field.
    if (targetField_->isEnabled()) {
        p.target = PropertyOf(targetPropertyBox_);
        const std::optional<float> t =
            PropertyValueOf(this, targetField_, p.target, units_, openedTarget_);
        if (!t) return;
        p.targetValue = *t;
    }
    if (p.kind == ProcessKind::CoolingByAdp) {
        const std::optional<float> adp =
            PropertyValueOf(this, adpField_, Property::Tdb, units_, openedAdp_);
        if (!adp) return;
        // The bypass factor is parsed as typed, with no unit conversion and no range check here.
        const std::optional<float> bf = ValueOf(this, bypassField_);
        if (!bf) return;
        p.adp = *adp;
        p.bypass = *bf;
    }
    // Cooling to a point ends at an existing chosen point; every other kind names its result point
    // in free text.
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
