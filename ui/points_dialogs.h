#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

#include "core/points_document.h"

class QComboBox;
class QLineEdit;

// Name and the two defining properties of a point. "OK" parses the fields with the strict
// parser and hands them to `apply`; a refusal shows its message and the dialog stays open.
class PointDialog : public QDialog {
  public:
    using Apply = std::function<std::string(const std::string& name, const PointInput& in)>;
    // A point that a process computes (`computedBy` names it) shows its values read-only with
    // a note that names the process: only its name can change here.
    PointDialog(const QString& title, const QString& name, const PointInput& in, Apply apply,
                QWidget* parent = nullptr, const QString& computedBy = {});
    void OkClick();

  private:
    Apply apply_;
    QLineEdit* Edit_pointName = nullptr;
    QComboBox* Combo_first = nullptr;
    QComboBox* Combo_second = nullptr;
    QLineEdit* Edit_first = nullptr;
    QLineEdit* Edit_second = nullptr;
};

// A process: kind, entering point(s), flow(s), what it aims at and the leaving point. Only
// the fields the kind uses are enabled.
class ProcessDialog : public QDialog {
  public:
    using Apply = std::function<std::string(const DocProcess& p)>;
    ProcessDialog(const QString& title, const PointsDocument& doc, const DocProcess& p, Apply apply,
                  QWidget* parent = nullptr);
    void OkClick();

  private:
    void KindChanged();
    ProcessKind Kind() const;

    Apply apply_;
    QComboBox* Combo_kind = nullptr;
    QComboBox* Combo_from = nullptr;
    QComboBox* Combo_second = nullptr;
    QLineEdit* Edit_flow = nullptr;
    QComboBox* Combo_flowUnit = nullptr;
    QLineEdit* Edit_secondFlow = nullptr;
    QComboBox* Combo_secondFlowUnit = nullptr;
    QComboBox* Combo_target = nullptr;
    QLineEdit* Edit_target = nullptr;
    QLineEdit* Edit_adp = nullptr;
    QLineEdit* Edit_bypass = nullptr;
    QComboBox* Combo_to = nullptr;  // the leaving point of a coil given by its point
    QLineEdit* Edit_result = nullptr;
};
