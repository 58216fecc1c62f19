#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

#include "core/points_document.h"
#include "core/unit_system.h"

class QComboBox;
class QLabel;
class QLineEdit;

// A value as a dialog opened with it: its SI value, the text shown for it and what it was shown
// as (a property or a flow unit), so an untouched inch-pound field gives back the stored value,
// not its rounded text.
struct OpenedValue {
    QString text;
    float si = 0.0f;
    int as = 0;
};

// Name and the two defining properties of a point. "OK" parses the fields with the strict
// parser and hands them to `apply`; a refusal shows its message and the dialog stays open.
class PointDialog : public QDialog {
  public:
    using Apply = std::function<std::string(const std::string& name, const PointInput& in)>;
    // A point that a process computes (`computedBy` names it) shows its values read-only with
    // a note that names the process: only its name can change here. Values are shown and typed
    // in `units`; `in` and what `apply` gets are SI.
    PointDialog(const QString& title, const QString& name, const PointInput& in, Apply apply,
                QWidget* parent = nullptr, const QString& computedBy = {},
                UnitSystem units = UnitSystem::SI);

  private:
    void OkClick();
    void ShowUnits();

    Apply apply_;
    UnitSystem units_;
    OpenedValue openedFirst_, openedSecond_;
    QLabel* firstUnitLabel_ = nullptr;  // inch-pound only
    QLabel* secondUnitLabel_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QComboBox* firstPropertyBox_ = nullptr;
    QComboBox* secondPropertyBox_ = nullptr;
    QLineEdit* firstValueField_ = nullptr;
    QLineEdit* secondValueField_ = nullptr;
};

// A process: kind, entering point(s), flow(s), what it aims at and the leaving point. Only
// the fields the kind uses are enabled.
class ProcessDialog : public QDialog {
  public:
    using Apply = std::function<std::string(const DocProcess& p)>;
    // Values are shown and typed in `units`; `p` and what `apply` gets are SI.
    ProcessDialog(const QString& title, const PointsDocument& doc, const DocProcess& p, Apply apply,
                  QWidget* parent = nullptr, UnitSystem units = UnitSystem::SI);

  private:
    void OkClick();
    void KindChanged();
    ProcessKind Kind() const;

    Apply apply_;
    UnitSystem units_;
    OpenedValue openedFlow_, openedSecondFlow_, openedTarget_, openedAdp_;
    QLabel* targetUnitLabel_ = nullptr;  // inch-pound only
    QComboBox* kindBox_ = nullptr;
    QComboBox* enteringPointBox_ = nullptr;
    QComboBox* secondStreamBox_ = nullptr;
    QLineEdit* flowField_ = nullptr;
    QComboBox* flowUnitBox_ = nullptr;
    QLineEdit* secondFlowField_ = nullptr;
    QComboBox* secondFlowUnitBox_ = nullptr;
    QComboBox* targetPropertyBox_ = nullptr;
    QLineEdit* targetField_ = nullptr;
    QLineEdit* adpField_ = nullptr;
    QLineEdit* bypassField_ = nullptr;
    QComboBox* leavingPointBox_ = nullptr;  // the leaving point of a coil given by its point
    QLineEdit* resultPointField_ = nullptr;
};
