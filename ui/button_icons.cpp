/*
 * Paints the pictures of the icon-only buttons. ButtonIcon gives PaintedIcon a drawing function
 * that scales the painter so a 20 x 20 unit box fills whatever pixel size is asked for, then Draw
 * picks the shape for the picture. All eight arrows are one right-pointing shape rotated about the
 * box centre, while the turning arrows and the magnifiers are drawn directly in box units.
 */
#include "ui/button_icons.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

#include "ui/painted_icon.h"

namespace {
// An arrow in a 20 x 20 box from the centre toward angle degrees (0 = right, 90 = up).
void DrawArrow(QPainter& p, qreal angle) {
    p.save();
    p.translate(10, 10);
    // Qt's y axis points down, so a counter-clockwise screen angle (90 = up) needs a negative
    // rotation: 90 turns the right-pointing arrow upward.
    p.rotate(-angle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    QPolygonF head;
    // The head spans x 1 to 8 with its tip 8 units right of the centre; the shaft below runs from
    // -7 to 1.5, overlapping the head's base by half a unit so no gap shows.
    head << QPointF(8, 0) << QPointF(1, -6) << QPointF(1, 6);
    p.drawPolygon(head);
    p.drawRect(QRectF(-7, -2, 8.5, 4));
    p.restore();
}

void DrawTurningArrows(QPainter& p) {
    p.setPen(QPen(QColor(0, 0, 128), 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(4, 4, 12, 12);
    // drawArc takes sixteenths of a degree; the arcs cover 20..160 and 200..340 degrees, leaving
    // two 40-degree gaps where the heads sit.
    p.drawArc(circle, 20 * 16, 140 * 16);
    p.drawArc(circle, 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    // Heads at the ends of the arcs, pointing along the turn.
    const auto head = [&](qreal deg) {
        const qreal r = qDegreesToRadians(deg);
        // The tip is on the circle's radius 6 around (10, 10), with y negated for the downward
        // axis: at 160 degrees, about (4.36, 7.95).
        const QPointF tip(10 + 6 * qCos(r), 10 - 6 * qSin(r));
        const QPointF along(qSin(r), qCos(r));  // clockwise tangent
        const QPointF out(qCos(r), -qSin(r));
        QPolygonF tri;
        // The apex lies 4 units along the clockwise tangent, and the 7-unit base lies along the
        // outward radius, centred on the tip.
        tri << tip + along * 4 << tip + out * 3.5 << tip - out * 3.5;
        p.drawPolygon(tri);
    };
    head(160);
    head(340);
}

void DrawMagnifier(QPainter& p, bool plus) {
    p.setPen(QPen(QColor(64, 64, 64), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at about 6.4 units from the lens centre, just past its radius of 6, and
    // runs to the lower right.
    p.drawLine(QPointF(13, 13), QPointF(18.5, 18.5));
    p.setPen(QPen(QColor(0, 0, 0), 1.5));
    p.setBrush(QColor(230, 240, 255));
    p.drawEllipse(QPointF(8.5, 8.5), 6, 6);
    p.setPen(QPen(QColor(0, 0, 0), 1.5, Qt::SolidLine, Qt::FlatCap));
    // The minus is a 6-unit bar through the lens centre; the plus adds a vertical bar of the same
    // length.
    p.drawLine(QPointF(5.5, 8.5), QPointF(11.5, 8.5));
    if (plus) p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 11.5));
}

// The picture in a 20 x 20 box.
void Draw(QPainter& p, ButtonPicture picture) {
    switch (picture) {
        case ButtonPicture::ArrowRight:
            DrawArrow(p, 0);
            break;
        case ButtonPicture::ArrowUpRight:
            DrawArrow(p, 45);
            break;
        case ButtonPicture::ArrowUp:
            DrawArrow(p, 90);
            break;
        case ButtonPicture::ArrowUpLeft:
            DrawArrow(p, 135);
            break;
        case ButtonPicture::ArrowLeft:
            DrawArrow(p, 180);
            break;
        case ButtonPicture::ArrowDownLeft:
            DrawArrow(p, 225);
            break;
        case ButtonPicture::ArrowDown:
            DrawArrow(p, 270);
            break;
        case ButtonPicture::ArrowDownRight:
            DrawArrow(p, 315);
            break;
        case ButtonPicture::DefaultView:
            DrawTurningArrows(p);
            break;
        case ButtonPicture::ZoomIn:
            DrawMagnifier(p, true);
            break;
        case ButtonPicture::ZoomOut:
            DrawMagnifier(p, false);
            break;
    }
}
}  // namespace

QIcon ButtonIcon(ButtonPicture picture) {
    return PaintedIcon([picture](QPainter& p, QSize pixels) {
        // For a 40 x 40 pixel icon this scales by 2 in each direction; a non-square size stretches
        // the picture.
        p.scale(pixels.width() / 20.0, pixels.height() / 20.0);
        Draw(p, picture);
    });
}
