#pragma once

#include <QImage>
#include <array>
#include <cstddef>
#include <functional>

#include "chart/canvas.h"
#include "chart/qt/chart_text_cache.h"

// Draws the 577 x 503 chart picture at a device pixel ratio (1 for ordinary screens, 2 for
// high-density ones): an image of 577 * dpr x 503 * dpr device pixels, white, drawn by draw
// through a QPainterCanvas with crisp (not antialiased) lines. It keeps what the next
// drawing reuses: the labels laid out so far and two pictures, so a new one is drawn into
// memory the shown one does not use. One renderer per place that shows a chart.
class ChartRenderer {
  public:
    QImage Render(qreal devicePixelRatio, const std::function<void(Canvas&)>& draw);

  private:
    QImage TakeImage(QSize size);
    void Keep(const QImage& image);

    ChartTextCache texts_;
    std::array<QImage, 2> images_;
    std::size_t next_ = 0;
};

// One picture with nothing kept (exports, tests).
QImage RenderChartImage(qreal devicePixelRatio, const std::function<void(Canvas&)>& draw);
