#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "core/comfort_zone.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "Comfort Conditions": the season the comfort zone is drawn for, the metabolic rate, each
// season's clothing, the air speed and the mean radiant temperature (empty: the air
// temperature). "OK" applies them through the callback and closes; a text that is no number,
// a value outside the model's range or conditions under which no air is comfortable are
// reported in a box and the dialog stays open with nothing changed.
class ComfortDialog : public QDialog {
    Q_OBJECT

  public:
    ComfortDialog(const ComfortSetup& setup, double patm,
                  std::function<void(const ComfortSetup&)> apply, QWidget* parent = nullptr);

    void OKBtnClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum Field { kMet, kCloSummer, kCloWinter, kAirSpeed, kRadiant, kFieldCount };
    ComfortSetup setup_;
    double patm_;
    std::function<void(const ComfortSetup&)> apply_;
    QComboBox* season_ = nullptr;
    std::array<QLineEdit*, kFieldCount> fields_{};
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
