#include "chart/qt/chart_text_cache.h"

#include <QFontMetricsF>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace {
// Labels follow the pressure and the view; past this many per size the set starts anew.
constexpr std::size_t kMaxLabelsPerSize = 4096;
}  // namespace

void ChartTextCache::DrawPictures(QPainter& p, const Font& f,
                                  const std::vector<std::pair<Label*, QColor>>& wanted) {
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // rows of the shared picture must fall on whole device pixels
    if (dpr != std::round(dpr) || f.height <= 0) return;
    std::vector<std::pair<Label*, QColor>> todo;
    std::set<std::pair<Label*, QRgb>> seen;
    for (const auto& [l, colour] : wanted) {
        const QRgb key = colour.rgb();
        const bool drawn = std::any_of(l->pictures.begin(), l->pictures.end(),
                                       [key](const auto& pic) { return pic.first == key; });
        // an empty box has no picture to share; PictureOf deals with it alone
        if (!drawn && l->width > 0 && seen.emplace(l, key).second) todo.emplace_back(l, colour);
    }
    // Each label at the left edge of its own band, twice the font's height apart, with a font's
    // height of room on the right: what a glyph draws outside its box lands where no box is, as
    // it would fall outside the label's own picture.
    const int scale = static_cast<int>(dpr);
    const int band = 2 * f.height;
    constexpr std::size_t kPerPass = 64;
    for (std::size_t start = 0; start < todo.size(); start += kPerPass) {
        const std::size_t n = std::min(kPerPass, todo.size() - start);
        int width = 0;
        for (std::size_t i = 0; i < n; ++i) width = std::max(width, todo[start + i].first->width);
        QImage sheet((width + f.height) * scale, static_cast<int>(n) * band * scale,
                     QImage::Format_RGB32);
        sheet.setDevicePixelRatio(dpr);
        sheet.fill(Qt::white);
        {
            QPainter q(&sheet);
            q.setRenderHints(p.renderHints());
            q.setFont(f.font);
            const qreal ascent = QFontMetricsF(q.font()).ascent();
            for (std::size_t i = 0; i < n; ++i) {
                q.setPen(todo[start + i].second);
                q.drawText(QPointF(0, static_cast<int>(i) * band + ascent),
                           todo[start + i].first->text.text());
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            auto& [l, colour] = todo[start + i];
            QImage img(l->width * scale, f.height * scale, QImage::Format_RGB32);
            img.setDevicePixelRatio(dpr);
            const int top = static_cast<int>(i) * band * scale;
            const auto bytes = static_cast<std::size_t>(img.width()) * sizeof(QRgb);
            for (int y = 0; y < img.height(); ++y)
                std::memcpy(img.scanLine(y), sheet.constScanLine(top + y), bytes);
            l->pictures.emplace_back(colour.rgb(), std::move(img));
        }
    }
}

const QImage& ChartTextCache::PictureOf(QPainter& p, const Font& f, Label& l,
                                        const QColor& colour) {
    const QRgb key = colour.rgb();
    for (const auto& [c, img] : l.pictures)
        if (c == key) return img;
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    QImage img(qCeil(l.width * dpr), qCeil(f.height * dpr), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    if (!img.isNull()) {  // an empty text has no box to draw into
        QPainter q(&img);
        q.setRenderHints(p.renderHints());
        q.setFont(f.font);
        q.setPen(colour);
        q.drawStaticText(QPoint(0, 0), l.text);
    }
    l.pictures.emplace_back(key, std::move(img));
    return l.pictures.back().second;
}

void ChartTextCache::Adopt(const QPaintDevice& device) {
    const qreal dpr = device.devicePixelRatioF();
    if (dpr == dpr_ && device.logicalDpiX() == dpiX_ && device.logicalDpiY() == dpiY_) return;
    fonts_.clear();
    dpr_ = dpr;
    dpiX_ = device.logicalDpiX();
    dpiY_ = device.logicalDpiY();
}

ChartTextCache::Font& ChartTextCache::FontOf(QPainter& p, int pointSize) {
    auto [it, added] = fonts_.try_emplace(pointSize);
    Font& f = it->second;
    if (added) {
        f.font = QFont(family_);
        f.font.setStyleHint(QFont::SansSerif);
        f.font.setPointSize(pointSize);
        p.setFont(f.font);
        f.height = p.fontMetrics().height();
    }
    return f;
}

void ChartTextCache::Trim() {
    for (auto& [size, f] : fonts_)
        if (f.labels.size() >= kMaxLabelsPerSize) f.labels.clear();
}

ChartTextCache::Label& ChartTextCache::LabelOf(QPainter& p, Font& f, const std::string& text) {
    if (auto it = f.labels.find(text); it != f.labels.end()) return it->second;
    const QString s = QString::fromStdString(text);
    Label l;
    l.text.setText(s);
    l.text.setTextFormat(Qt::PlainText);
    // one shaping gives both: the box is the advance rounded to whole pixels, as the painter's
    // own metrics round it
    const QFontMetricsF exact(p.font());
    const qreal advance = exact.horizontalAdvance(s);
    l.width = qRound(advance);
    // drawn into that box, a text that does not fit is cut at its edges
    l.clip = advance > l.width || exact.height() > f.height;
    return f.labels.emplace(text, std::move(l)).first->second;
}
