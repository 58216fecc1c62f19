/*
 * Converts zone field texts between SI values and the chosen unit system and builds their
 * captions. ShowZoneValue stores the shown text and the SI value as properties of the field.
 * ReadZoneValue returns that stored SI value when a non-SI text comes back unchanged, so rounding
 * for display never alters a limit.
 */
#include "ui/zone_field_units.h"

#include <QLineEdit>
#include <QVariant>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/readings_report.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The reading property a zone property is named for (its SI unit).
ReadingProperty ReadingOf(ZoneProperty p) {
    // Matched by name; a zone property with no matching reading property falls back to Tdb.
    for (int k = 0; k < kReadingPropertyCount; ++k) {
        const auto r = static_cast<ReadingProperty>(k);
        if (ReadingPropertyName(r) == ZonePropertyName(p)) return r;
    }
    return ReadingProperty::Tdb;
}

}  // namespace

QString ZoneCaption(ZoneProperty p, UnitSystem u) {
    return Q(ZonePropertyName(p)) + QStringLiteral(" (") + Q(ReadingPropertyUnit(ReadingOf(p), u)) +
           QStringLiteral(")");
}

QString LeafOffsetCaption(UnitSystem u) {
    // In SI the caption spells out "K" rather than calling UnitText.
    if (u == UnitSystem::SI) return QStringLiteral("Leaf offset (K)");
    return QStringLiteral("Leaf offset (%1)").arg(Q(UnitText(Quantity::TemperatureDifference, u)));
}

QString LeafOffsetRangeText(UnitSystem u, float limit) {
    const QString most = Q(FormatShown(Quantity::TemperatureDifference, u, limit));
    const QString unit =
        u == UnitSystem::SI ? QStringLiteral("K") : Q(UnitText(Quantity::TemperatureDifference, u));
    return QStringLiteral("The leaf offset lies between -%1 and %1 %2.").arg(most, unit);
}

QString ZoneValueText(Quantity q, UnitSystem u, const std::optional<float>& si) {
    if (!si) return {};
    // SI uses the shortest form; other units go through FormatShown.
    if (u == UnitSystem::SI) return Q(FormatShortest(*si));
    return Q(FormatShown(q, u, *si));
}

void ShowZoneValue(QLineEdit* f, Quantity q, UnitSystem u, const std::optional<float>& si) {
    const QString text = ZoneValueText(q, u, si);
    f->setText(text);
    // Both properties are read back by ReadZoneValue.
    f->setProperty("vaporlynShown", text);
    f->setProperty("vaporlynSi", si ? QVariant(*si) : QVariant());
}

std::optional<float> ReadZoneValue(QWidget* boxParent, QLineEdit* f, Quantity q, UnitSystem u,
                                   const QString& text) {
    // Only outside SI: a value shown rounded in IP and left untouched gives back the exact SI
    // value stored by ShowZoneValue. In SI the text is always parsed.
    if (u != UnitSystem::SI && text == f->property("vaporlynShown").toString() &&
        f->property("vaporlynSi").isValid())
        return f->property("vaporlynSi").toFloat();
    // On a parse failure ParseFieldText's result ends the call here, with no further box from this
    // function; a number that TypedQuantityValue refuses gets the conversion box.
    const std::optional<float> typed = ParseFieldText(boxParent, text);
    if (!typed) return std::nullopt;
    const std::optional<float> si = TypedQuantityValue(q, u, *typed);
    if (!si) ShowErrorBox(boxParent, Q(FloatConversionError(text.toStdString())));
    return si;
}

QString ZoneTextInUnits(const QString& text, Quantity q, UnitSystem from, UnitSystem to) {
    // Parsed with ParseFloat, which shows no box; a text that does not parse or convert is
    // returned unchanged.
    const std::optional<float> v = ParseFloat(text.trimmed().toStdString());
    const std::optional<float> si = v ? TypedQuantityValue(q, from, *v) : std::nullopt;
    return si ? ZoneValueText(q, to, si) : text;
}
