#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file dialog that asks for a file to open goes through here, so tests can answer it.
struct OpenRequest {
    QString caption;
    QString folder;   // where the dialog opens
    QString filters;  // "Points documents (*.json);;All files (*)"
};
using OpenDialogHook = std::function<QString(const OpenRequest&)>;

// The chosen file, or an empty text when cancelled.
QString AskOpenFile(QWidget* parent, const OpenRequest& request);

// Installs an answerer (tests); an empty function restores the real dialog.
void SetOpenDialogHook(OpenDialogHook hook);
