#include "ui/file_dialogs.h"

#include <QFileDialog>

namespace {
SaveDialogHook& Hook() {
    static SaveDialogHook hook;
    return hook;
}
}  // namespace

SaveAnswer AskSaveFile(QWidget* parent, const SaveRequest& request) {
    if (Hook()) return Hook()(request);
    SaveAnswer answer;
    answer.filter = request.filter;
    answer.path = QFileDialog::getSaveFileName(parent, request.caption, request.folder,
                                               request.filters, &answer.filter);
    return answer;
}

void SetSaveDialogHook(SaveDialogHook hook) {
    Hook() = std::move(hook);
}
