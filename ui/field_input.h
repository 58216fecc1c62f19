#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/air_state.h"

class QLineEdit;
class QWidget;
class SheetHost;

// The three message lines a field shows when it is entered:
// the hint of property p at state s, with the ranges of ComputeInputLimits.
std::array<QString, 3> EntryHint(Property p, const AirState& s);

// Writes the eleven values of s into a column of fields (Tdb .. Pw, top to bottom) through
// the display patterns; a null entry is skipped.
void WriteStateFields(const std::array<QLineEdit*, kPropertyCount>& fields, const AirState& s);

// Parses a field text with the strict parser; a text that is no number is reported with
// the conversion error box and gives nothing. The caller handles the empty text first.
std::optional<float> ParseFieldText(QWidget* boxParent, const QString& text);

// The input convention of every edit field of the main window, one implementation for all
// sheets: entry hint on focus-in, key filter (digits, '.', '-', Backspace pass; Enter moves
// to the next control of the sheet's order), exit handling on focus-out. Exit handling is
// guarded: a box opened while a field is left neither runs it again nor moves the focus back.
class InputConvention : public QObject {
  public:
    explicit InputConvention(SheetHost& host, QObject* parent = nullptr);

    // A field of the current state. Input properties: hint, key filter, and on leaving the
    // six steps (empty -> Refresh; no number -> conversion box only; out of range -> "Error"
    // box then Refresh; unchanged as shown -> Refresh; else SetProperty then Refresh).
    // Hfg and Pws: read-only on the info-tip colour, hint and key filter only.
    void BindStateField(QLineEdit* field, Property p);

    // A read-only result field: info-tip colour, key filter, entering clears the panel.
    void BindResultField(QLineEdit* field);

    // A field with its own handlers (Edit_ptdb2, Edit_peff, Edit_vtdb2): key filter, enter
    // on focus-in, exit on focus-out under the same re-entry guard. Either may be empty.
    void BindCustomField(QLineEdit* field, std::function<void()> enter, std::function<void()> exit);

    // Enter order of a sheet: Enter in order[i] moves the focus to order[i + 1], in the
    // last one to afterLast. Only bound fields react to Enter. Tab runs along the same
    // order and then on through tabAfter (controls that Enter never reaches).
    void SetEnterOrder(const std::vector<QWidget*>& order, QWidget* afterLast,
                       const std::vector<QWidget*>& tabAfter = {});

    // Enter in from moves the focus to to instead (a column that wraps round on itself
    // within a longer order); Tab keeps the order.
    void SetEnterStep(QWidget* from, QWidget* to);

    // The shared entry handlers, usable directly: the hint of p, or an empty panel.
    void ShowHint(Property p);
    void ClearMessages();

    // The exit handling of a state field, as focus-out runs it (for tests and callers that
    // commit a field without moving the focus).
    void LeaveStateField(QLineEdit* field, Property p);

    // True while an exit handler runs (a box it opened may move the focus meanwhile).
    bool InExit() const { return exitDepth_ > 0; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Binding {
        std::function<void()> enter;
        std::function<void()> exit;
    };
    void Bind(QLineEdit* field, Binding b);
    bool FilterKey(QLineEdit* field, QEvent* event);
    void RunExit(const Binding& b);

    SheetHost& host_;
    QHash<QObject*, Binding> bindings_;
    QHash<QObject*, QPointer<QWidget>> next_;
    int exitDepth_ = 0;
};
