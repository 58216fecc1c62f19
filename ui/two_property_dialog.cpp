/*
 * Sets the host's psychrometric state from two typed properties. Each of two rows has a property
 * chooser, a value field, a unit label and a hint with the allowed span at the host's pressure;
 * the second chooser lists every input property except the first row's choice. OK parses both
 * values, turns them into SI and passes them with the host's Patm to SolveTwoProperties, and only
 * a solved outcome replaces host_.State(), refreshes the host and accepts the dialog. Key events
 * in the value fields go through eventFilter to FilterDialogFieldKey, which is given OKBtnClick as
 * its action.
 */
#include "ui/two_property_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/number_format.h"
#include "core/property_info.h"
#include "core/two_property_solver.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"
#include "ui/sheet_host.h"
#include "ui/window_font.h"

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The unit a value is typed in: DOS in per cent like the State sheet.
QString UnitOf(Property p, UnitSystem u) {
    return Q(PropertyUnit(p, u));
}

// Object names for each row's chooser, value field, unit label and hint.
constexpr const char* kRowNames[2][4] = {
    {"FirstProperty", "FirstValue", "FirstUnit", "FirstHint"},
    {"SecondProperty", "SecondValue", "SecondUnit", "SecondHint"}};
constexpr const char* kRowCaptions[2] = {"First property", "Second property"};

}  // namespace

