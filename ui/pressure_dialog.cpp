/*
 * Builds the "Set Patm." dialog with four line edits: pressure in kPa and psi, elevation in m and
 * ft. Each edit is bound to an InputConvention that calls FieldExit when the field is left.
 * FieldExit passes the left field's text to LeavePressureField and, on success, writes the other
 * three texts and keeps the values in stored_ and the field in lastChanged_. OK checks only the
 * kPa text and hands its value to the apply callback. Entry and SetEntry copy texts, values and
 * last field out and in, so a dialog can be rebuilt from a PressureEntry.
 */
#include "ui/pressure_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/error_reporter.h"
#include "ui/window_font.h"

namespace {
struct FieldText {
    const char* name;
    const char* unit;
};
// Indexed by PressureField value: Edit(PressureField::Patm) reads index 0, and the loop below
// casts each index back to a field.
constexpr FieldText kFields[kPressureFieldCount] = {
    {"edit_patm", "kPa"}, {"edit_psi", "psi"}, {"edit_m", "m"}, {"edit_ft", "ft"}};

}  // namespace

PressureDialog::PressureDialog(QWidget* parent) : PressureDialog(StartPressureEntry(), parent) {}

PressureDialog::PressureDialog(const PressureEntry& start, QWidget* parent)
    : QDialog(parent), input_({}, this) {
    setObjectName(QStringLiteral("config"));
    setWindowTitle(QStringLiteral("Set Patm."));
    setFont(WindowFont());
    // Only a title and a close button: no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // Top-level controls in the order OKBtn, CancelBtn, GroupBox1, GroupBox2.
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    GroupBox1 = new QGroupBox(QStringLiteral("Atmospheric Pressure"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2 = new QGroupBox(QStringLiteral("Elevation"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));

    auto* grid1 = new QGridLayout(GroupBox1);
    auto* grid2 = new QGridLayout(GroupBox2);
    for (int i = 0; i < kPressureFieldCount; ++i) {
        // The first two fields go to the pressure box and the last two to the elevation box; the
        // row is i % 2, so i = 3 (ft) lands in row 1 of the elevation box.
        QGroupBox* group = i < 2 ? GroupBox1 : GroupBox2;
        QGridLayout* grid = i < 2 ? grid1 : grid2;
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(kFields[i].name));
        edit->setFixedWidth(80);
        // Built from the box title and the unit, for example "Elevation m", since the visible unit
        // label is a separate widget.
        edit->setAccessibleName(group->title() + u' ' + QString::fromLatin1(kFields[i].unit));
        // `i` is captured by value, so each field reports its own PressureField when left.
        input_.Bind(edit, {}, [this, i] { return FieldExit(static_cast<PressureField>(i)); });
        edits_[static_cast<std::size_t>(i)] = edit;
        grid->addWidget(edit, i % 2, 0);
        grid->addWidget(new QLabel(QString::fromLatin1(kFields[i].unit), group), i % 2, 1);
    }
    // Called only after all four edits exist, since SetEntry writes every one of them.
    SetEntry(start);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter leaves a field for the next one, after the last one for OK.
    input_.SetEnterOrder(std::vector<QWidget*>(edits_.begin(), edits_.end()), OKBtn,
                         {OKBtn, CancelBtn});

    connect(OKBtn, &QPushButton::clicked, this, &PressureDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

PressureEntry PressureDialog::Entry() const {
    PressureEntry e;
    // Returns the texts as shown, so a field typed into but not yet left gives its new text while
    // `stored` still holds the values from the last exit.
    for (std::size_t i = 0; i < edits_.size(); ++i) e.texts[i] = edits_[i]->text().toStdString();
    e.stored = stored_;
    e.lastChanged = lastChanged_;
    return e;
}

void PressureDialog::SetEntry(const PressureEntry& entry) {
    for (std::size_t i = 0; i < edits_.size(); ++i)
        edits_[i]->setText(QString::fromStdString(entry.texts[i]));
    stored_ = entry.stored;
    lastChanged_ = entry.lastChanged;
}

void PressureDialog::SetApplyCallback(std::function<void(float)> apply) {
    apply_ = std::move(apply);
}

QString PressureDialog::PatmText() const {
    return Edit(PressureField::Patm)->text();
}

void PressureDialog::ShowModal() {
    exec();
}

Outcome PressureDialog::FieldExit(PressureField field) {
    const PressureExit e = LeavePressureField(stored_, field, Edit(field)->text().toStdString());
    // When the outcome is not accepted, stored_, lastChanged_ and the other texts stay as they
    // were, and the outcome still goes back to the input convention.
    if (!ReportOutcome(this, e)) return e.outcome;
    stored_ = e.values;
    lastChanged_ = field;
    for (int i = 0; i < kPressureFieldCount; ++i) {
        // The left field keeps the text the user typed; only the other three are rewritten from
        // the result.
        if (i != static_cast<int>(field)) {
            edits_[static_cast<std::size_t>(i)]->setText(
                QString::fromStdString(e.texts[static_cast<std::size_t>(i)]));
        }
    }
    return e.outcome;
}

void PressureDialog::OKBtnClick() {
    // Only the kPa text decides; psi and elevation count only once leaving them has rewritten
    // edit_patm.
    const PressureCheck check = CheckAppliedPressure(PatmText().toStdString());
    if (!ReportOutcome(this, check)) {
        // a text that is no number closes the dialog; a value out of range keeps it open
        if (check.outcome == Outcome::NotANumber) reject();
        return;
    }
    // With no callback set, an accepted pressure just closes the dialog.
    if (apply_) apply_(check.value);
    accept();
}
