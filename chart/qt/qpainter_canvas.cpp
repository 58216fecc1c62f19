#include "chart/qt/qpainter_canvas.h"

#include "chart/psy_chart.h"

namespace {
QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter)
    : p_(painter),
      ownTexts_(std::make_unique<ChartTextCache>()),
      texts_(*ownTexts_),
      pen_(Qt::black),
      fontColour_(Qt::black) {
    if (p_.device()) texts_.Adopt(*p_.device());
}

QPainterCanvas::QPainterCanvas(QPainter& painter, ChartTextCache& texts)
    : p_(painter), texts_(texts), pen_(Qt::black), fontColour_(Qt::black) {
    if (p_.device()) texts_.Adopt(*p_.device());
}

QPainterCanvas::~QPainterCanvas() {
    if (p_.isActive()) Flush();
}

void QPainterCanvas::Flush() {
    if (lines_.empty()) return;
    UsePen(PainterPen::Lines);
    p_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    lines_.clear();
}

void QPainterCanvas::UsePen(PainterPen which) {
    if (painterPen_ == which) return;
    if (which == PainterPen::Lines)
        p_.setPen(pen_);
    else
        p_.setPen(fontColour_);
    painterPen_ = which;
}

void QPainterCanvas::Clear() {
    Flush();
    p_.fillRect(0, 0, kPictureWidth, kPictureHeight, Qt::white);
}

void QPainterCanvas::SetPen(Rgb colour, int width) {
    const QPen pen(ToQColor(colour), width < 1 ? 1 : width);
    if (pen == pen_) return;
    Flush();
    pen_ = pen;
    if (painterPen_ == PainterPen::Lines) painterPen_ = PainterPen::Unknown;
}

void QPainterCanvas::SetFont(Rgb colour, int pointSize) {
    const QColor c = ToQColor(colour);
    if (c != fontColour_) {
        fontColour_ = c;
        if (painterPen_ == PainterPen::Text) painterPen_ = PainterPen::Unknown;
    }
    pointSize_ = pointSize;
}

void QPainterCanvas::MoveTo(int x, int y) {
    pos_ = QPoint(x, y);
}

void QPainterCanvas::LineTo(int x, int y) {
    lines_.emplace_back(pos_, QPoint(x, y));
    pos_ = QPoint(x, y);
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Flush();
    UsePen(PainterPen::Lines);
    p_.setBrush(Qt::white);
    p_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    p_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) {
    Flush();
    UsePen(PainterPen::Lines);
    p_.setBrush(Qt::white);
    p_.drawRoundedRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), rx / 2.0, ry / 2.0);
    p_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text) {
    Flush();
    ChartTextCache::Font& f = texts_.FontOf(p_, pointSize_);
    if (painterFont_ != &f) {
        p_.setFont(f.font);
        painterFont_ = &f;
    }
    const ChartTextCache::Label& l = texts_.LabelOf(p_, f, text);
    // metrics of the painter's device, so the white box fits the text at any pixel ratio
    const QRect box(x, y, l.width, f.height);
    p_.fillRect(box, Qt::white);
    UsePen(PainterPen::Text);
    if (l.clip) {
        p_.save();
        p_.setClipRect(box, Qt::IntersectClip);
        p_.drawStaticText(box.topLeft(), l.text);
        p_.restore();
    } else {
        p_.drawStaticText(box.topLeft(), l.text);
    }
}
