#pragma once

class PadSheet;
class ProcessSheet;
class MainWindow;
class VpdSheet;

// Builds the Process, Pad and VPD sheets into their pages of the main window and hands
// them to it; the window owns them from then on.
struct CalcSheets {
    ProcessSheet* process;
    PadSheet* pad;
    VpdSheet* vpd;
};
CalcSheets AttachCalculationSheets(MainWindow& form);

// The same sheets, each built when its page first becomes active (the program's start shows
// only the State sheet).
void OfferCalculationSheets(MainWindow& form);
