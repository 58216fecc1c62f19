/*
 * Wraps the save, print and open dialogs behind replaceable static hooks. When a hook is set it
 * answers in place of the user; otherwise the real Qt dialog runs. Each setter replaces its hook,
 * and an empty function brings back the dialog.
 */
#include "ui/file_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
SaveDialogHook& Hook() {
    static SaveDialogHook hook;
    return hook;
}
PrintDialogHook& PrintHook() {
    static PrintDialogHook hook;
    return hook;
}
}  // namespace

SaveAnswer AskSaveFile(QWidget* parent, const SaveRequest& request) {
    if (Hook()) return Hook()(request);
    SaveAnswer answer;
    // The requested filter is put here first, so getSaveFileName preselects it and then writes the
    // user's final choice back into the same field.
    answer.filter = request.filter;
    answer.path = QFileDialog::getSaveFileName(parent, request.caption, request.folder,
                                               request.filters, &answer.filter);
    return answer;
}

void SetSaveDialogHook(SaveDialogHook hook) {
    Hook() = std::move(hook);
}

bool AskPrint(QWidget* parent, QPrinter& printer) {
    if (PrintHook()) return PrintHook()(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Chart"));
    // Any result other than Accepted, such as Cancel, means no printing.
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogHook(PrintDialogHook hook) {
    PrintHook() = std::move(hook);
}

namespace {
OpenDialogHook& OpenHook() {
    static OpenDialogHook hook;
    return hook;
}
}  // namespace

QString AskOpenFile(QWidget* parent, const OpenRequest& request) {
    if (OpenHook()) return OpenHook()(request);
    return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filters);
}

void SetOpenDialogHook(OpenDialogHook hook) {
    OpenHook() = std::move(hook);
}
