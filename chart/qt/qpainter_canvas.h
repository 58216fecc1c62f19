#pragma once

#include <QColor>
#include <QFont>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <memory>
#include <vector>

#include "chart/canvas.h"
#include "chart/qt/chart_text_cache.h"

// Draws the chart through a QPainter; the painter may be scaled for high-density
// screens, so the picture stays sharp there. Consecutive lines of one pen are drawn
// together when another kind of mark comes, on Flush, or when the canvas goes.
class QPainterCanvas final : public Canvas {
  public:
    explicit QPainterCanvas(QPainter& painter);
    // Labels laid out by earlier drawings on a device of the same density are reused.
    QPainterCanvas(QPainter& painter, ChartTextCache& texts);
    ~QPainterCanvas() override;

    void Clear() override;
    void SetPen(Rgb colour, int width) override;
    void SetFont(Rgb colour, int pointSize) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) override;
    void TextOut(int x, int y, const std::string& text) override;

    // Draws the lines still waiting; call before the painter ends.
    void Flush();

  private:
    enum class PainterPen { Unknown, Lines, Text };
    void UsePen(PainterPen which);

    QPainter& p_;
    std::unique_ptr<ChartTextCache> ownTexts_;
    ChartTextCache& texts_;
    QPen pen_;
    QColor fontColour_;
    int pointSize_ = 8;
    ChartTextCache::Font* painterFont_ = nullptr;  // the font last set on the painter
    PainterPen painterPen_ = PainterPen::Unknown;
    std::vector<QLine> lines_;
    QPoint pos_;
};
