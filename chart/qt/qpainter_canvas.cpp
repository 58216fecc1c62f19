#include "chart/qt/qpainter_canvas.h"

#include <QPaintEngine>
#include <algorithm>
#include <map>
#include <utility>

#include "chart/psy_chart.h"

namespace {
QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Marks, for every segment, whether a later one of the same pen and ends covers it: an open
// table of segment indices, walked from the last segment back.
std::vector<bool> CoveredSegments(const std::vector<QLine>& segments,
                                  const std::vector<int>& pens) {
    std::vector<bool> covered(segments.size(), false);
    std::size_t size = 16;
    while (size < 2 * segments.size()) size *= 2;
    std::vector<int> table(size, -1);
    const auto same = [&](std::size_t a, std::size_t b) {
        return pens[a] == pens[b] && segments[a] == segments[b];
    };
    for (std::size_t i = segments.size(); i-- > 0;) {
        const QLine& l = segments[i];
        std::size_t h = static_cast<std::size_t>(pens[i]);
        for (int v : {l.x1(), l.y1(), l.x2(), l.y2()}) h = h * 1000003u ^ static_cast<unsigned>(v);
        for (std::size_t k = h & (size - 1);; k = (k + 1) & (size - 1)) {
            if (table[k] < 0) {
                table[k] = static_cast<int>(i);
                break;
            }
            if (same(static_cast<std::size_t>(table[k]), i)) {
                covered[i] = true;
                break;
            }
        }
    }
    return covered;
}
}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter)
    : p_(painter), ownTexts_(std::make_unique<ChartTextCache>()), texts_(*ownTexts_) {
    pens_.emplace_back(Qt::black);
    fontColour_ = Qt::black;
    if (p_.device()) texts_.Adopt(*p_.device());
    Reserve();
}

QPainterCanvas::QPainterCanvas(QPainter& painter, ChartTextCache& texts)
    : p_(painter), texts_(texts) {
    pens_.emplace_back(Qt::black);
    fontColour_ = Qt::black;
    if (p_.device()) texts_.Adopt(*p_.device());
    Reserve();
}

// room for a whole chart's marks from the start
void QPainterCanvas::Reserve() {
    marks_.reserve(256);
    segments_.reserve(2048);
    segmentPens_.reserve(2048);
}

QPainterCanvas::~QPainterCanvas() {
    if (p_.isActive()) Flush();
}

void QPainterCanvas::Flush() {
    // a segment drawn again later in the same pen is covered by that later one
    const std::vector<bool> covered = CoveredSegments(segments_, segmentPens_);
    texts_.Trim();
    DrawNewLabels();
    std::vector<QLine> batch;
    direct_ = DirectPixels::Of(p_);
    for (const Mark& m : marks_) Draw(m, batch, covered);
    direct_.reset();
    marks_.clear();
    segments_.clear();
    segmentPens_.clear();
    points_.clear();
    images_.clear();
}

void QPainterCanvas::UsePen(PainterPen which, int pen, const QColor& colour) {
    if (which == PainterPen::Lines) {
        if (painterPen_ == which && painterLinePen_ == pen) return;
        p_.setPen(pens_[static_cast<std::size_t>(pen)]);
        painterLinePen_ = pen;
    } else {
        if (painterPen_ == which && painterTextColour_ == colour) return;
        p_.setPen(colour);
        painterTextColour_ = colour;
    }
    painterPen_ = which;
}

