#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include "chart/canvas.h"

// Draws the chart through a QPainter; the painter may be scaled for high-density
// screens, so the picture stays sharp there.
class QPainterCanvas final : public Canvas {
  public:
    explicit QPainterCanvas(QPainter& painter);

    void Clear() override;
    void SetPen(Rgb colour, int width) override;
    void SetFont(Rgb colour, int pointSize) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) override;
    void TextOut(int x, int y, const std::string& text) override;

  private:
    QPainter& p_;
    QPen pen_;
    QColor fontColour_;
    QFont font_;
    QPoint pos_;
};
