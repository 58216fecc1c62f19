#include "core/state_text.h"

#include "core/column_texts.h"
#include "core/number_format.h"
#include "core/property_info.h"

std::string StateAsText(const AirState& s) {
    const ColumnTexts texts = FormatStateColumn(s);
    std::string out;
    for (int i = 0; i < kPropertyCount; ++i) {
        const PropertyInfo& info = InfoOf(static_cast<Property>(i));
        out.append(info.caption).append(" ").append(texts[i]).append(" ");
        out.append(info.unit).append("\n");
    }
    out.append("Patm ").append(FormatFloat("###0.###", s.Patm)).append(" kPa\n");
    return out;
}
