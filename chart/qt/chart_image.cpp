/*
 * Draws the chart into a white RGB32 image at the picture's size times a device pixel ratio, which
 * is first held to a usable range. Both entry points share Draw. ChartRenderer keeps its label
 * cache between calls and recycles images from two slots. RenderChartImage uses a fresh cache and
 * a fresh image each time.
 */
#include "chart/qt/chart_image.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/chart_mapping.h"
#include "chart/qt/qpainter_canvas.h"

namespace {

// Screens report 1..4; anything else (0, NaN, absurd) falls back to a sane ratio.
qreal SaneRatio(qreal dpr) {
    // For example, 12 becomes 8, and 0 or NaN becomes 1.
    return std::isfinite(dpr) && dpr > 0 ? std::clamp(dpr, qreal(0.5), qreal(8)) : qreal(1);
}

void Draw(QImage& image, qreal dpr, ChartTextCache& texts,
          const std::function<void(Canvas&)>& draw) {
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The pixel ratio is already set, so this clip is in logical pixels and cuts anything drawn
    // past the 577 x 503 picture.
    painter.setClipRect(QRect(0, 0, kPictureWidth, kPictureHeight));
    QPainterCanvas canvas(painter, texts);
    if (draw) draw(canvas);
    // Segments still batched by the canvas are drawn here, before the painter ends.
    canvas.Flush();
}

QSize DeviceSize(qreal dpr) {
    // Rounds up, so dpr 1.5 gives 865.5 → 866 pixels across.
    return {qCeil(kPictureWidth * dpr), qCeil(kPictureHeight * dpr)};
}

}  // namespace

QImage ChartRenderer::TakeImage(QSize size) {
    for (QImage& img : images_) {
        // A kept image counts as detached only once no other QImage shares its data, such as the
        // copy returned earlier. Taking it leaves its slot null.
        if (!img.isNull() && img.size() == size && img.isDetached()) return std::exchange(img, {});
    }
    return QImage(size, QImage::Format_RGB32);
}

void ChartRenderer::Keep(const QImage& image) {
    for (QImage& img : images_) {
        if (img.isNull()) {
            img = image;
            return;
        }
    }
    // With both slots full, the older one is overwritten in turn.
    images_[next_] = image;
    next_ = (next_ + 1) % images_.size();
}

QImage ChartRenderer::Render(qreal devicePixelRatio, const std::function<void(Canvas&)>& draw) {
    const qreal dpr = SaneRatio(devicePixelRatio);
    QImage image = TakeImage(DeviceSize(dpr));
    Draw(image, dpr, texts_, draw);
    Keep(image);
    return image;
}

QImage RenderChartImage(qreal devicePixelRatio, const std::function<void(Canvas&)>& draw) {
    const qreal dpr = SaneRatio(devicePixelRatio);
    QImage image(DeviceSize(dpr), QImage::Format_RGB32);
    ChartTextCache texts;
    Draw(image, dpr, texts, draw);
    return image;
}
