#include "ui/chart_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace {
// Positions are whole pixels of the picture; a fractional position on a scaled screen
// falls into the pixel it lies in.
QPoint PixelOf(const QMouseEvent* e) {
    const QPointF p = e->position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}
}  // namespace

ChartPicture::ChartPicture(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Psychrometric chart"));
    setAccessibleDescription(QStringLiteral(
        "Moving the pointer over the chart reads the air state under it in the status bar; a "
        "click makes that state the current one."));
}

void ChartPicture::Draw(const std::function<void(Canvas&)>& draw) {
    picture_ = renderer_.Render(devicePixelRatioF(), draw);
    update();
}

void ChartPicture::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    WatchScreen();
}

// The top-level window exists once shown; its screen tells when the density may change.
void ChartPicture::WatchScreen() {
    QWindow* w = window()->windowHandle();
    if (!w || w == watched_) return;
    if (watched_) disconnect(watched_, &QWindow::screenChanged, this, nullptr);
    watched_ = w;
    connect(w, &QWindow::screenChanged, this, [this] { ScreenChanged(); });
}

void ChartPicture::ScreenChanged() {
    if (onScaleChange && !picture_.isNull() && picture_.devicePixelRatio() != devicePixelRatioF())
        onScaleChange();
}

void ChartPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_.isNull()) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // The picture carries its device pixel ratio, so it lands 1:1 on logical pixels.
    p.drawImage(QPointF(0, 0), picture_);
}

void ChartPicture::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) {
        const QPoint p = PixelOf(e);
        onMouseMove(p.x(), p.y());
    }
}

void ChartPicture::mousePressEvent(QMouseEvent* e) {
    if (onMouseDown) {
        const QPoint p = PixelOf(e);
        onMouseDown(p.x(), p.y());
    }
}
