#pragma once

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/qt/chart_text_cache.h"

// Draws the chart through a QPainter; the painter may be scaled for high-density screens, so
// the picture stays sharp there. Segments of one pen are drawn together; Flush (or the end of
// the canvas) draws those still waiting.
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

    // Draws the segments still waiting; call before the painter ends.
    void Flush();

  private:
    void StartShape();

    QPainter& p_;
    std::unique_ptr<ChartTextCache> ownTexts_;
    ChartTextCache& texts_;
    QPen pen_{Qt::black};
    QColor fill_ = Qt::white;
    QColor fontColour_ = Qt::black;
    int pointSize_ = 8;
    QPoint pos_;
    std::vector<QLine> lines_;  // in pen_, not drawn yet
};
