/*
 * Implements Canvas on a QPainter. Segments from MoveTo/LineTo are batched and drawn with one
 * drawLines call by Flush. Every other mark, and any pen change, flushes first, so marks keep
 * their call order. Labels come from a ChartTextCache, either owned or shared. Raster engines copy
 * each label as a cached picture, while other engines draw it as static text on a white box.
 */
#include "chart/qt/qpainter_canvas.h"

#include <QImage>
#include <QPaintEngine>
#include <utility>

#include "chart/psy_chart.h"

namespace {
QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
QRect Box(int x1, int y1, int x2, int y2) {
    // The right and bottom ends are excluded, so Box(0, 0, 10, 5) is 10 x 5 at the origin.
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}
}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter)
    : p_(painter), ownTexts_(std::make_unique<ChartTextCache>()), texts_(*ownTexts_) {
    if (p_.device()) texts_.Adopt(*p_.device());
}

QPainterCanvas::QPainterCanvas(QPainter& painter, ChartTextCache& texts)
    : p_(painter), texts_(texts) {
    if (p_.device()) texts_.Adopt(*p_.device());
    // Only a shared cache has gathered labels from earlier drawings to trim.
    texts_.Trim();
}

QPainterCanvas::~QPainterCanvas() {
    // Once the painter has ended, nothing can be drawn, so the batched segments are dropped.
    if (p_.isActive()) Flush();
}

void QPainterCanvas::Flush() {
    if (lines_.empty()) return;
    p_.setPen(pen_);
    p_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    lines_.clear();
}

// Marks are drawn in order: the segments before a shape go first.
void QPainterCanvas::StartShape() {
    Flush();
    // The pen is set here too, since Flush returns early with no segments batched.
    p_.setPen(pen_);
    p_.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
}

void QPainterCanvas::Clear() {
    Flush();
    p_.fillRect(0, 0, kPictureWidth, kPictureHeight, Qt::white);
}

void QPainterCanvas::SetPen(Rgb colour, int width) {
    // A width below 1 becomes 1. An unchanged pen keeps the batch going without a flush, so each
    // batch is drawn with a single pen.
    const QPen pen(ToQColor(colour), width < 1 ? 1 : width);
    if (pen == pen_) return;
    Flush();
    pen_ = pen;
}

void QPainterCanvas::SetFont(Rgb colour, int pointSize) {
    // No flush is needed here, since text is never batched.
    fontColour_ = ToQColor(colour);
    pointSize_ = pointSize;
}

void QPainterCanvas::SetFill(std::optional<Rgb> colour) {
    // An invalid QColor means no fill: StartShape uses no brush, and FillRect draws nothing.
    fill_ = colour ? ToQColor(*colour) : QColor();
}

void QPainterCanvas::MoveTo(int x, int y) {
    pos_ = QPoint(x, y);
}

void QPainterCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    // Each segment starts where the previous one ended, and is drawn later with the pen in force
    // at Flush.
    lines_.emplace_back(pos_, to);
    pos_ = to;
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    StartShape();
    p_.drawEllipse(Box(x1, y1, x2, y2));
}

void QPainterCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) {
    StartShape();
    // The corner sizes rx and ry are halved into the radii Qt takes.
    p_.drawRoundedRect(Box(x1, y1, x2, y2), rx / 2.0, ry / 2.0);
}

void QPainterCanvas::Polygon(const std::vector<PixelPoint>& points) {
    if (points.empty()) return;
    StartShape();
    std::vector<QPoint> corners;
    corners.reserve(points.size());
    for (const PixelPoint& p : points) corners.emplace_back(p.x, p.y);
    p_.drawPolygon(corners.data(), static_cast<int>(corners.size()));
}

void QPainterCanvas::FillRect(int x1, int y1, int x2, int y2) {
    // An empty or inverted box, or no fill, draws and flushes nothing.
    if (x2 <= x1 || y2 <= y1 || !fill_.isValid()) return;
    Flush();
    p_.fillRect(Box(x1, y1, x2, y2), fill_);
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text) {
    Flush();
    ChartTextCache::Font& f = texts_.FontOf(p_, pointSize_);
    // LabelOf measures with the painter's font, which must be f.font.
    p_.setFont(f.font);
    ChartTextCache::Label& l = texts_.LabelOf(p_, f, text);
    // onto pictures the label on its white box is drawn once per colour and copied from then
    // on: a redraw of the whole range in half the time (bench/chart-figures)
    if (p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Raster) {
        // The picture is made on the first use of each colour and only copied after that.
        p_.drawImage(QPoint(x, y), texts_.PictureOf(p_, f, l, fontColour_));
        return;
    }
    // vector surfaces (SVG, PDF, print) keep the label as text, on its white box and cut at
    // the box's edges where it reaches out of it
    const QRect box(x, y, l.width, f.height);
    p_.fillRect(box, Qt::white);
    p_.setPen(fontColour_);
    if (!l.clip) {
        p_.drawStaticText(box.topLeft(), l.text);
        return;
    }
    p_.save();
    // The clip added for this label is undone by restore.
    p_.setClipRect(box, Qt::IntersectClip);
    p_.drawStaticText(box.topLeft(), l.text);
    p_.restore();
}

void QPainterCanvas::Raster(int x, int y, int columns, int rows, int cell,
                            const std::vector<std::uint32_t>& cells) {
    if (columns <= 0 || rows <= 0 || cell <= 0) return;
    // With fewer cells than columns × rows, nothing is drawn.
    if (cells.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) return;
    Flush();
    // one pixel per cell, scaled up without smoothing so the cells keep sharp edges
    QImage image(columns, rows, QImage::Format_ARGB32_Premultiplied);
    for (int r = 0; r < rows; ++r) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(r));
        // Cells are row-major, index r × columns + c, and each is premultiplied for the image's
        // format.
        for (int c = 0; c < columns; ++c)
            line[c] = qPremultiply(cells[static_cast<std::size_t>(r * columns + c)]);
    }
    const bool smooth = p_.testRenderHint(QPainter::SmoothPixmapTransform);
    p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // For example, 10 x 4 cells with cell 3 fill a 30 x 12 rectangle.
    p_.drawImage(QRect(x, y, columns * cell, rows * cell), image);
    // Restores the caller's hint.
    p_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
