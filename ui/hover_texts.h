#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

// One-line explanations in a status panel while the pointer moves over a control.
class HoverTexts : public QObject {
  public:
    explicit HoverTexts(QLabel* panel, QObject* parent = nullptr);

    // Moving over w (and over children of w that do not take the move) shows text.
    void Add(QWidget* w, const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* panel_;
    QHash<QObject*, QString> texts_;
};
