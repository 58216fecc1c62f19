#pragma once

// A canvas that draws nothing and traps on what no drawing should ask for: a text
// naming a non-finite number, an absurd pen or font, or a drawing that never ends.
#include <cctype>
#include <string>

#include "chart/canvas.h"
#include "fuzz_check.h"

class CheckingCanvas : public Canvas {
  public:
    // Generous: the whole range at the finest zoom with every family stays far below.
    static constexpr long kMaxCalls = 200000;

    long calls = 0;

    void Clear() override { Count(); }
    void SetPen(Rgb, int width) override {
        Count();
        FUZZ_CHECK(width >= 0 && width <= 10);
    }
    void SetFont(Rgb, int pointSize) override {
        Count();
        FUZZ_CHECK(pointSize > 0 && pointSize <= 72);
    }
    void SetFill(std::optional<Rgb>) override { Count(); }
    void MoveTo(int, int) override { Count(); }
    void LineTo(int, int) override { Count(); }
    void Ellipse(int, int, int, int) override { Count(); }
    void RoundRect(int, int, int, int, int, int) override { Count(); }
    void Polygon(const std::vector<PixelPoint>& points) override {
        Count();
        FUZZ_CHECK(points.size() < 100000);
    }
    void FillRect(int, int, int, int) override { Count(); }
    void TextOut(int, int, const std::string& text) override {
        Count();
        FUZZ_CHECK(text.size() < 200);
        std::string lower = text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        FUZZ_CHECK(lower.find("nan") == std::string::npos &&
                   lower.find("inf") == std::string::npos);
    }

    void Raster(int, int, int columns, int rows, int cell,
                const std::vector<std::uint32_t>& cells) override {
        Count();
        FUZZ_CHECK(columns >= 0 && rows >= 0 && cell > 0 && columns <= 600 && rows <= 600);
        FUZZ_CHECK(cells.size() ==
                   static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    }

  private:
    void Count() { FUZZ_CHECK(++calls < kMaxCalls); }
};
