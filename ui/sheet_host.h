#pragma once

#include <QString>

#include "chart/psy_chart.h"
#include "core/air_state.h"
#include "core/unit_system.h"

class InputConvention;
class QWidget;

// A calculation sheet of the main window beyond "State" (Process, Pad, VPD). The main
// window calls these hooks; the sheet reaches the window through SheetHost. A sheet builds
// its controls into MainWindow::PageWidget(page), binds its fields through host.Input() and is
// handed over with MainWindow::AttachSheet, e.g.
//   form.AttachSheet(MainWindow::kProcess,
//                    std::make_unique<ProcessSheet>(form, form.PageWidget(MainWindow::kProcess)));
class SheetPage {
  public:
    virtual ~SheetPage() = default;

    // Refresh while this sheet's page is active: the sheet's own calculation, then the
    // fields that show the current state. Returning false stops the refresh there (a
    // conversion error was reported): the chart is not redrawn.
    virtual bool RefreshFields() = 0;

    // The page just became active; the refresh ran and the sheet's intro texts are in
    // the message panel (Cal_AfterPad / Cal_VPD once more).
    virtual void OnActivated() {}

    // A mouse button went down on the chart (the Process sheet empties its Distance column).
    virtual void OnChartClick() {}

    // The overlay this sheet marks on the chart (Process, Pad, Vpd; State: none of its own)
    // and the texts of its second point(s), read at every drawing of that overlay.
    virtual Overlay ChartOverlay() const { return Overlay::State; }
    virtual OverlayTexts ChartPoints() const { return {}; }

    // The units changed from `from` to `to`: the sheet re-shows the texts no refresh writes
    // (results, inactive columns); the refresh follows.
    virtual void OnUnitsChanged(UnitSystem from, UnitSystem to) {
        (void)from;
        (void)to;
    }
};

// What the main window offers its sheets.
class SheetHost {
  public:
    virtual ~SheetHost() = default;

    // The one current air state of the window.
    virtual AirState& State() = 0;
    virtual const AirState& State() const = 0;

    // Writes the active sheet and redraws the chart with overlay 0.
    virtual void Refresh() = 0;

    // Redraws the chart with the marks of overlay; LastOverlay takes it.
    virtual void DrawChart(Overlay overlay) = 0;

    // The three lines of the message panel; line is 1..3.
    virtual void SetMessages(const QString& m1, const QString& m2, const QString& m3) = 0;
    virtual void SetMessage(int line, const QString& text) = 0;

    // The field conventions shared by every sheet (hints, key filter, Enter order, exit).
    virtual InputConvention& Input() = 0;

    // Parent of the error boxes.
    virtual QWidget* BoxParent() = 0;

    // The units the sheets show and take their values in (the state stays in SI).
    virtual UnitSystem Units() const { return UnitSystem::SI; }
};
