#include "chart/qt/qpainter_canvas.h"

#include <QFontMetrics>

#include "chart/psy_chart.h"

namespace {
QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter)
    : p_(painter), pen_(Qt::black), fontColour_(Qt::black), font_(QStringLiteral("Sans Serif")) {
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSize(8);
}

void QPainterCanvas::Clear() {
    p_.fillRect(0, 0, kPictureWidth, kPictureHeight, Qt::white);
}

void QPainterCanvas::SetPen(Rgb colour, int width) {
    pen_ = QPen(ToQColor(colour), width < 1 ? 1 : width);
}

void QPainterCanvas::SetFont(Rgb colour, int pointSize) {
    fontColour_ = ToQColor(colour);
    font_.setPointSize(pointSize);
}

void QPainterCanvas::MoveTo(int x, int y) {
    pos_ = QPoint(x, y);
}

void QPainterCanvas::LineTo(int x, int y) {
    p_.setPen(pen_);
    p_.drawLine(pos_, QPoint(x, y));
    pos_ = QPoint(x, y);
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    p_.setPen(pen_);
    p_.setBrush(Qt::white);
    p_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    p_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) {
    p_.setPen(pen_);
    p_.setBrush(Qt::white);
    p_.drawRoundedRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), rx / 2.0, ry / 2.0);
    p_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text) {
    const QString s = QString::fromStdString(text);
    p_.setFont(font_);
    // metrics of the painter's device, so the white box fits the text at any pixel ratio
    const QFontMetrics fm = p_.fontMetrics();
    const QRect box(x, y, fm.horizontalAdvance(s), fm.height());
    p_.fillRect(box, Qt::white);
    p_.setPen(fontColour_);
    p_.drawText(box, Qt::AlignLeft | Qt::AlignTop, s);
}
