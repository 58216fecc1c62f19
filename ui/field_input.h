#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/calc_outcome.h"

class QKeyEvent;
class QLineEdit;
class QWidget;

// Writes one line (1..3) of a window's message panel.
using MessageLine = std::function<void(int line, const QString& text)>;

// Parses a field text with the strict parser; a text that is no number is reported with
// the conversion error box and gives nothing. The caller handles the empty text first.
std::optional<float> ParseFieldText(QWidget* boxParent, const QString& text);

// What the key filter of a field makes of a key: digits, '.', '-', Backspace, keys that type
// nothing and Ctrl shortcuts pass; Enter moves on; any other printable character is refused,
// whatever the modifiers (Alt, Meta). Menu access keys never get here: they are shortcuts.
enum class FieldKey { Pass, Refuse, Enter };
FieldKey ClassifyFieldKey(const QKeyEvent& event);
// An event of a dialog's number field, for its event filter: true when it is a key press the
// field must not see (a refused key, or Enter when onEnter is given, which it runs).
bool FilterDialogFieldKey(const QEvent& event, const std::function<void()>& onEnter);

// The input convention of every edit field of every window: entry handling on focus-in,
// the key filter, Enter to the next control of the window's order, exit handling on
// focus-out. Exit handling is guarded: a box opened while a field is left neither runs it
// again nor moves the focus back, and focus that comes and goes with the window's
// activation is no entering or leaving.
class InputConvention : public QObject {
  public:
    // message writes the window's panel (may be empty for a window without one); boxes
    // opened by the convention itself have boxParent as their parent.
    InputConvention(MessageLine message, QWidget* boxParent, QObject* parent = nullptr);

    // The third panel line when the key filter refuses a character; empty: refused silently.
    void SetRefusedKeyMessage(const QString& text) { refusedKeyMessage_ = text; }

    // What leaving a control did to its text; a refusal (reported by the handler) keeps the
    // field entered.
    using ExitHandler = std::function<Outcome()>;

    // A control with its own handlers: key filter, enter on focus-in, exit on focus-out.
    // Either handler may be empty.
    void Bind(QWidget* control, std::function<void()> enter, ExitHandler exit);

    // A read-only result field: info-tip colour, key filter, entering clears the panel.
    void BindResultField(QLineEdit* field);

    // Enter order: Enter in order[i] moves the focus to order[i + 1], in the last one to
    // afterLast. Bound controls and buttons react to Enter (a button is pressed first). Tab
    // runs along the same order and then on through tabAfter (controls that Enter never
    // reaches).
    void SetEnterOrder(const std::vector<QWidget*>& order, QWidget* afterLast,
                       const std::vector<QWidget*>& tabAfter = {});

    // Enter in from moves the focus to to instead (a column that wraps round on itself
    // within a longer order); Tab keeps the order.
    void SetEnterStep(QWidget* from, QWidget* to);

    void ShowMessages(const QString& m1, const QString& m2, const QString& m3);
    void ClearMessages();
    QWidget* BoxParent() const { return boxParent_; }

    // True while an exit handler runs (a box it opened may move the focus meanwhile).
    bool InExit() const { return exitDepth_ > 0; }

    // The guard of every control that acts on the state or the view: the focused field of
    // this window is left with its exit handling while keeping the focus. False when its text
    // was refused (a box was shown); the field then shows its hint with its text selected.
    bool CommitEditing();

    // The accessible description of control, set now and asked again by UpdateDescriptions
    // (a range hint follows the state).
    void SetDescription(QWidget* control, std::function<QString()> description);
    void UpdateDescriptions();

    // control is entered (hint shown, text selected) when it next takes the focus, for
    // whatever reason: the window's first field at start, the field after an error box.
    void EnterOnNextFocus(QWidget* control) { enterNext_ = control; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Binding {
        std::function<void()> enter;
        ExitHandler exit;
    };
    bool FilterKey(QWidget* control, const QKeyEvent& key);
    bool PressButton(QObject* button, QEvent* event);
    // False when the exit handler refused the text.
    bool RunExit(const Binding& b);
    void RunEnter(QObject* control, const Binding& b, bool selectText);
    void Forget(QObject* control);

    MessageLine message_;
    QPointer<QWidget> boxParent_;
    QString refusedKeyMessage_;
    QHash<QObject*, Binding> bindings_;
    QHash<QObject*, QPointer<QWidget>> next_;
    QSet<QObject*> buttons_;
    QHash<QObject*, std::function<QString()>> descriptions_;
    QPointer<QWidget> enterNext_;
    int exitDepth_ = 0;
};
