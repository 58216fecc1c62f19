#pragma once

#include <QObject>

class QWidget;

// Lets the window's own Ctrl+C (a "Copy" action) through while the focus is in a text field
// that has nothing selected; with a selection the field copies its text as usual.
class CopyGate : public QObject {
  public:
    explicit CopyGate(QWidget& window);
    ~CopyGate() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
};
