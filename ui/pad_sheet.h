#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "core/pad_calc.h"
#include "ui/sheet_fields.h"
#include "ui/sheet_host.h"

class QLineEdit;
class QPushButton;

// The Pad sheet: outdoor air (the current state), the air after an evaporative cooling pad
// and the pad's efficiency. The after-pad state and the efficiency live only in their fields.
class PadSheet : public SheetPage {
  public:
    PadSheet(SheetHost& host, QWidget* page);

    bool RefreshFields() override;
    void OnActivated() override;
    Overlay ChartOverlay() const override { return Overlay::Pad; }
    OverlayTexts ChartPoints() const override;
    void OnUnitsChanged(UnitSystem from, UnitSystem to) override;

    void Edit_ptdb2Enter();
    Outcome Edit_ptdb2Exit();
    void Edit_peffEnter();
    Outcome Edit_peffExit();
    // Recomputes the AfterPad column from the efficiency; report: show a conversion error.
    void Cal_AfterPad(bool report = true);
    void Btn_efficiencyClick();

  private:
    Outcome Apply(const PadUpdate& u, bool report);
    // The three message lines of the after-pad Tdb and the efficiency fields.
    std::array<QString, 3> AfterPadTdbHint() const;
    static std::array<QString, 3> EfficiencyHint();

    SheetHost& host_;
    QObject context_;
    FieldColumn outdoor_{};
    FieldColumn afterPad_{};
    QLineEdit* Edit_peff = nullptr;
    QPushButton* Btn_efficiency = nullptr;
};