TwoPropertyDialog::TwoPropertyDialog(SheetHost& host, QWidget* parent)
    : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("TwoPropertyDialog"));
    setWindowTitle(QStringLiteral("State from Two Properties"));
    setFont(WindowFont());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout;
    // Each row takes two grid rows: its controls on row 2r and its hint spanning columns 1 to 3 on
    // row 2r+1.
    for (int r = 0; r < 2; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        auto* caption = new QLabel(QString::fromLatin1(kRowCaptions[r]) + u':', this);
        row.property = new QComboBox(this);
        row.value = new QLineEdit(this);
        row.unit = new QLabel(this);
        row.hint = new QLabel(this);
        row.property->setObjectName(QString::fromLatin1(kRowNames[r][0]));
        row.value->setObjectName(QString::fromLatin1(kRowNames[r][1]));
        row.unit->setObjectName(QString::fromLatin1(kRowNames[r][2]));
        row.hint->setObjectName(QString::fromLatin1(kRowNames[r][3]));
        caption->setBuddy(row.property);
        row.property->setAccessibleName(QString::fromLatin1(kRowCaptions[r]));
        row.value->setFixedWidth(80);
        // Lets eventFilter see the value field's key events.
        row.value->installEventFilter(this);
        row.unit->setMinimumWidth(60);
        grid->addWidget(caption, 2 * r, 0);
        grid->addWidget(row.property, 2 * r, 1);
        grid->addWidget(row.value, 2 * r, 2);
        grid->addWidget(row.unit, 2 * r, 3);
        grid->addWidget(row.hint, 2 * r + 1, 1, 1, 3);
    }
    for (Property p : kInputProperties) rows_[0].property->addItem(Q(InfoOf(p).caption));
    // The index is the Property value, which picks Twb only while kInputProperties lists
    // properties in enum order from index 0.
    rows_[0].property->setCurrentIndex(static_cast<int>(Property::Twb));
    connect(rows_[0].property, &QComboBox::currentIndexChanged, this,
            &TwoPropertyDialog::FirstChanged);
    connect(rows_[1].property, &QComboBox::currentIndexChanged, this, [this] { ShowRow(1); });
    // Called directly because the first chooser's index was set before the connection, so no
    // signal filled the second list.
    FirstChanged();
    // Picks RH in the second chooser if it is listed, which shows row 1 again through its signal;
    // if it is not listed the current choice stays.
    rows_[1].property->setCurrentText(QStringLiteral("RH"));

    auto* buttons = new QDialogButtonBox(this);
    okButton_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancelButton_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    okButton_->setObjectName(QStringLiteral("OKBtn"));
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &TwoPropertyDialog::OKBtnClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The note's units and pressure are taken once, when the dialog is built.
    auto* note = new QLabel(
        host_.Units() == UnitSystem::SI
            ? QStringLiteral("Limits over dry bulbs from -40 to 70 degree C at %1 kPa.")
                  .arg(Q(FormatFloat("###0.###", host_.State().Patm)))
            : QStringLiteral("Limits over dry bulbs from -40 to 158 degree F at %1 psi.")
                  .arg(Q(FormatShown(Quantity::Pressure, host_.Units(), host_.State().Patm))),
        this);
    note->setObjectName(QStringLiteral("LimitsNote"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(rows_[0].property, rows_[0].value);
    setTabOrder(rows_[0].value, rows_[1].property);
    setTabOrder(rows_[1].property, rows_[1].value);
    setTabOrder(rows_[1].value, okButton_);
    setTabOrder(okButton_, cancelButton_);
    rows_[0].property->setFocus();
}

Property TwoPropertyDialog::Chosen(int row) const {
    const QString name = rows_[static_cast<std::size_t>(row)].property->currentText();
    // A name that matches no input property, such as the empty text of an empty chooser, counts as
    // Tdb.
    return InputPropertyNamed(name.toStdString()).value_or(Property::Tdb);
}

// The second chooser lists the eight the first leaves, keeping its choice where it can.
void TwoPropertyDialog::FirstChanged() {
    QComboBox* second = rows_[1].property;
    // Read before the list is cleared, so the second choice can be kept.
    const QString kept = second->currentText();
    const Property first = Chosen(0);
    {
        // Signals are blocked while the list is rebuilt so ShowRow(1) is not called for each step;
        // both rows are shown once afterwards. If the first row switches to RH, "RH" is dropped
        // from the second list, is not found, and index 0 is chosen.
        const QSignalBlocker block(second);
        second->clear();
        for (Property p : kInputProperties) {
            if (p != first) second->addItem(Q(InfoOf(p).caption));
        }
        const int at = second->findText(kept);
        second->setCurrentIndex(at >= 0 ? at : 0);
    }
    ShowRow(0);
    ShowRow(1);
}

void TwoPropertyDialog::ShowRow(int r) {
    const Row& row = rows_[static_cast<std::size_t>(r)];
    const Property p = Chosen(r);
    const PropertyInfo& info = InfoOf(p);
    const UnitSystem u = host_.Units();
    // The span is in SI at the host's pressure and is turned into the shown units for the hint.
    const PropertySpan span = InputSpan(p, host_.State().Patm);
    row.unit->setText(UnitOf(p, u));
    const Quantity q = QuantityOf(p);
    const QString hint =
        QStringLiteral("From %1 to %2 %3")
            .arg(Q(FormatFloat(PropertyPattern(p, u), ToShown(q, u, span.low))),
                 Q(FormatFloat(PropertyPattern(p, u), ToShown(q, u, span.high))), UnitOf(p, u));
    row.hint->setText(hint);
    row.value->setAccessibleName(Q(info.caption) + u' ' + UnitOf(p, u));
    row.value->setAccessibleDescription(hint);
}

void TwoPropertyDialog::OKBtnClick() {
    float values[2] = {};
    int typed[2] = {};
    // Rows are checked in order; the first empty or unparsable field takes the focus and nothing
    // is solved.
    for (int r = 0; r < 2; ++r) {
        const QString text = rows_[static_cast<std::size_t>(r)].value->text();
        if (text.isEmpty()) {
            ShowErrorBox(
                this,
                QStringLiteral("Please input a value of %1.").arg(Q(InfoOf(Chosen(r)).caption)));
            rows_[static_cast<std::size_t>(r)].value->setFocus();
            return;
        }
        // On failure the dialog stays open with the focus in this field.
        const std::optional<float> v = ParseFieldText(this, text);
        if (!v) {
            rows_[static_cast<std::size_t>(r)].value->setFocus();
            return;
        }
        // in SI for the solver; a value past every float stays as typed, out of range
        values[r] = TypedPropertyValue(Chosen(r), host_.Units(), *v).value_or(*v);
        // the digits typed are judged only where they are the digits of the SI value
        if (host_.Units() == UnitSystem::SI) typed[r] = TypedDecimals(text.trimmed().toStdString());
    }
    // In IP units typed stays 0 for both rows.
    const TwoPropertyOutcome o = SolveTwoProperties(host_.State().Patm, Chosen(0), values[0],
                                                    Chosen(1), values[1], typed[0], typed[1]);
    // Any outcome other than Solved shows its message and leaves the host's state unchanged.
    if (o.kind != TwoPropertyOutcome::Kind::Solved) {
        ShowErrorBox(this, Q(o.message));
        return;
    }
    // The host's state is replaced before Refresh so the refresh reads the solved state.
    host_.State() = o.state;
    host_.Refresh();
    accept();
}

bool TwoPropertyDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only the two value fields get the key handling; every other object goes to QDialog's filter.
    const bool field = watched == rows_[0].value || watched == rows_[1].value;
    if (field && FilterDialogFieldKey(*event, [this] { OKBtnClick(); })) return true;
    return QDialog::eventFilter(watched, event);
}
