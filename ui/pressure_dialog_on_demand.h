#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "core/pressure_entry.h"
#include "ui/pressure_dialog.h"

class QWidget;

// The pressure dialog made when first asked for, as a child of the given parent: until then its
// fields are kept as texts, so the program starts without the dialog yet reads and sets the
// pressure it holds.
class PressureDialogOnDemand {
  public:
    explicit PressureDialogOnDemand(QWidget* parent);

    // The fields: the dialog's once it is made.
    PressureEntry Entry() const;
    void SetEntry(const PressureEntry& entry);
    // The text of edit_patm (the tables window shows it in its pressure label).
    QString PatmText() const;

    bool Made() const { return !dialog_.isNull(); }
    // The dialog, made by the first call with the fields as they are.
    PressureDialog& Dialog();
    // The menu entry "Set Patm.": makes the dialog if need be and shows it modally.
    void ShowModal() { Dialog().ShowModal(); }

    // What a new dialog is given (its apply callback, its watchers); run at once when the
    // dialog is already made.
    void WhenMade(std::function<void(PressureDialog&)> setUp);

  private:
    QWidget* parent_;
    PressureEntry entry_ = StartPressureEntry();
    QPointer<PressureDialog> dialog_;
    std::vector<std::function<void(PressureDialog&)>> setUps_;
};
