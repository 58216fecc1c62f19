#pragma once

class PadSheet;
class ProcessSheet;
class TForm1;
class VpdSheet;

// Builds the Process, Pad and VPD sheets into their pages of the main window and hands
// them to it; the window owns them from then on.
struct CalcSheets {
    ProcessSheet* process;
    PadSheet* pad;
    VpdSheet* vpd;
};
CalcSheets AttachCalculationSheets(TForm1& form);
