#include "ui/field_input.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

#include "core/number_parse.h"
#include "ui/error_reporter.h"

namespace {
// Focus that comes and goes with the window's activation (a box, a menu, another program)
// or with the menu bar opened from the keyboard is no entering or leaving of a field: the
// menu's entries commit the field themselves.
bool IsWindowFocusChange(const QEvent* event) {
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

// A key bound to an enabled action of the window (a menu entry) belongs to the window, not to
// the platform's editing keys of a field (Ctrl+E "end of line" on X11). The field keeps its
// clipboard, undo and select-all keys.
bool IsWindowShortcut(const QWidget& field, const QKeyEvent& key) {
    for (auto k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                   QKeySequence::Redo, QKeySequence::SelectAll}) {
        if (key.matches(k)) return false;
    }
    const QKeySequence pressed(key.keyCombination());
    const QWidget* window = field.window();
    QList<QAction*> actions = window->actions();
    actions += window->findChildren<QAction*>();
    for (const QAction* a : actions) {
        if (a->isEnabled() && a->shortcutContext() != Qt::WidgetShortcut &&
            a->shortcuts().contains(pressed))
            return true;
    }
    return false;
}

bool IsNumberCharacter(QChar c) {
    return (c.isDigit() && c.unicode() < 128) || c == u'.' || c == u'-';
}
}  // namespace

std::optional<float> ParseFieldText(QWidget* boxParent, const QString& text) {
    const std::string utf8 = text.toStdString();
    const std::optional<float> v = ParseFloat(utf8);
    if (!v) ShowConversionError(boxParent, QString::fromStdString(FloatConversionError(utf8)));
    return v;
}

FieldKey ClassifyFieldKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return FieldKey::Enter;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return FieldKey::Pass;
    // Ctrl shortcuts (copy, paste, undo, quit) type nothing; pasted text meets the strict
    // parser when the field is left. Ctrl with Alt is AltGr on some platforms: it types.
    const Qt::KeyboardModifiers mods = key.modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) return FieldKey::Pass;
    for (QChar c : key.text()) {
        // Keys such as Delete and Escape carry a control character: they are no input.
        if (!c.isPrint()) return FieldKey::Pass;
        if (!IsNumberCharacter(c)) return FieldKey::Refuse;
    }
    return FieldKey::Pass;
}

InputConvention::InputConvention(MessageLine message, QWidget* boxParent, QObject* parent)
    : QObject(parent), message_(std::move(message)), boxParent_(boxParent) {
    // Focus that settles elsewhere cancels an entry still expected.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && now != enterNext_ && !InExit()) enterNext_ = nullptr;
    });
}

void InputConvention::Forget(QObject* control) {
    bindings_.remove(control);
    next_.remove(control);
    buttons_.remove(control);
    descriptions_.remove(control);
}

void InputConvention::Bind(QWidget* control, std::function<void()> enter, ExitHandler exit) {
    bindings_.insert(control, Binding{std::move(enter), std::move(exit)});
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* o) { Forget(o); });
}

void InputConvention::BindResultField(QLineEdit* field) {
    field->setReadOnly(true);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    field->setPalette(pal);
    Bind(field, [this] { ClearMessages(); }, {});
}

void InputConvention::SetEnterOrder(const std::vector<QWidget*>& order, QWidget* afterLast,
                                    const std::vector<QWidget*>& tabAfter) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        QWidget* to = i + 1 < order.size() ? order[i + 1] : afterLast;
        next_.insert(order[i], to);
        if (qobject_cast<QAbstractButton*>(order[i]) && !buttons_.contains(order[i])) {
            buttons_.insert(order[i]);
            order[i]->installEventFilter(this);
            connect(order[i], &QObject::destroyed, this, [this](QObject* o) { Forget(o); });
        }
    }
    std::vector<QWidget*> chain = order;
    chain.insert(chain.end(), tabAfter.begin(), tabAfter.end());
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void InputConvention::SetEnterStep(QWidget* from, QWidget* to) {
    next_.insert(from, to);
}

void InputConvention::ShowMessages(const QString& m1, const QString& m2, const QString& m3) {
    if (!message_) return;
    message_(1, m1);
    message_(2, m2);
    message_(3, m3);
}

