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

  private:
    void OkClick();

    Apply apply_;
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
    ProcessDialog(const QString& title, const PointsDocument& doc, const DocProcess& p, Apply apply,
                  QWidget* parent = nullptr);

  private:
    void OkClick();
    void KindChanged();
    ProcessKind Kind() const;

    Apply apply_;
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
