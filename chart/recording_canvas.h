#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/canvas.h"

// One call made on a canvas.
struct CanvasCall {
    enum class Kind {
        Clear,
        SetPen,
        SetFont,
        SetFill,
        MoveTo,
        LineTo,
        Ellipse,
        RoundRect,
        Polygon,
        FillRect,
        TextOut,
        Raster
    };
    Kind kind = Kind::Clear;
    std::array<int, 6> v{};            // coordinates in argument order, unused ones 0
    Rgb colour{};                      // SetPen, SetFont, SetFill
    bool noFill = false;               // SetFill(nullopt)
    std::vector<PixelPoint> points;    // Polygon
    int width = 0;                     // SetPen
    int size = 0;                      // SetFont
    std::string text;                  // TextOut
    std::vector<std::uint32_t> cells;  // Raster: x, y, columns, rows, cell in v

    // "LineTo 275 480", "SetPen 0,0,255 2", "TextOut 250 356 Tdb", "SetFill none",
    // "Polygon 0 0 10 0 5 5" and the like.
    std::string ToString() const;
};

// A canvas that keeps every call, for checking a drawing without pixels.
class RecordingCanvas final : public Canvas {
  public:
    void Clear() override;
    void SetPen(Rgb colour, int width) override;
    void SetFont(Rgb colour, int pointSize) override;
    void SetFill(std::optional<Rgb> colour) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) override;
    void Polygon(const std::vector<PixelPoint>& points) override;
    void FillRect(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Raster(int x, int y, int columns, int rows, int cell,
                const std::vector<std::uint32_t>& cells) override;

    const std::vector<CanvasCall>& calls() const { return calls_; }
    std::vector<std::string> Lines() const;  // ToString of every call
    // The texts drawn, in order.
    std::vector<std::string> Texts() const;
    // Index of the first TextOut of text, or -1.
    int FindText(const std::string& text) const;
    void Reset() { calls_.clear(); }

  private:
    void Add(CanvasCall::Kind kind, std::array<int, 6> v) {
        CanvasCall c;
        c.kind = kind;
        c.v = v;
        calls_.push_back(std::move(c));
    }

    std::vector<CanvasCall> calls_;
};