void QPainterCanvas::Draw(const Mark& m, std::vector<QLine>& batch,
                          const std::vector<bool>& covered) {
    const bool white = std::exchange(white_, white_ && m.kind == Mark::Kind::Clear);
    switch (m.kind) {
        case Mark::Kind::Clear:
            // a surface that is white already is not filled a second time
            if (!white) p_.fillRect(0, 0, kPictureWidth, kPictureHeight, Qt::white);
            return;
        case Mark::Kind::Lines: {
            batch.clear();
            const QPen& pen = pens_[static_cast<std::size_t>(m.pen)];
            const QRgb colour = pen.color().rgba();
            for (int i = m.first; i < m.first + m.count; ++i) {
                if (covered[static_cast<std::size_t>(i)]) continue;
                const QLine& l = segments_[static_cast<std::size_t>(i)];
                if (!direct_ || !(direct_->StraightLine(l, pen.width(), colour) ||
                                  direct_->SlantedLine(l, pen.width(), colour) ||
                                  direct_->WideSlantedLine(l, pen.width(), colour)))
                    batch.push_back(l);
            }
            if (batch.empty()) return;
            UsePen(PainterPen::Lines, m.pen);
            p_.drawLines(batch.data(), static_cast<int>(batch.size()));
            return;
        }
        case Mark::Kind::Ellipse:
            UsePen(PainterPen::Lines, m.pen);
            if (m.fill.isValid()) p_.setBrush(m.fill);
            p_.drawEllipse(QRect(QPoint(m.v[0], m.v[1]), QPoint(m.v[2] - 1, m.v[3] - 1)));
            p_.setBrush(Qt::NoBrush);
            return;
        case Mark::Kind::RoundRect:
            UsePen(PainterPen::Lines, m.pen);
            if (m.fill.isValid()) p_.setBrush(m.fill);
            p_.drawRoundedRect(QRect(QPoint(m.v[0], m.v[1]), QPoint(m.v[2] - 1, m.v[3] - 1)),
                               m.v[4] / 2.0, m.v[5] / 2.0);
            p_.setBrush(Qt::NoBrush);
            return;
        case Mark::Kind::Polygon:
            UsePen(PainterPen::Lines, m.pen);
            if (m.fill.isValid()) p_.setBrush(m.fill);
            p_.drawPolygon(points_.data() + m.first, m.count);
            p_.setBrush(Qt::NoBrush);
            return;
        case Mark::Kind::FillRect:
            if (m.fill.isValid())
                p_.fillRect(QRect(QPoint(m.v[0], m.v[1]), QPoint(m.v[2] - 1, m.v[3] - 1)), m.fill);
            return;
        case Mark::Kind::Text:
            DrawText(m);
            return;
        case Mark::Kind::Raster: {
            // one pixel per cell, scaled up without smoothing so the cells keep sharp edges
            const bool smooth = p_.testRenderHint(QPainter::SmoothPixmapTransform);
            p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
            const QImage& image = images_[static_cast<std::size_t>(m.image)];
            p_.drawImage(QRect(m.v[0], m.v[1], image.width() * m.v[2], image.height() * m.v[2]),
                         image);
            p_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            return;
        }
    }
}

// The pictures of labels this drawing shows for the first time, drawn together before the marks.
void QPainterCanvas::DrawNewLabels() {
    if (!p_.paintEngine() || p_.paintEngine()->type() != QPaintEngine::Raster) return;
    std::map<ChartTextCache::Font*, std::vector<std::pair<ChartTextCache::Label*, QColor>>> wanted;
    for (Mark& m : marks_) {
        if (m.kind != Mark::Kind::Text) continue;
        ChartTextCache::Font& f = texts_.FontOf(p_, m.pointSize);
        if (painterFont_ != &f) {
            p_.setFont(f.font);
            painterFont_ = &f;
        }
        ChartTextCache::Label& l = texts_.LabelOf(p_, f, m.text);
        m.font = &f;
        m.label = &l;
        const QRgb key = m.colour.rgb();
        if (std::none_of(l.pictures.begin(), l.pictures.end(),
                         [key](const auto& pic) { return pic.first == key; }))
            wanted[&f].emplace_back(&l, m.colour);
    }
    for (const auto& [f, labels] : wanted) texts_.DrawPictures(p_, *f, labels);
}

