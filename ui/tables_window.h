#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

#include "core/psy_tables.h"
#include "ui/field_input.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableView;
class TablesModel;

// The tables window "psytable": Twb, WBD, RH and VPD tables over chosen ranges.
// The form is named "psytable"; its page control is "psytable_pages".
class TablesWindow : public QDialog {
    Q_OBJECT

  public:
    // Sheets in page order.
    enum Page { kTwb = 0, kWbd = 1, kRh = 2, kVpd = 3 };

    explicit TablesWindow(QWidget* parent = nullptr);

    // Where the pressure label reads its text (edit_patm of the pressure dialog).
    void SetPressureSource(std::function<QString()> patmText);

    // Menu entries: select the sheet and renew the pressure label; false (after the
    // conversion box) when the pressure text is not a number.
    bool PrepareOpening(int page);
    // PrepareOpening, then shown modally.
    void OpenFromMenu(int page);

    void Btn_countClick();
    void Btn_clsClick();

    // The units of the limits and the cells: temperature limits re-shown in whole degrees of
    // u, the grid cleared when they change.
    void SetUnits(UnitSystem u);

  private:
    // The six input controls of a sheet, in their Enter order.
    enum Role { kColLow, kColHigh, kRowLow, kRowHigh, kColBar, kRowBar, kRoleCount };

    struct Sheet {
        TableKind kind = TableKind::Twb;
        QWidget* page = nullptr;
        std::array<QLineEdit*, 4> limits{};  // kColLow .. kRowHigh
        std::array<QSlider*, 2> bars{};      // column, row interval
        std::array<QLabel*, 2> barLabels{};
        std::array<QLabel*, 2> unitLabels{};  // column, row
        QWidget* Control(int role) const;
    };

    struct Located {
        int sheet = -1;
        int role = -1;
    };

    void BuildSheet(int index);
    void ShowHint(const Located& at);
    Outcome LimitExit(const Located& at);
    void ShowTable(PsyTable t, TableKind kind);
    void ClearGrid();

    QLabel* label_patm = nullptr;
    QTabWidget* psytable_pages = nullptr;
    std::array<Sheet, 4> sheets_{};
    QGroupBox* Group_message = nullptr;
    std::array<QLabel*, 3> messages_{};
    QPushButton* Btn_count = nullptr;
    QPushButton* Btn_cls = nullptr;
    QPushButton* Btn_exit = nullptr;
    QGroupBox* gtable = nullptr;
    QTableView* StringGrid_table = nullptr;
    // Under the grid: what the listed table's values are, where that is not what one expects.
    QLabel* Label_note = nullptr;
    TablesModel* model_ = nullptr;

    std::function<QString()> patmText_;
    float patm_ = 101.325f;
    UnitSystem units_ = UnitSystem::SI;
    // Declared last: its event filters go first when the window closes.
    InputConvention input_;
};
