/*
 * Walks Property by index, so cell 0 holds Tdb and cell 10 holds Pw.
 */
#include "core/column_texts.h"

#include "core/number_format.h"
#include "core/property_info.h"

ColumnTexts FormatStateColumn(const AirState& s) {
    ColumnTexts out;
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        out[i] = FormatFloat(InfoOf(p).pattern, ShownValue(s, p));
    }
    return out;
}
