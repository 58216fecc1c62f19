#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/qt/chart_text_cache.h"
#include "chart/qt/direct_pixels.h"

// Draws the chart through a QPainter; the painter may be scaled for high-density
// screens, so the picture stays sharp there. The marks are kept and drawn in order on
// Flush (or when the canvas goes). Every mark is opaque and reads nothing under it but
// its own pixels, so a line drawn again later in the same pen is drawn once, at its last
// place: the earlier one would be covered exactly.
class QPainterCanvas final : public Canvas {
  public:
    explicit QPainterCanvas(QPainter& painter);
    // Labels laid out by earlier drawings on a device of the same density are reused.
    QPainterCanvas(QPainter& painter, ChartTextCache& texts);
    ~QPainterCanvas() override;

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

    // Draws the marks kept so far; call before the painter ends.
    void Flush();
    // The surface is white where the drawing starts: a Clear before any other mark is free.
    void StartsWhite() { white_ = true; }

  private:
    struct Mark {
        enum class Kind { Clear, Lines, Ellipse, RoundRect, Polygon, FillRect, Text, Raster };
        explicit Mark(Kind k) : kind(k) {}
        Kind kind;
        int pen = 0;               // index into pens_: lines and shapes
        QColor fill;               // shapes; invalid: outline only
        int first = 0, count = 0;  // Lines: segments_[first, first + count); Polygon: points_
        std::array<int, 6> v{};    // shapes and texts
        QColor colour;             // Text
        int pointSize = 0;         // Text
        std::string text;          // Text
        int image = 0;             // Raster: index into images_, v holds x, y, cell
        // Text: the label's font and layout, once Flush has looked them up
        ChartTextCache::Font* font = nullptr;
        ChartTextCache::Label* label = nullptr;
    };
    enum class PainterPen { Unknown, Lines, Text };

    void Draw(const Mark& m, std::vector<QLine>& batch, const std::vector<bool>& covered);
    void AddShape(Mark::Kind kind, std::array<int, 6> v);
    void DrawText(const Mark& m);
    void DrawNewLabels();
    void Reserve();
    void UsePen(PainterPen which, int pen = -1, const QColor& colour = {});

    QPainter& p_;
    std::unique_ptr<ChartTextCache> ownTexts_;
    ChartTextCache& texts_;
    std::vector<QPen> pens_;
    int pen_ = 0;
    QColor fontColour_;
    QColor fill_ = Qt::white;
    bool white_ = false;
    std::vector<QPoint> points_;
    std::vector<QImage> images_;  // of Raster marks: one pixel per cell
    int pointSize_ = 8;
    std::vector<Mark> marks_;
    std::vector<QLine> segments_;
    std::vector<int> segmentPens_;
    QPoint pos_;
    // the picture's own pixels while Flush draws, where they can be written directly
    std::optional<DirectPixels> direct_;
    // state of the painter while drawing
    ChartTextCache::Font* painterFont_ = nullptr;
    PainterPen painterPen_ = PainterPen::Unknown;
    int painterLinePen_ = -1;
    QColor painterTextColour_;
};
