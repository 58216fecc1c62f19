#include "ui/state_fields.h"

#include <QLineEdit>
#include <QPalette>
#include <QStringList>

#include "core/number_format.h"
#include "core/property_info.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"
#include "ui/sheet_host.h"

namespace {
QString Printf(std::string_view format, std::initializer_list<double> args) {
    return QString::fromStdString(FormatPrintf(format, args));
}
}  // namespace

std::array<QString, 3> EntryHint(Property p, const AirState& s) {
    const std::optional<PropertyLimits> l = LimitsOf(s, p);
    const QString base = QStringLiteral("Base on current Tdb.");
    switch (p) {
        case Property::Tdb:
            return {"Dry bulb temperature", "Range : -40  <--> 70 degree C", ""};
        case Property::RH:
            return {"Relative Humidity", "Range : 0 % <--> 100 %", ""};
        case Property::Twb:
            return {"Wet bulb temperature",
                    Printf("Range : %2.2f C <--> %2.2f C", {l->low, l->high}), base};
        case Property::Tdp:
            return {"Dew Point Temperature",
                    Printf("Range : %2.2f C <--> %2.2f C", {l->low, l->high}), base};
        case Property::AH:
            return {"Absolute Humidity (Humidity Ratio)",
                    Printf("Range : %1d kg/kg <--> %1.4f kg/kg", {0, l->high}), base};
        case Property::H:
            return {"Enthalpy", Printf("Range : %1.3f  <--> %1.3f kJ/kg", {l->low, l->high}), base};
        case Property::SV:
            return {"Specific volume", Printf("Range : %1.4f <--> %1.4f m3/kg", {l->low, l->high}),
                    base};
        case Property::Hfg:
            return {"Heat of vaporization", "No input allowed.", ""};
        case Property::DOS:
            return {"Degree of Saturation", "Range : 0 % <--> 100 %", ""};
        case Property::Pws:
            return {"Saturation Vapor Pressure", "No input allowed.", ""};
        case Property::Pw:
            return {"Pressure of water vapor",
                    Printf("Range : %1d kPa <--> %1.4f kPa", {0, l->high}), base};
    }
    return {};
}

QString HintDescription(const std::array<QString, 3>& hint, const QString& unit) {
    QStringList parts;
    for (const QString& line : {hint[1], hint[2]}) {
        if (!line.isEmpty()) parts << line;
    }
    if (!unit.isEmpty()) parts << QStringLiteral("Unit: ") + unit;
    return parts.join(u' ');
}

void WriteStateFields(const std::array<QLineEdit*, kPropertyCount>& fields, const AirState& s) {
    for (int i = 0; i < kPropertyCount; ++i) {
        if (fields[i] == nullptr) continue;
        const auto p = static_cast<Property>(i);
        fields[i]->setText(
            QString::fromStdString(FormatFloat(InfoOf(p).pattern, ShownValue(s, p))));
    }
}

void BindStateField(SheetHost& host, QLineEdit* field, Property p) {
    InputConvention::ExitHandler exit;
    if (InfoOf(p).input) {
        exit = [&host, field, p] { return LeaveStateField(host, field, p); };
    } else {
        field->setReadOnly(true);
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
        field->setPalette(pal);
    }
    host.Input().Bind(
        field, [&host, p] { ShowStateHint(host, p); }, std::move(exit));
    host.Input().SetDescription(field, [&host, p] {
        return HintDescription(EntryHint(p, host.State()), QString::fromUtf8(InfoOf(p).unit));
    });
}

void ShowStateHint(SheetHost& host, Property p) {
    const auto hint = EntryHint(p, host.State());
    host.SetMessages(hint[0], hint[1], hint[2]);
}

Outcome LeaveStateField(SheetHost& host, QLineEdit* field, Property p) {
    const QString text = field->text();
    if (text.isEmpty()) {
        host.Refresh();
        return Outcome::Nothing;
    }
    const std::optional<float> v = ParseFieldText(host.BoxParent(), text);
    if (!v) return Outcome::NotANumber;

    // The operation on a copy is the range test (upper limit first); the copy is kept only
    // when the field differs from what the state shows.
    AirState trial = host.State();
    const Verdict verdict = LimitVerdict(InfoOf(p).limitName, SetProperty(trial, p, *v));
    if (!ReportOutcome(host.BoxParent(), verdict)) {
        host.Refresh();
        return verdict.outcome;
    }
    const PropertyInfo& info = InfoOf(p);
    const QString shown =
        QString::fromStdString(FormatFloat(info.testPattern, ShownValue(host.State(), p)));
    if (shown != text) host.State() = trial;
    host.Refresh();
    return Outcome::Accepted;
}
