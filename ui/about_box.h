#pragma once

#include <QDialog>

class QPlainTextEdit;

// The About box: program icon, name, version and a few lines about the program's makers.
class AboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent = nullptr);

  private:
    QPlainTextEdit* Memo1 = nullptr;
};
