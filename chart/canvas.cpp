/*
 * Paints a raster of ARGB cells using only the surface's own pen and lines. Each visible cell
 * becomes `cell` one-pixel horizontal lines in its colour, one line per pixel row, so any surface
 * that can draw lines can show a raster.
 */
#include "chart/canvas.h"

void Canvas::Raster(int x, int y, int columns, int rows, int cell,
                    const std::vector<std::uint32_t>& cells) {
    if (columns <= 0 || rows <= 0 || cell <= 0) return;
    // If there are fewer cells than columns x rows, nothing is drawn, so the loop never reads past
    // the end.
    if (cells.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t argb =
                cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(c)];
            // A cell with alpha 0 leaves the picture as it is; any other alpha is painted opaque
            // here.
            if ((argb >> 24) == 0) continue;
            SetPen(Rgb{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                       static_cast<std::uint8_t>(argb)},
                   1);
            const int left = x + c * cell;
            const int top = y + r * cell;
            for (int k = 0; k < cell; ++k) {
                MoveTo(left, top + k);
                LineTo(left + cell, top + k);
            }
        }
}
