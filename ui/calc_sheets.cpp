/*
 * Gives the main window its Process, Pad and VPD sheets in one of two ways: built at once and
 * moved into the window, or offered as factories that the window calls with the sheet's page.
 */
#include "ui/calc_sheets.h"

#include <memory>

#include "ui/main_window.h"
#include "ui/pad_sheet.h"
#include "ui/process_sheet.h"
#include "ui/vpd_sheet.h"

CalcSheets AttachCalculationSheets(MainWindow& form) {
    auto process = std::make_unique<ProcessSheet>(form, form.PageWidget(MainWindow::kProcess));
    auto pad = std::make_unique<PadSheet>(form, form.PageWidget(MainWindow::kPad));
    auto vpd = std::make_unique<VpdSheet>(form, form.PageWidget(MainWindow::kVpd));
    // The pointers are taken before std::move empties the unique_ptrs; afterward they point into
    // sheets the window holds.
    const CalcSheets sheets{process.get(), pad.get(), vpd.get()};
    form.AttachSheet(MainWindow::kProcess, std::move(process));
    form.AttachSheet(MainWindow::kPad, std::move(pad));
    form.AttachSheet(MainWindow::kVpd, std::move(vpd));
    return sheets;
}

void OfferCalculationSheets(MainWindow& form) {
    form.OfferSheet(MainWindow::kProcess,
                    [&form](QWidget* page) { return std::make_unique<ProcessSheet>(form, page); });
    form.OfferSheet(MainWindow::kPad,
                    [&form](QWidget* page) { return std::make_unique<PadSheet>(form, page); });
    form.OfferSheet(MainWindow::kVpd,
                    [&form](QWidget* page) { return std::make_unique<VpdSheet>(form, page); });
}
