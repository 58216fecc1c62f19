#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 128, 0};
inline constexpr Rgb Teal{0, 128, 128};
inline constexpr Rgb Silver{192, 192, 192};
inline constexpr Rgb Gray{128, 128, 128};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb White{255, 255, 255};
}  // namespace colors

// A pixel of the picture.
struct PixelPoint {
    int x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// What the chart needs from a drawing surface; coordinates are logical pixels of
// the 577 x 503 picture, y growing downwards. Every mark but a translucent Raster cell is
// opaque, so a surface may drop a line that a later identical one covers exactly.
//
// Boxes run from (x1, y1) to (x2, y2) with the second corner outside: Ellipse(0, 0, 7, 7)
// covers pixels 0..6. Shapes are outlined with the pen and filled with the fill colour,
// white unless SetFill said otherwise; the chart itself only ever uses white.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void Clear() = 0;  // white
    virtual void SetPen(Rgb colour, int width) = 0;
    virtual void SetFont(Rgb colour, int pointSize) = 0;
    // Fill of the following shapes and rectangles; nullopt: shapes are outlined only and
    // FillRect draws nothing.
    virtual void SetFill(std::optional<Rgb> colour) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;                     // moves the current position
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;  // pen outline, fill inside
    virtual void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) = 0;
    // A closed polygon through the points, outlined with the pen and filled.
    virtual void Polygon(const std::vector<PixelPoint>& points) = 0;
    // The box filled with the fill colour, no outline: a cell of a raster, a swatch.
    virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;  // opaque white background
    // A grid of columns x rows square cells of `cell` pixels, top left at (x, y), given row by
    // row from the top as 0xAARRGGBB; a cell of alpha 0 leaves the picture as it is, any other
    // alpha blends the cell over it. This default paints the cells opaque, line by line with the
    // pen (so it leaves the pen set); surfaces with a better way override it.
    virtual void Raster(int x, int y, int columns, int rows, int cell,
                        const std::vector<std::uint32_t>& cells);
};
