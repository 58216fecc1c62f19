#include "chart/qt/chart_text_cache.h"

#include <QFontMetricsF>
#include <QtMath>

namespace {
// Labels follow the pressure and the view; past this many per size the set starts anew.
constexpr std::size_t kMaxLabelsPerSize = 4096;
}  // namespace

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
