#include "ui/field_input.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/property_info.h"
#include "ui/error_reporter.h"
#include "ui/sheet_host.h"

namespace {
QString Printf(std::string_view format, std::initializer_list<double> args) {
    return QString::fromStdString(FormatPrintf(format, args));
}

// Focus that comes and goes with the window's activation (a box, a menu, another program)
// is no entering or leaving of a field.
bool IsWindowFocusChange(const QEvent* event) {
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool IsAcceptedCharacter(QChar c) {
    return c.isDigit() && c.unicode() < 128;
}
}  // namespace

std::array<QString, 3> EntryHint(Property p, const AirState& s) {
    const InputLimits l = ComputeInputLimits(s);
    const QString base = QStringLiteral("Base on current Tdb.");
    switch (p) {
        case Property::Tdb:
            return {"Dry bulb temperature", "Range : -40  <--> 70 degree C", ""};
        case Property::RH:
            return {"Relative Humidity", "Range : 0 % <--> 100 %", ""};
        case Property::Twb:
            return {"Wet bulb temperature",
                    Printf("Range : %2.2f C <--> %2.2f C", {l.TwbLow, s.Tdb}), base};
        case Property::Tdp:
            return {"Dew Point Temperature",
                    Printf("Range : %2.2f C <--> %2.2f C", {l.TdpLow, s.Tdb}), base};
        case Property::AH:
            return {"Absolute Humidity (Humidity Ratio)",
                    Printf("Range : %1d kg/kg <--> %1.4f kg/kg", {0, l.Ws}), base};
        case Property::H:
            return {"Enthalpy", Printf("Range : %1.3f  <--> %1.3f kJ/kg", {l.HLow, l.HHigh}), base};
        case Property::SV:
            return {"Specific volume",
                    Printf("Range : %1.4f <--> %1.4f m3/kg", {l.SVLow, l.SVHigh}), base};
        case Property::Hfg:
            return {"Heat of vaporization", "No input allowed.", ""};
        case Property::DOS:
            return {"Degree of Saturation", "Range : 0 % <--> 100 %", ""};
        case Property::Pws:
            return {"Saturation Vapor Pressure", "No input allowed.", ""};
        case Property::Pw:
            return {"Pressure of water vapor", Printf("Range : %1d kPa <--> %1.4f kPa", {0, s.Pws}),
                    base};
    }
    return {};
}

void WriteStateFields(const std::array<QLineEdit*, kPropertyCount>& fields, const AirState& s) {
    for (int i = 0; i < kPropertyCount; ++i) {
        if (fields[i] == nullptr) continue;
        const auto p = static_cast<Property>(i);
        fields[i]->setText(
            QString::fromStdString(FormatFloat(InfoOf(p).pattern, ShownValue(s, p))));
    }
}

std::optional<float> ParseFieldText(QWidget* boxParent, const QString& text) {
    const std::string utf8 = text.toStdString();
    const std::optional<float> v = ParseFloat(utf8);
    if (!v) ShowConversionError(boxParent, QString::fromStdString(FloatConversionError(utf8)));
    return v;
}

InputConvention::InputConvention(SheetHost& host, QObject* parent) : QObject(parent), host_(host) {}

void InputConvention::Bind(QLineEdit* field, Binding b) {
    bindings_.insert(field, std::move(b));
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, [this](QObject* o) {
        bindings_.remove(o);
        next_.remove(o);
    });
}

void InputConvention::BindStateField(QLineEdit* field, Property p) {
    Binding b;
    b.enter = [this, p] { ShowHint(p); };
    if (InfoOf(p).input) {
        b.exit = [this, field, p] { LeaveStateField(field, p); };
    } else {
        field->setReadOnly(true);
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
        field->setPalette(pal);
    }
    Bind(field, std::move(b));
}

void InputConvention::BindResultField(QLineEdit* field) {
    field->setReadOnly(true);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    field->setPalette(pal);
    Bind(field, Binding{[this] { ClearMessages(); }, {}});
}

void InputConvention::BindCustomField(QLineEdit* field, std::function<void()> enter,
                                      std::function<void()> exit) {
    Bind(field, Binding{std::move(enter), std::move(exit)});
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

void InputConvention::ShowHint(Property p) {
    const auto hint = EntryHint(p, host_.State());
    host_.SetMessages(hint[0], hint[1], hint[2]);
}

void InputConvention::ClearMessages() {
    host_.SetMessages({}, {}, {});
}

void InputConvention::LeaveStateField(QLineEdit* field, Property p) {
    const QString text = field->text();
    if (text.isEmpty()) {
        host_.Refresh();
        return;
    }
    const std::optional<float> v = ParseFieldText(host_.BoxParent(), text);
    if (!v) return;

    // The operation on a copy is the range test (upper limit first); the copy is kept only
    // when the field differs from what the state shows.
    AirState trial = host_.State();
    const SetResult r = SetProperty(trial, p, *v);
    if (r != SetResult::Accepted) {
        ShowErrorBox(host_.BoxParent(), QString::fromUtf8(SetResultMessage(p, r)));
        host_.Refresh();
        return;
    }
    const PropertyInfo& info = InfoOf(p);
    const QString shown =
        QString::fromStdString(FormatFloat(info.testPattern, ShownValue(host_.State(), p)));
    if (shown != text) host_.State() = trial;
    host_.Refresh();
}

void InputConvention::RunExit(const Binding& b) {
    if (!b.exit) return;
    ++exitDepth_;
    // A copy: the handler may rebind fields.
    const std::function<void()> exit = b.exit;
    exit();
    --exitDepth_;
}

bool InputConvention::FilterKey(QLineEdit* field, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const auto it = next_.constFind(field);
        if (it != next_.constEnd() && *it) (*it)->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Shortcuts (copy, paste, undo), Tab and keys without a character keep their meaning;
    // pasted text meets the strict parser when the field is left.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab ||
        key->key() == Qt::Key_Backtab)
        return false;
    const QString text = key->text();
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        // Keys such as Delete and Escape carry a control character: they are no input.
        if (!c.isPrint()) return false;
        if (!IsAcceptedCharacter(c) && c != u'.' && c != u'-') {
            host_.SetMessage(3, QStringLiteral("Please input a value."));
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
            return FilterKey(static_cast<QLineEdit*>(watched), event);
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
