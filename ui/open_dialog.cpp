/*
 * Asks for a file to open through the installed hook when there is one, and otherwise through the
 * platform file dialog.
 */
#include "ui/open_dialog.h"

#include <QFileDialog>

namespace {
OpenDialogHook& Hook() {
    static OpenDialogHook hook;
    return hook;
}
}  // namespace

QString AskOpenFile(QWidget* parent, const OpenRequest& request) {
    if (Hook()) return Hook()(request);
    return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filters);
}

void SetOpenDialogHook(OpenDialogHook hook) {
    Hook() = std::move(hook);
}
