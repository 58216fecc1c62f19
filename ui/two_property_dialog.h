#pragma once

#include <QDialog>
#include <array>

#include "core/air_state.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SheetHost;

// "State from Two Properties": two of the nine input properties and their values make the
// current state of the main window at its pressure. "OK" applies the state and refreshes the
// window (the dialog closes); a refused pair or value is reported in a box and the dialog
// stays open with nothing changed; "Cancel" and Escape change nothing.
class TwoPropertyDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TwoPropertyDialog(SheetHost& host, QWidget* parent = nullptr);

    // "OK": solve, then apply or report.
    void OKBtnClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Row {
        QComboBox* property = nullptr;
        QLineEdit* value = nullptr;
        QLabel* unit = nullptr;
        QLabel* hint = nullptr;
    };
    Property Chosen(int row) const;
    void FirstChanged();
    void ShowRow(int row);

    SheetHost& host_;
    std::array<Row, 2> rows_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
