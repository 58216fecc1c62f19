/*
 * Converts the texts of a sheet column between a shown unit system and SI. Each text is parsed,
 * converted for its property's quantity by FromShown or ToShown, and formatted again. SI texts
 * pass through unchanged, and a text that fails to parse or to format is returned as it was.
 * ColumnBetween goes through SI, one pass out and one back.
 */
#include "core/column_units.h"

#include "core/number_format.h"
#include "core/number_parse.h"

namespace {

// Digits enough that an SI text read back is the float the shown text meant.
constexpr std::string_view kSiTextPattern = "###0.#########";

// Columns of any kind but State take the difference quantities for temperature and enthalpy; other
// quantities are the same for every kind.
Quantity QuantityIn(Property p, ColumnKind kind) {
    const Quantity q = QuantityOf(p);
    if (kind == ColumnKind::State) return q;
    if (q == Quantity::Temperature) return Quantity::TemperatureDifference;
    if (q == Quantity::Enthalpy) return Quantity::EnthalpyDifference;
    return q;
}

}  // namespace

std::string TextToSi(Property p, UnitSystem u, std::string_view shown, ColumnKind kind) {
    if (u == UnitSystem::SI) return std::string(shown);
    const std::optional<float> v = ParseFloat(shown);
    if (!v) return std::string(shown);
    // The fixed nine-decimal pattern is used instead of the display pattern, so no precision is
    // lost before TextFromSi formats for display.
    const std::string si = FormatFloat(kSiTextPattern, FromShown(QuantityIn(p, kind), u, *v));
    return si.empty() ? std::string(shown) : si;
}

ColumnTexts ColumnToSi(const ColumnTexts& shown, UnitSystem u, ColumnKind kind) {
    ColumnTexts out;
    for (int i = 0; i < kPropertyCount; ++i)
        out[i] = TextToSi(static_cast<Property>(i), u, shown[i], kind);
    return out;
}

std::string TextFromSi(Property p, UnitSystem u, std::string_view si, ColumnKind kind) {
    if (u == UnitSystem::SI) return std::string(si);
    const std::optional<float> v = ParseFloat(si);
    if (!v) return std::string(si);
    const Quantity q = QuantityIn(p, kind);
    const std::string shown = FormatFloat(PropertyPattern(p, u), ToShown(q, u, *v));
    return shown.empty() ? std::string(si) : shown;
}

ColumnTexts ColumnFromSi(const ColumnTexts& si, UnitSystem u, ColumnKind kind) {
    ColumnTexts out;
    for (int i = 0; i < kPropertyCount; ++i)
        out[i] = TextFromSi(static_cast<Property>(i), u, si[i], kind);
    return out;
}

ColumnTexts ColumnBetween(const ColumnTexts& shown, UnitSystem from, UnitSystem to,
                          ColumnKind kind) {
    // Equal systems return the texts untouched, skipping a parse-and-format round trip that could
    // change them.
    if (from == to) return shown;
    return ColumnFromSi(ColumnToSi(shown, from, kind), to, kind);
}
