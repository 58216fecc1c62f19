#include "ui/error_reporter.h"

#include <QMessageBox>

namespace {
BoxRecorder& Recorder() {
    static BoxRecorder recorder;
    return recorder;
}

void Show(QWidget* parent, const QString& caption, const QString& text) {
    if (Recorder()) {
        Recorder()(caption, text);
        return;
    }
    QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
}
}  // namespace

void ShowErrorBox(QWidget* parent, const QString& text) { Show(parent, QStringLiteral("Error"), text); }

void ShowConversionError(QWidget* parent, const QString& text) {
    Show(parent, QStringLiteral("Error"), text);
}

void SetBoxRecorder(BoxRecorder recorder) { Recorder() = std::move(recorder); }