void InputConvention::ClearMessages() {
    ShowMessages({}, {}, {});
}

bool InputConvention::RunExit(const Binding& b) {
    if (!b.exit) return true;
    ++exitDepth_;
    // A copy: the handler may rebind fields.
    const ExitHandler exit = b.exit;
    const Outcome outcome = exit();
    --exitDepth_;
    // A refusal was reported by a box; empty input or nothing to change is no refusal.
    return outcome == Outcome::Accepted || outcome == Outcome::Nothing;
}

void InputConvention::RunEnter(QObject* control, const Binding& b, bool selectText) {
    if (b.enter) {
        const std::function<void()> enter = b.enter;
        enter();
    }
    // After the press or the activation that brought the focus has placed the cursor, so
    // the next keys replace the text instead of adding to it.
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && selectText)
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
}

bool InputConvention::CommitEditing() {
    QWidget* field = QApplication::focusWidget();
    const auto it = bindings_.constFind(field);
    if (field == nullptr || it == bindings_.constEnd() || InExit()) return true;
    if (RunExit(*it)) return true;
    // The box may have taken the window's activation: the field is entered when it is back.
    if (QApplication::focusWidget() == field) {
        const auto again = bindings_.constFind(field);
        if (again != bindings_.constEnd()) RunEnter(field, *again, true);
    } else {
        enterNext_ = field;
    }
    return false;
}

void InputConvention::SetDescription(QWidget* control, std::function<QString()> description) {
    if (!bindings_.contains(control) && !buttons_.contains(control))
        connect(control, &QObject::destroyed, this, [this](QObject* o) { Forget(o); });
    control->setAccessibleDescription(description());
    descriptions_.insert(control, std::move(description));
}

void InputConvention::UpdateDescriptions() {
    for (auto it = descriptions_.cbegin(); it != descriptions_.cend(); ++it)
        static_cast<QWidget*>(it.key())->setAccessibleDescription(it.value()());
}

bool InputConvention::PressButton(QObject* button, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    const QPointer<QWidget> next = next_.value(button);
    static_cast<QAbstractButton*>(button)->click();
    if (next) next->setFocus(Qt::TabFocusReason);
    return true;
}

bool FilterDialogFieldKey(const QEvent& event, const std::function<void()>& onEnter) {
    if (event.type() != QEvent::KeyPress) return false;
    switch (ClassifyFieldKey(static_cast<const QKeyEvent&>(event))) {
        case FieldKey::Pass:
            return false;
        case FieldKey::Refuse:
            return true;
        case FieldKey::Enter:
            if (!onEnter) return false;
            onEnter();
            return true;
    }
    return false;
}

bool InputConvention::FilterKey(QWidget* control, const QKeyEvent& key) {
    switch (ClassifyFieldKey(key)) {
        case FieldKey::Pass:
            return false;
        case FieldKey::Refuse:
            if (message_ && !refusedKeyMessage_.isEmpty()) message_(3, refusedKeyMessage_);
            return true;
        case FieldKey::Enter: {
            const auto it = next_.constFind(control);
            if (it != next_.constEnd() && *it) (*it)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool InputConvention::eventFilter(QObject* watched, QEvent* event) {
    const auto it = bindings_.constFind(watched);
    if (it == bindings_.constEnd())
        return buttons_.contains(watched) && PressButton(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            return FilterKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent&>(*event));
        case QEvent::ShortcutOverride:
            if (!IsWindowShortcut(*static_cast<QWidget*>(watched),
                                  static_cast<const QKeyEvent&>(*event)))
                return false;
            // not taken by the field: the shortcut goes to the window's action
            event->ignore();
            return true;
        case QEvent::FocusIn: {
            if (InExit()) return false;
            const bool expected = enterNext_ == watched;
            if (expected) enterNext_ = nullptr;
            if (expected || !IsWindowFocusChange(event)) RunEnter(watched, *it, expected);
            return false;
        }
        case QEvent::FocusOut:
            if (!InExit() && !IsWindowFocusChange(event)) {
                // The focus is already on its way to its next control.
                const QPointer<QWidget> next = QApplication::focusWidget();
                if (!RunExit(*it)) enterNext_ = next;
            }
            return false;
        default:
            return false;
    }
}
