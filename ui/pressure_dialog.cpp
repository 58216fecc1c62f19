#include "ui/pressure_dialog.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/dialog_keys.h"
#include "ui/error_reporter.h"
#include "ui/window_font.h"

namespace {
struct FieldText {
    const char* name;
    const char* unit;
};
constexpr FieldText kFields[kPressureFieldCount] = {
    {"edit_patm", "kPa"}, {"edit_psi", "psi"}, {"edit_m", "m"}, {"edit_ft", "ft"}};

// Focus changes caused by another window (an error box, closing the dialog) are no exits.
bool ByUser(const QFocusEvent& e) {
    return e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason;
}
}  // namespace

PressureDialog::PressureDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("config"));
    setWindowTitle(QStringLiteral("Set Patm."));
    setFont(WindowFont());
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
        QGroupBox* group = i < 2 ? GroupBox1 : GroupBox2;
        QGridLayout* grid = i < 2 ? grid1 : grid2;
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(kFields[i].name));
        edit->setFixedWidth(80);
        edit->setAccessibleName(group->title() + u' ' + QString::fromLatin1(kFields[i].unit));
        edit->installEventFilter(this);
        edits_[static_cast<std::size_t>(i)] = edit;
        grid->addWidget(edit, i % 2, 0);
        grid->addWidget(new QLabel(QString::fromLatin1(kFields[i].unit), group), i % 2, 1);
    }
    Edit(PressureField::Patm)->setText(QStringLiteral("101.325"));
    Edit(PressureField::M)->setText(QStringLiteral("0"));
    Edit(PressureField::Ft)->setText(QStringLiteral("0"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i + 1 < kPressureFieldCount; ++i) {
        setTabOrder(edits_[static_cast<std::size_t>(i)], edits_[static_cast<std::size_t>(i + 1)]);
    }
    setTabOrder(Edit(PressureField::Ft), OKBtn);
    setTabOrder(OKBtn, CancelBtn);

    connect(OKBtn, &QPushButton::clicked, this, &PressureDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The start run against a stored pressure of 0 fills psi, m and ft.
    FieldExit(PressureField::Patm);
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

int PressureDialog::IndexOf(const QObject* o) const {
    for (int i = 0; i < kPressureFieldCount; ++i) {
        if (edits_[static_cast<std::size_t>(i)] == o) return i;
    }
    return -1;
}

void PressureDialog::FieldExit(PressureField field) {
    if (inExit_) return;
    inExit_ = true;
    const PressureExit e = LeavePressureField(stored_, field, Edit(field)->text().toStdString());
    switch (e.kind) {
        case PressureExit::Kind::Nothing:
            break;
        case PressureExit::Kind::NotANumber:
            ShowConversionError(this, QString::fromStdString(e.message));
            break;
        case PressureExit::Kind::OutOfRange:
            ShowErrorBox(this, QString::fromStdString(e.message));
            break;
        case PressureExit::Kind::Updated:
            stored_ = e.values;
            lastChanged_ = field;
            for (int i = 0; i < kPressureFieldCount; ++i) {
                if (i != static_cast<int>(field)) {
                    edits_[static_cast<std::size_t>(i)]->setText(
                        QString::fromStdString(e.texts[static_cast<std::size_t>(i)]));
                }
            }
            break;
    }
    inExit_ = false;
}

void PressureDialog::OKBtnClick() {
    const PressureCheck check = CheckAppliedPressure(PatmText().toStdString());
    switch (check.kind) {
        case PressureCheck::Kind::NotANumber:
            ShowConversionError(this, QString::fromStdString(check.message));
            reject();
            return;
        case PressureCheck::Kind::TooLow:
        case PressureCheck::Kind::TooHigh:
            ShowErrorBox(this, QString::fromStdString(check.message));
            return;
        case PressureCheck::Kind::Accepted:
            break;
    }
    if (apply_) apply_(check.value);
    accept();
}

bool PressureDialog::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index < 0) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && !movingOn_ &&
        ByUser(static_cast<QFocusEvent&>(*event))) {
        FieldExit(static_cast<PressureField>(index));
    } else if (event->type() == QEvent::KeyPress) {
        switch (ClassifyDialogKey(static_cast<QKeyEvent&>(*event))) {
            case DialogKey::Pass:
                break;
            case DialogKey::Drop:
                return true;
            case DialogKey::Enter: {
                // Enter leaves the field: its exit runs here, and the focus moves on to
                // the next field, after the last one to OK.
                FieldExit(static_cast<PressureField>(index));
                QWidget* next = OKBtn;
                if (index + 1 < kPressureFieldCount)
                    next = edits_[static_cast<std::size_t>(index + 1)];
                movingOn_ = true;
                next->setFocus(Qt::TabFocusReason);
                movingOn_ = false;
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
