#pragma once

#include <QImage>
#include <functional>

#include "chart/canvas.h"

// The 577 x 503 chart picture at a device pixel ratio (1 for ordinary screens, 2 for
// high-density ones): an image of 577 * dpr x 503 * dpr device pixels, white, drawn by
// draw through a QPainterCanvas with crisp (not antialiased) lines.
QImage RenderChartImage(qreal devicePixelRatio, const std::function<void(Canvas&)>& draw);
