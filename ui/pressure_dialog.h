#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/pressure_entry.h"
#include "core/pressure_units.h"
#include "ui/field_input.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

// The pressure dialog "Set Patm.": the atmospheric pressure in kPa or psi, or the
// elevation in m or ft, kept consistent as each field is left. "OK" applies edit_patm.
class PressureDialog : public QDialog {
    Q_OBJECT

  public:
    explicit PressureDialog(QWidget* parent = nullptr);
    // The dialog with its fields as `start` has them.
    explicit PressureDialog(const PressureEntry& start, QWidget* parent = nullptr);

    // The fields: their texts, the values behind them and the field typed last.
    PressureEntry Entry() const;
    void SetEntry(const PressureEntry& entry);

    // What "OK" calls with an accepted pressure (the main window's Set_Patm).
    void SetApplyCallback(std::function<void(float)> apply);

    // The text of edit_patm (the tables window shows it in its pressure label).
    QString PatmText() const;

    // The menu entry "Set Patm.": shows the dialog modally.
    void ShowModal();

    // The exit handling of a field, as focus-out runs it.
    Outcome FieldExit(PressureField field);

    // The field whose text last changed the others (what the user typed last), if any.
    std::optional<PressureField> LastChangedField() const { return lastChanged_; }

    // "OK": an accepted pressure is applied and the dialog closes.
    void OKBtnClick();

  private:
    QLineEdit* Edit(PressureField f) const { return edits_[static_cast<std::size_t>(f)]; }

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    std::array<QLineEdit*, kPressureFieldCount> edits_{};

    PressureFields stored_;
    std::optional<PressureField> lastChanged_;
    std::function<void(float)> apply_;
    // Declared last: its event filters go first when the dialog closes.
    InputConvention input_;
};
