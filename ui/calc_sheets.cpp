#include "ui/calc_sheets.h"

#include <memory>

#include "ui/pad_sheet.h"
#include "ui/process_sheet.h"
#include "ui/psy_form.h"
#include "ui/vpd_sheet.h"

CalcSheets AttachCalculationSheets(TForm1& form) {
    auto process = std::make_unique<ProcessSheet>(form, form.PageWidget(TForm1::kProcess));
    auto pad = std::make_unique<PadSheet>(form, form.PageWidget(TForm1::kPad));
    auto vpd = std::make_unique<VpdSheet>(form, form.PageWidget(TForm1::kVpd));
    const CalcSheets sheets{process.get(), pad.get(), vpd.get()};
    form.AttachSheet(TForm1::kProcess, std::move(process));
    form.AttachSheet(TForm1::kPad, std::move(pad));
    form.AttachSheet(TForm1::kVpd, std::move(vpd));
    return sheets;
}
