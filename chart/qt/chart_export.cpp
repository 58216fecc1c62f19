/*
 * Turns a ChartDrawing callback into PNG, SVG or PDF bytes, or paints it scaled into any rectangle
 * of a QPainter. SVG and the fitted drawing go through DrawPicture, which runs the callback
 * through a QPainterCanvas onto a white picture clipped to kPictureRect. PNG comes from
 * RenderChartImage. Each export writes into an in-memory QBuffer and returns an empty array when
 * the painter cannot begin or the image cannot be saved.
 */
#include "chart/qt/chart_export.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "chart/psy_chart.h"
#include "chart/qt/chart_image.h"
#include "chart/qt/qpainter_canvas.h"

namespace {
const QRect kPictureRect(0, 0, kPictureWidth, kPictureHeight);

// Draws the picture into the painter's current coordinates: white, clipped to the picture.
void DrawPicture(QPainter& painter, const ChartDrawing& draw) {
    // save and restore keep the clip from reaching the caller; the clip intersects whatever the
    // painter already clips to.
    painter.save();
    painter.setClipRect(kPictureRect, Qt::IntersectClip);
    painter.fillRect(kPictureRect, Qt::white);
    {
        // own labels: a vector device lays them out for itself
        QPainterCanvas canvas(painter);
        // An empty draw leaves just the white picture; Flush runs while the clip still holds.
        if (draw) draw(canvas);
        canvas.Flush();
    }
    painter.restore();
}
}  // namespace

QImage ChartImageAt(int scale, const ChartDrawing& draw) {
    return RenderChartImage(scale, draw);
}

QByteArray ChartPng(int scale, const ChartDrawing& draw) {
    QImage image = ChartImageAt(scale, draw);
    // viewers show the picture at its logical size
    const double dotsPerMeter = kChartDpi * scale / 0.0254;
    image.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerMeter)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerMeter)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return bytes;
}

QByteArray ChartSvg(const ChartDrawing& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Size and view box are both in picture pixels, so the SVG's coordinates match the canvas's.
    svg.setSize(kPictureRect.size());
    svg.setViewBox(kPictureRect);
    svg.setResolution(kChartDpi);
    svg.setTitle(QStringLiteral("Psychrometric chart"));
    svg.setDescription(QStringLiteral("Drawn by Vaporlyn"));
    QPainter painter;
    if (!painter.begin(&svg)) return {};
    DrawPicture(painter, draw);
    painter.end();
    return bytes;
}

QByteArray ChartPdf(const ChartDrawing& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Vaporlyn"));
    pdf.setTitle(QStringLiteral("Psychrometric chart"));
    pdf.setResolution(kChartDpi);
    // a page of the picture's size: 72 points per inch
    const QSizeF points(kPictureWidth * 72.0 / kChartDpi, kPictureHeight * 72.0 / kChartDpi);
    pdf.setPageSize(
        QPageSize(points, QPageSize::Point, QStringLiteral("Chart"), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    // At kChartDpi the page's device size equals the picture, so DrawChartFitted scales by about
    // 1.
    DrawChartFitted(painter, QRectF(0, 0, pdf.width(), pdf.height()), draw);
    painter.end();
    return bytes;
}

void DrawChartFitted(QPainter& painter, const QRectF& target, const ChartDrawing& draw) {
    if (target.width() <= 0 || target.height() <= 0) return;
    // The smaller ratio keeps the aspect, and the translation centres the result. For example, a
    // target twice the picture's width at its exact height gets scale 1 and equal margins left and
    // right.
    const qreal scale = std::min(target.width() / kPictureWidth, target.height() / kPictureHeight);
    painter.save();
    painter.translate(target.center().x() - kPictureWidth * scale / 2,
                      target.center().y() - kPictureHeight * scale / 2);
    painter.scale(scale, scale);
    DrawPicture(painter, draw);
    painter.restore();
}