void QPainterCanvas::DrawText(const Mark& m) {
    ChartTextCache::Font& f = m.font ? *m.font : texts_.FontOf(p_, m.pointSize);
    if (painterFont_ != &f) {
        p_.setFont(f.font);
        painterFont_ = &f;
    }
    ChartTextCache::Label& l = m.label ? *m.label : texts_.LabelOf(p_, f, m.text);
    // the text on its white box (metrics of the painter's device, so the box fits the text at
    // any pixel ratio), drawn once and copied from then on
    if (p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Raster) {
        const QImage& picture = texts_.PictureOf(p_, f, l, m.colour);
        const QPoint at(m.v[0], m.v[1]);
        if (!direct_ || !direct_->Picture(at, picture)) p_.drawImage(at, picture);
        return;
    }
    // vector surfaces (SVG, PDF, print) keep the label as text
    const QRect box(m.v[0], m.v[1], l.width, f.height);
    p_.fillRect(box, Qt::white);
    UsePen(PainterPen::Text, -1, m.colour);
    if (!l.clip) {
        p_.drawStaticText(box.topLeft(), l.text);
        return;
    }
    p_.save();
    p_.setClipRect(box, Qt::IntersectClip);
    p_.drawStaticText(box.topLeft(), l.text);
    p_.restore();
}

void QPainterCanvas::Clear() {
    marks_.emplace_back(Mark::Kind::Clear);
}

void QPainterCanvas::SetPen(Rgb colour, int width) {
    const QPen pen(ToQColor(colour), width < 1 ? 1 : width);
    if (pen == pens_[static_cast<std::size_t>(pen_)]) return;
    for (std::size_t i = 0; i < pens_.size(); ++i) {
        if (pens_[i] == pen) {
            pen_ = static_cast<int>(i);
            return;
        }
    }
    pens_.push_back(pen);
    pen_ = static_cast<int>(pens_.size() - 1);
}

void QPainterCanvas::SetFont(Rgb colour, int pointSize) {
    fontColour_ = ToQColor(colour);
    pointSize_ = pointSize;
}

void QPainterCanvas::MoveTo(int x, int y) {
    pos_ = QPoint(x, y);
}

void QPainterCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (marks_.empty() || marks_.back().kind != Mark::Kind::Lines || marks_.back().pen != pen_) {
        Mark m(Mark::Kind::Lines);
        m.pen = pen_;
        m.first = static_cast<int>(segments_.size());
        marks_.push_back(std::move(m));
    }
    segments_.emplace_back(pos_, to);
    segmentPens_.push_back(pen_);
    ++marks_.back().count;
    pos_ = to;
}

void QPainterCanvas::SetFill(std::optional<Rgb> colour) {
    fill_ = colour ? ToQColor(*colour) : QColor();
}

void QPainterCanvas::AddShape(Mark::Kind kind, std::array<int, 6> v) {
    Mark m(kind);
    m.pen = pen_;
    m.fill = fill_;
    m.v = v;
    marks_.push_back(std::move(m));
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    AddShape(Mark::Kind::Ellipse, {x1, y1, x2, y2, 0, 0});
}

void QPainterCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) {
    AddShape(Mark::Kind::RoundRect, {x1, y1, x2, y2, rx, ry});
}

void QPainterCanvas::Polygon(const std::vector<PixelPoint>& points) {
    if (points.empty()) return;
    AddShape(Mark::Kind::Polygon, {});
    marks_.back().first = static_cast<int>(points_.size());
    marks_.back().count = static_cast<int>(points.size());
    for (const PixelPoint& p : points) points_.emplace_back(p.x, p.y);
}

void QPainterCanvas::FillRect(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    AddShape(Mark::Kind::FillRect, {x1, y1, x2, y2, 0, 0});
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text) {
    Mark m(Mark::Kind::Text);
    m.v = {x, y, 0, 0, 0, 0};
    m.colour = fontColour_;
    m.pointSize = pointSize_;
    m.text = text;
    marks_.push_back(std::move(m));
}

void QPainterCanvas::Raster(int x, int y, int columns, int rows, int cell,
                            const std::vector<std::uint32_t>& cells) {
    if (columns <= 0 || rows <= 0 || cell <= 0) return;
    if (cells.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) return;
    Mark m(Mark::Kind::Raster);
    m.v = {x, y, cell, 0, 0, 0};
    // premultiplied: the format QPainter blends fastest
    m.image = static_cast<int>(images_.size());
    QImage& image = images_.emplace_back(columns, rows, QImage::Format_ARGB32_Premultiplied);
    for (int r = 0; r < rows; ++r) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(r));
        for (int c = 0; c < columns; ++c)
            line[c] = qPremultiply(cells[static_cast<std::size_t>(r * columns + c)]);
    }
    marks_.push_back(std::move(m));
}
