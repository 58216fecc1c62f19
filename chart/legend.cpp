/*
 * Draws the feature layers' legend: a rounded white box at kLegendTop with one kLegendRow-high row
 * per entry. Each row has a swatch in the entry's colour, drawn as a short line, a filled dot or a
 * hollow ring, with the name to its right at x = 36. An empty list draws nothing.
 */
#include "chart/legend.h"

#include <algorithm>

#include "chart/points_layer.h"

void DrawLayerLegend(Canvas& c, const std::vector<LegendEntry>& entries) {
    if (entries.empty()) return;
    const int rows = static_cast<int>(entries.size());
    c.SetPen(colors::Black, 1);
    c.SetFill(colors::White);
    // wider than the usual box where a name (a design zone's) needs it
    int right = 100;
    // The box is at least 100 px wide and otherwise fits the widest name plus 4 px after it; a
    // name 80 px wide gives right = 36 + 80 + 4 = 120.
    for (const LegendEntry& e : entries) right = std::max(right, 36 + LabelWidth(e.name) + 4);
    c.RoundRect(5, kLegendTop, right, kLegendTop + 8 + kLegendRow * rows, 5, 5);
    c.SetFont(colors::Black, 8);
    for (int i = 0; i < rows; ++i) {
        const LegendEntry& e = entries[static_cast<std::size_t>(i)];
        const int top = kLegendTop + 4 + kLegendRow * i;
        const int mid = top + 7;
        c.SetPen(e.colour, 2);
        switch (e.swatch) {
            case LegendEntry::Swatch::Line:
                c.MoveTo(12, mid);
                c.LineTo(30, mid);
                break;
            case LegendEntry::Swatch::Dot:
                c.SetFill(e.colour);
                c.Ellipse(18, mid - 3, 25, mid + 4);
                // White is restored so the ring swatches and the rest of the chart are not filled
                // in this entry's colour.
                c.SetFill(colors::White);
                break;
            case LegendEntry::Swatch::Ring:
                c.Ellipse(17, mid - 4, 26, mid + 5);
                break;
        }
        c.TextOut(36, top, e.name);
    }
}
