#include "ui/field_input.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include "core/number_parse.h"
#include "ui/error_reporter.h"

namespace {
// Focus that comes and goes with the window's activation (a box, a menu, another program)
// is no entering or leaving of a field.
bool IsWindowFocusChange(const QEvent* event) {
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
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
    // Shortcuts (copy, paste, undo), Tab and keys without a character keep their meaning;
    // pasted text meets the strict parser when the field is left.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return FieldKey::Pass;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return FieldKey::Pass;
    for (QChar c : key.text()) {
        // Keys such as Delete and Escape carry a control character: they are no input.
        if (!c.isPrint()) return FieldKey::Pass;
        if (!IsNumberCharacter(c)) return FieldKey::Refuse;
    }
    return FieldKey::Pass;
}

InputConvention::InputConvention(MessageLine message, QWidget* boxParent, QObject* parent)
    : QObject(parent), message_(std::move(message)), boxParent_(boxParent) {}

void InputConvention::Bind(QWidget* control, std::function<void()> enter,
                           std::function<void()> exit) {
    bindings_.insert(control, Binding{std::move(enter), std::move(exit)});
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* o) {
        bindings_.remove(o);
        next_.remove(o);
    });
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

void InputConvention::RunExit(const Binding& b) {
    if (!b.exit) return;
    ++exitDepth_;
    // A copy: the handler may rebind fields.
    const std::function<void()> exit = b.exit;
    exit();
    --exitDepth_;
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
    if (it == bindings_.constEnd()) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            return FilterKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent&>(*event));
        case QEvent::FocusIn:
            if (!InExit() && !IsWindowFocusChange(event) && it->enter) {
                const std::function<void()> enter = it->enter;
                enter();
            }
            return false;
        case QEvent::FocusOut:
            if (!InExit() && !IsWindowFocusChange(event)) RunExit(*it);
            return false;
        default:
            return false;
    }
}
