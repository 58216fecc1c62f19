#pragma once

#include <QObject>

#include "ui/sheet_fields.h"
#include "ui/sheet_host.h"

class QPushButton;
class QToolButton;

// The Process sheet: two states side by side, one of them the current state, and their
// difference. The inactive column keeps the texts it showed, the only record of that state.
class ProcessSheet : public SheetPage {
  public:
    ProcessSheet(SheetHost& host, QWidget* page);

    bool RefreshFields() override;
    void OnChartClick() override;
    Overlay ChartOverlay() const override { return Overlay::Process; }
    OverlayTexts ChartPoints() const override;
    void OnUnitsChanged(UnitSystem from, UnitSystem to) override;

    void SBtn_two1Click();
    void SBtn_two2Click();
    void Btn_2calClick();

  private:
    // Makes column 0 or 1 the active one and loads it into the current state.
    void Activate(int column);
    void LoadStateColumn(int column);
    // Leaves a field being edited, with its exit handling, before the columns switch.
    void CommitEditing();

    SheetHost& host_;
    QWidget* page_;
    QObject context_;  // connections live as long as the sheet
    FieldColumn state_[2]{};
    FieldColumn distance_{};
    QToolButton* sbtn_[2]{};
    QPushButton* Btn_2cal = nullptr;
};
