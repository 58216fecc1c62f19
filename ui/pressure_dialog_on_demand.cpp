/*
 * Keeps the pressure fields as a PressureEntry until the dialog is first requested, then forwards
 * reads and writes to it; each registered setUp runs on a newly made dialog.
 */
#include "ui/pressure_dialog_on_demand.h"

PressureDialogOnDemand::PressureDialogOnDemand(QWidget* parent) : parent_(parent) {}

PressureEntry PressureDialogOnDemand::Entry() const {
    return dialog_ ? dialog_->Entry() : entry_;
}

void PressureDialogOnDemand::SetEntry(const PressureEntry& entry) {
    if (dialog_)
        dialog_->SetEntry(entry);
    else
        entry_ = entry;
}

QString PressureDialogOnDemand::PatmText() const {
    return dialog_ ? dialog_->PatmText()
                   : QString::fromStdString(
                         entry_.texts[static_cast<std::size_t>(PressureField::Patm)]);
}

PressureDialog& PressureDialogOnDemand::Dialog() {
    if (!dialog_) {
        dialog_ = new PressureDialog(entry_, parent_);
        for (const auto& setUp : setUps_) setUp(*dialog_);
    }
    return *dialog_;
}

void PressureDialogOnDemand::WhenMade(std::function<void(PressureDialog&)> setUp) {
    // Kept after running, so a dialog made again after the QPointer has cleared gets the same
    // setup.
    if (dialog_) setUp(*dialog_);
    setUps_.push_back(std::move(setUp));
}
