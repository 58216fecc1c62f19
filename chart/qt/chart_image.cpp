#include "chart/qt/chart_image.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "chart/psy_chart.h"
#include "chart/qt/qpainter_canvas.h"

QImage RenderChartImage(qreal devicePixelRatio, const std::function<void(Canvas&)>& draw) {
    // screens report 1..4; anything else (0, NaN, absurd) falls back to a sane ratio
    const qreal dpr = std::isfinite(devicePixelRatio) && devicePixelRatio > 0
                          ? std::clamp(devicePixelRatio, qreal(0.5), qreal(8))
                          : qreal(1);
    QImage image(qCeil(kPictureWidth * dpr), qCeil(kPictureHeight * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRect(0, 0, kPictureWidth, kPictureHeight));
    QPainterCanvas canvas(painter);
    if (draw) draw(canvas);
    painter.end();
    return image;
}
