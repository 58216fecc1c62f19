#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file dialogs of the File menu and the tables window go through here, so tests can
// answer them instead of a user.
struct SaveRequest {
    QString caption;
    QString folder;   // where the dialog opens
    QString filters;  // "PNG image (*.png);;SVG drawing (*.svg)"
    QString filter;   // the filter selected at opening
};
struct SaveAnswer {
    QString path;    // empty: cancelled
    QString filter;  // the filter the user left selected
};
using SaveDialogHook = std::function<SaveAnswer(const SaveRequest&)>;

// Asks for a file name to save to.
SaveAnswer AskSaveFile(QWidget* parent, const SaveRequest& request);

// Installs an answerer (tests); an empty function restores the real dialog.
void SetSaveDialogHook(SaveDialogHook hook);

class QPrinter;

// The print dialog: true when the user chose to print on printer. Tests answer it through
// the hook (for instance with a PDF file as the printer's output).
using PrintDialogHook = std::function<bool(QPrinter& printer)>;
bool AskPrint(QWidget* parent, QPrinter& printer);
void SetPrintDialogHook(PrintDialogHook hook);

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
