/*
 * Builds the text one line per property: caption, value, unit. SI values reuse the column texts
 * FormatStateColumn gives, and other units are converted and formatted anew; the pressure line
 * follows last.
 */
#include "core/state_text.h"

#include "core/column_texts.h"
#include "core/number_format.h"
#include "core/property_info.h"

std::string StateAsText(const AirState& s, UnitSystem u) {
    const ColumnTexts texts = FormatStateColumn(s);
    std::string out;
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        // texts[i] assumes the column lists the properties in Property order, index for index.
        const std::string shown =
            u == UnitSystem::SI ? texts[i]
                                : FormatFloat(PropertyPattern(p, u), ShownPropertyValue(s, p, u));
        out.append(InfoOf(p).caption).append(" ").append(shown).append(" ");
        out.append(PropertyUnit(p, u)).append("\n");
    }
    const std::string patm = u == UnitSystem::SI ? FormatFloat("###0.###", s.Patm)
                                                 : FormatShown(Quantity::Pressure, u, s.Patm);
    out.append("Patm ")
        .append(patm)
        .append(" ")
        .append(UnitText(Quantity::Pressure, u))
        .append("\n");
    return out;
}
