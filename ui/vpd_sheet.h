#pragma once

#include <QObject>

#include "core/vpd_calc.h"
#include "ui/sheet_fields.h"
#include "ui/sheet_host.h"

class QLineEdit;
class QPushButton;

// The VPD sheet: the air (the current state), a leaf taken as a saturated surface at its
// own temperature, and the vapour pressure deficit between them.
class VpdSheet : public SheetPage {
  public:
    VpdSheet(SheetHost& host, QWidget* page);

    bool RefreshFields() override;
    void OnActivated() override;
    Overlay ChartOverlay() const override { return Overlay::Vpd; }
    OverlayTexts ChartPoints() const override;
    void OnUnitsChanged(UnitSystem from, UnitSystem to) override;

    Outcome Edit_vtdb2Exit();
    // The deficit from the leaf Tdb text; report: show a conversion error.
    void Cal_VPD(bool report = true);
    void Btn_vpdClick();

  private:
    // The leaf Tdb as the SI text the calculation reads; an SI result text as shown.
    std::string LeafTdbText() const;
    QString Shown(Property p, const std::string& si) const;

    SheetHost& host_;
    QObject context_;
    FieldColumn air_{};
    FieldColumn leaf_{};
    QLineEdit* Edit_vvpd = nullptr;
    QPushButton* Btn_vpd = nullptr;
};
