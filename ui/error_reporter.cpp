/*
 * Routes every message box and question through function-local hooks, so tests can record or
 * answer them instead of real boxes. Each hook is a static std::function that stays empty until
 * its setter installs one, and while it is empty the matching QMessageBox is shown. Error and
 * information boxes share the recorder, while save-changes and yes-no questions each have their
 * own answerer.
 */
#include "ui/error_reporter.h"

#include <QMessageBox>

namespace {
// A function-local static is built on first use, so the hook exists before any setter or box call,
// whatever the order of static initialisation.
BoxRecorder& Recorder() {
    static BoxRecorder recorder;
    return recorder;
}

QuestionAnswerer& Answerer() {
    static QuestionAnswerer answerer;
    return answerer;
}

void Show(QWidget* parent, const QString& caption, const QString& text) {
    if (Recorder()) {
        Recorder()(caption, text);
        return;
    }
    QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
}
}  // namespace

void ShowErrorBox(QWidget* parent, const QString& text) {
    Show(parent, QStringLiteral("Error"), text);
}

void ShowConversionError(QWidget* parent, const QString& text) {
    Show(parent, QStringLiteral("Error"), text);
}

bool ReportOutcome(QWidget* parent, Outcome outcome, std::string_view message) {
    // The view need not end in a NUL, so its size is passed explicitly.
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    // Example: TooLow with the text "Below range" shows the Error box and returns false; Nothing
    // shows no box and returns false.
    switch (outcome) {
        case Outcome::Accepted:
            return true;
        case Outcome::Nothing:
            return false;
        case Outcome::NotANumber:
            ShowConversionError(parent, text);
            return false;
        case Outcome::TooHigh:
        case Outcome::TooLow:
        case Outcome::Rejected:
            ShowErrorBox(parent, text);
            return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

bool ReportOutcome(QWidget* parent, const Verdict& verdict) {
    return ReportOutcome(parent, verdict.outcome, verdict.message);
}

void SetBoxRecorder(BoxRecorder recorder) {
    Recorder() = std::move(recorder);
}

namespace {
SaveChangesHook& SaveHook() {
    static SaveChangesHook hook;
    return hook;
}
}  // namespace

SaveChoice AskSaveChanges(QWidget* parent, const QString& name) {
    const QString caption = QStringLiteral("Save Changes");
    const QString text = QStringLiteral("Save changes to %1?").arg(name);
    if (SaveHook()) return SaveHook()(caption, text);
    const QMessageBox::StandardButton b = QMessageBox::question(
        parent, caption, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        QMessageBox::Save);
    if (b == QMessageBox::Save) return SaveChoice::Save;
    if (b == QMessageBox::Discard) return SaveChoice::Discard;
    // Cancel, Escape and closing the box all come back as Cancel.
    return SaveChoice::Cancel;
}

void SetSaveChangesHook(SaveChangesHook hook) {
    SaveHook() = std::move(hook);
}

void ShowInformationBox(QWidget* parent, const QString& caption, const QString& text) {
    if (Recorder()) {
        Recorder()(caption, text);
        return;
    }
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

bool AskQuestion(QWidget* parent, const QString& caption, const QString& text) {
    if (Answerer()) return Answerer()(caption, text);
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void SetQuestionAnswerer(QuestionAnswerer answerer) {
    Answerer() = std::move(answerer);
}
