/*
 * Builds the hint lines, accessible descriptions and value texts of the current-state fields, and
 * runs the check a field goes through when it is left. SiEntryHint writes the hints in SI, and for
 * inch-pound units EntryHint replaces the range line of input properties. BindStateField hooks
 * ShowStateHint to entry and LeaveStateField to exit. LeaveStateField tests a value on a copy of
 * the host's state and ends every path except a failed number conversion with host.Refresh().
 */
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

std::array<QString, 3> SiEntryHint(Property p, const AirState& s) {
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

// The decimals of a display pattern ("###0.##": 2).
int DecimalsOf(std::string_view pattern) {
    const std::size_t point = pattern.find('.');
    // Counts the characters after the point: "###0.##" has 7 characters with the point at 4, so 7
    // - 4 - 1 = 2.
    return point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

// "Range : low U <--> high U" of p in inch-pound units, the numbers with the decimals its
// fields show (a lower limit of nothing as a bare 0, as in SI).
QString IpRange(Property p, const std::optional<PropertyLimits>& l) {
    const Quantity q = QuantityOf(p);
    const std::string unit(ShortUnitText(q, UnitSystem::IP));
    const std::string number =
        "%1." + std::to_string(DecimalsOf(PropertyPattern(p, UnitSystem::IP))) + "f";
    const bool fromZero = p == Property::AH || p == Property::Pw;
    const std::string low =
        fromZero ? std::string("0") : FormatPrintf(number, {ToShown(q, UnitSystem::IP, l->low)});
    return QString::fromStdString("Range : " + low + " " + unit + " <--> " +
                                  FormatPrintf(number, {ToShown(q, UnitSystem::IP, l->high)}) +
                                  " " + unit);
}
}  // namespace

std::array<QString, 3> EntryHint(Property p, const AirState& s, UnitSystem u) {
    std::array<QString, 3> hint = SiEntryHint(p, s);
    if (u == UnitSystem::SI || !InfoOf(p).input) return hint;
    if (p == Property::Tdb) {
        // The fixed SI span of -40 to 70 is converted through ToShown and printed with no
        // decimals.
        hint[1] = QString::fromStdString(
            FormatPrintf("Range : %1.0f  <--> %1.0f ", {ToShown(Quantity::Temperature, u, -40.0),
                                                        ToShown(Quantity::Temperature, u, 70.0)}) +
            std::string(UnitText(Quantity::Temperature, u)));
    } else if (p != Property::RH && p != Property::DOS) {
        hint[1] = IpRange(p, LimitsOf(s, p));
    }
    return hint;
}

QString HintDescription(const std::array<QString, 3>& hint, const QString& unit) {
    QStringList parts;
    // hint[0], the property's name, is left out; empty lines are dropped so the joined text has no
    // doubled spaces.
    for (const QString& line : {hint[1], hint[2]}) {
        if (!line.isEmpty()) parts << line;
    }
    if (!unit.isEmpty()) parts << QStringLiteral("Unit: ") + unit;
    return parts.join(u' ');
}

void WriteStateFields(const std::array<QLineEdit*, kPropertyCount>& fields, const AirState& s,
                      UnitSystem u) {
    for (int i = 0; i < kPropertyCount; ++i) {
        if (fields[i] == nullptr) continue;
        const auto p = static_cast<Property>(i);
        fields[i]->setText(QString::fromStdString(
            FormatFloat(PropertyPattern(p, u), ShownPropertyValue(s, p, u))));
    }
}

void BindStateField(SheetHost& host, QLineEdit* field, Property p) {
    InputConvention::ExitHandler exit;
    if (InfoOf(p).input) {
        exit = [&host, field, p] { return LeaveStateField(host, field, p); };
    } else {
        // Output-only properties get no exit handler, so leaving them never changes the state.
        field->setReadOnly(true);
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
        field->setPalette(pal);
    }
    host.Input().Bind(
        field, [&host, p] { ShowStateHint(host, p); }, std::move(exit));
    // The description is given as a function rather than a text, so it can be built from the state
    // and units current when it runs.
    host.Input().SetDescription(field, [&host, p] {
        return HintDescription(EntryHint(p, host.State(), host.Units()),
                               QString::fromUtf8(PropertyUnit(p, host.Units())));
    });
}

void ShowStateHint(SheetHost& host, Property p) {
    const auto hint = EntryHint(p, host.State(), host.Units());
    host.SetMessages(hint[0], hint[1], hint[2]);
}

Outcome LeaveStateField(SheetHost& host, QLineEdit* field, Property p) {
    const QString text = field->text();
    // An emptied field is not an error: the refresh shows the state's value again.
    if (text.isEmpty()) {
        host.Refresh();
        return Outcome::Nothing;
    }
    const std::optional<float> typed = ParseFieldText(host.BoxParent(), text);
    // The box parent is passed so a text that is not a number is reported in the conversion box;
    // no refresh follows, and the typed text stays in the field.
    if (!typed) return Outcome::NotANumber;
    const UnitSystem u = host.Units();
    // A value typed in inch-pound units goes to the operation in SI; one past every float is
    // too high or too low for any property.
    const std::optional<float> v = TypedPropertyValue(p, u, *typed);

    // The operation on a copy is the range test (upper limit first); the copy is kept only
    // when the field differs from what the state shows.
    AirState trial = host.State();
    const Outcome done =
        v ? SetProperty(trial, p, *v) : (*typed > 0.0f ? Outcome::TooHigh : Outcome::TooLow);
    const Verdict verdict = LimitVerdict(InfoOf(p).limitName, done);
    // A false here ends with the refresh, and the state stays untouched because only trial was
    // changed.
    if (!ReportOutcome(host.BoxParent(), verdict)) {
        host.Refresh();
        return verdict.outcome;
    }
    const std::string_view pattern =
        u == UnitSystem::SI ? InfoOf(p).testPattern : PropertyPattern(p, u);
    const QString shown =
        QString::fromStdString(FormatFloat(pattern, ShownPropertyValue(host.State(), p, u)));
    // Leaving a field unedited therefore does not replace the state with a recomputed one.
    if (shown != text) host.State() = trial;
    host.Refresh();
    return Outcome::Accepted;
}
