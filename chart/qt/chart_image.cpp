#include "chart/qt/chart_image.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "chart/psy_chart.h"
#include "chart/qt/chart_text_cache.h"
#include "chart/qt/qpainter_canvas.h"

namespace {

// What one drawing leaves for the next on the application's thread: the labels, and two
// pictures, so a new one is drawn into memory the shown one does not use.
struct Reused {
    ChartTextCache texts;
    std::array<QImage, 2> images;
    std::size_t next = 0;
};
Reused* reused = nullptr;

void DropReused() {
    delete reused;
    reused = nullptr;
}

Reused* ReusedOnAppThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    if (!reused) {
        reused = new Reused;
        // fonts and pictures go before the application does
        qAddPostRoutine(DropReused);
    }
    return reused;
}

// A picture of the size no one else holds, or a new one.
QImage TakeImage(Reused* r, QSize size) {
    if (r) {
        for (QImage& img : r->images) {
            if (!img.isNull() && img.size() == size && img.isDetached())
                return std::exchange(img, {});
        }
    }
    return QImage(size, QImage::Format_RGB32);
}

void Keep(Reused* r, const QImage& image) {
    if (!r) return;
    for (QImage& img : r->images) {
        if (img.isNull()) {
            img = image;
            return;
        }
    }
    r->images[r->next] = image;
    r->next = (r->next + 1) % r->images.size();
}

}  // namespace

QImage RenderChartImage(qreal devicePixelRatio, const std::function<void(Canvas&)>& draw) {
    // screens report 1..4; anything else (0, NaN, absurd) falls back to a sane ratio
    const qreal dpr = std::isfinite(devicePixelRatio) && devicePixelRatio > 0
                          ? std::clamp(devicePixelRatio, qreal(0.5), qreal(8))
                          : qreal(1);
    Reused* r = ReusedOnAppThread();
    QImage image = TakeImage(r, QSize(qCeil(kPictureWidth * dpr), qCeil(kPictureHeight * dpr)));
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setClipRect(QRect(0, 0, kPictureWidth, kPictureHeight));
        ChartTextCache localTexts;
        QPainterCanvas canvas(painter, r ? r->texts : localTexts);
        if (draw) draw(canvas);
        canvas.Flush();
    }
    Keep(r, image);
    return image;
}
