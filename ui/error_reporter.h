#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "core/calc_outcome.h"

class QWidget;

// Every message box of the program goes through here, so tests can record boxes
// instead of showing them.
using BoxRecorder = std::function<void(const QString& caption, const QString& text)>;

// The modal box captioned "Error" with the error icon and an OK button.
void ShowErrorBox(QWidget* parent, const QString& text);

// The box for a text that is not a number (same look, text from the parser).
void ShowConversionError(QWidget* parent, const QString& text);

// Reports what an operation refused: the conversion box for a text that is no number, the
// "Error" box for any other refusal, nothing for Nothing. True when the outcome is Accepted.
bool ReportOutcome(QWidget* parent, Outcome outcome, std::string_view message);
bool ReportOutcome(QWidget* parent, const Verdict& verdict);

// Installs a recorder (tests); an empty function restores real boxes.
void SetBoxRecorder(BoxRecorder recorder);

// "Save changes to NAME?" with Save, Discard and Cancel, before work with unsaved changes is
// replaced or the program ends.
enum class SaveChoice { Save, Discard, Cancel };
SaveChoice AskSaveChanges(QWidget* parent, const QString& name);

// Installs an answerer (tests): it hears the caption and text and gives the choice; an empty
// function restores the real box.
using SaveChangesHook = std::function<SaveChoice(const QString& caption, const QString& text)>;
void SetSaveChangesHook(SaveChangesHook hook);

// A box that tells what an operation did ("Readings imported" and the like), with the
// information icon and an OK button; recorded like the others.
void ShowInformationBox(QWidget* parent, const QString& caption, const QString& text);

// A question with Yes and No (Yes the default); true for Yes. Tests answer through
// SetQuestionAnswerer; an empty function restores real boxes.
using QuestionAnswerer = std::function<bool(const QString& caption, const QString& text)>;
bool AskQuestion(QWidget* parent, const QString& caption, const QString& text);
void SetQuestionAnswerer(QuestionAnswerer answerer);
