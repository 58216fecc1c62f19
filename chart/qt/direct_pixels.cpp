#include "chart/qt/direct_pixels.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool PlainFormat(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

// The first pixel whose left (top) edge lies at or after a device coordinate given in halves of
// a logical pixel: the raster engine's rule for the ends of a stroked rectangle.
int FirstPixel(int halves, int scale) {
    const int twice = halves * scale;  // twice the device coordinate
    return twice >= 0 ? (twice + 1) / 2 : -((-twice) / 2);
}

// a / b in 16.16 fixed point, rounded towards zero
int FixedQuotient(int a, int b) {
    return static_cast<int>(static_cast<long long>(a) * 65536 / b);
}

// A real number in 16.16 fixed point, cut towards zero and kept within the int range.
std::int64_t Fixed(double v) {
    const double t = v * 65536;
    constexpr double kLimit = double(INT_MAX) * 65536, kLow = double(INT_MIN) * 65536;
    if (t > kLimit) return std::int64_t(INT_MAX) * 65536;
    if (t < kLow) return std::int64_t(INT_MIN) * 65536;
    return static_cast<std::int64_t>(t);
}

// x / y, with a huge number of x's sign for y = 0
double Quotient(double x, double y) {
    if (y == 0) return x > 0 ? 1e20 : -1e20;
    return x / y;
}

double SnappedTo64th(double v) {
    return std::floor(v * 64) * (1 / 64.0);
}

// Cuts a segment to the box [xmin, xmax] x [ymin, ymax] as the engine's line drawers cut it, in
// floating point; false where nothing is left.
bool CutSegment(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax,
                double ymin, double ymax) {
    if (x1 < xmin) {
        if (x2 <= xmin) return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
        x1 = xmin;
    } else if (x1 > xmax) {
        if (x2 >= xmax) return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
        x1 = xmax;
    }
    if (x2 < xmin) {
        y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
        x2 = xmin;
    } else if (x2 > xmax) {
        y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
        x2 = xmax;
    }
    if (y1 < ymin) {
        if (y2 <= ymin) return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
        y1 = ymin;
    } else if (y1 > ymax) {
        if (y2 >= ymax) return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
        y1 = ymax;
    }
    if (y2 < ymin) {
        x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
        y2 = ymin;
    } else if (y2 > ymax) {
        x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
        y2 = ymax;
    }
    return true;
}

// Segments reaching this far from the picture are left to the painter, which has its own limits
// for them.
bool Far(const QLine& l) {
    constexpr int kFar = 16384;
    for (int v : {l.x1(), l.y1(), l.x2(), l.y2()})
        if (v < -kFar || v > kFar) return true;
    return false;
}

}  // namespace

std::optional<DirectPixels> DirectPixels::Of(QPainter& p) {
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || !p.paintEngine() ||
        p.paintEngine()->type() != QPaintEngine::Raster)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    if (!PlainFormat(image->format()) || !image->isDetached()) return std::nullopt;
    if (p.testRenderHint(QPainter::Antialiasing) || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const QTransform t = p.deviceTransform();
    const qreal s = t.m11();
    if (t.type() > QTransform::TxScale || t.m22() != s || t.dx() != 0 || t.dy() != 0 ||
        s != std::round(s) || s < 1 || s > 4)
        return std::nullopt;
    DirectPixels d;
    d.scale_ = static_cast<int>(s);
    d.clip_ = image->rect();
    d.device_ = image->rect();
    if (p.hasClipping()) {
        const QRegion r = p.clipRegion();
        if (r.rectCount() != 1) return std::nullopt;
        const QRect c = *r.begin();
        d.clip_ &=
            QRect(c.x() * d.scale_, c.y() * d.scale_, c.width() * d.scale_, c.height() * d.scale_);
    }
    d.bits_ = image->bits();
    d.stride_ = image->bytesPerLine();
    return d;
}

void DirectPixels::Fill(int x1, int x2, int y1, int y2, QRgb colour) {
    x1 = std::max(x1, clip_.left());
    x2 = std::min(x2, clip_.right() + 1);
    y1 = std::max(y1, clip_.top());
    y2 = std::min(y2, clip_.bottom() + 1);
    if (x1 >= x2 || y1 >= y2) return;
    for (int y = y1; y < y2; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits_ + y * stride_);
        std::fill(line + x1, line + x2, colour);
    }
}

bool DirectPixels::StraightLine(const QLine& l, int width, QRgb colour) {
    const bool horizontal = l.y1() == l.y2();
    if (horizontal == (l.x1() == l.x2())) return false;  // a point, or slanted
    if (qAlpha(colour) != 255) return false;
    // the square cap extends the segment by half the width at both ends; in halves of a pixel
    const int lo = horizontal ? std::min(l.x1(), l.x2()) : std::min(l.y1(), l.y2());
    const int hi = horizontal ? std::max(l.x1(), l.x2()) : std::max(l.y1(), l.y2());
    const int across = horizontal ? l.y1() : l.x1();
    const int a1 = FirstPixel(2 * lo - width, scale_);
    const int a2 = FirstPixel(2 * hi + width, scale_);
    const int c1 = FirstPixel(2 * across - width, scale_);
    const int c2 = FirstPixel(2 * across + width, scale_);
    if (horizontal)
        Fill(a1, a2, c1, c2, colour);
    else
        Fill(c1, c2, a1, a2, colour);
    return true;
}

bool DirectPixels::Picture(QPoint topLeft, const QImage& picture) {
    if (picture.format() != QImage::Format_RGB32 || picture.devicePixelRatio() != scale_)
        return false;
    const QRect target = QRect(topLeft * scale_, picture.size()) & clip_;
    if (target.isEmpty()) return true;
    const int sx = target.x() - topLeft.x() * scale_;
    const int sy = target.y() - topLeft.y() * scale_;
    const auto bytes = static_cast<std::size_t>(target.width()) * sizeof(QRgb);
    const qsizetype from = picture.bytesPerLine();
    const uchar* source = picture.constBits() + sy * from + sx * qsizetype(sizeof(QRgb));
    uchar* line = bits_ + target.y() * stride_ + target.x() * qsizetype(sizeof(QRgb));
    for (int y = 0; y < target.height(); ++y, source += from, line += stride_)
        std::memcpy(line, source, bytes);
    return true;
}

bool DirectPixels::SlantedLine(const QLine& l, int width, QRgb colour) {
    if (scale_ != 1 || width > 1 || qAlpha(colour) != 255 || Far(l)) return false;
    if (l.x1() == l.x2() || l.y1() == l.y2()) return false;
    double x1 = l.x1(), y1 = l.y1(), x2 = l.x2(), y2 = l.y2();
    const bool cut = !device_.contains(l.p1()) || !device_.contains(l.p2());
    if (cut && !CutToPicture(x1, y1, x2, y2)) return true;
    // Steps along the longer axis in 26.6 fixed point, the position across it in 16.16, with
    // half a pixel of cap added at both ends; each step sets the pixel the position falls in.
    const int fx1 = static_cast<int>(x1 * 64), fy1 = static_cast<int>(y1 * 64);
    const int fx2 = static_cast<int>(x2 * 64), fy2 = static_cast<int>(y2 * 64);
    const bool steep = std::abs(fx2 - fx1) < std::abs(fy2 - fy1);
    int along1 = steep ? fy1 : fx1, along2 = steep ? fy2 : fx2;
    int across1 = steep ? fx1 : fy1, across2 = steep ? fx2 : fy2;
    if (along1 == along2) return true;
    if (along1 > along2) {
        std::swap(along1, along2);
        std::swap(across1, across2);
    }
    const int step = FixedQuotient(across2 - across1, along2 - along1);
    int across = across1 * 1024 - (step >> 1);
    along1 -= 32;
    along2 += 32;
    const int first = (along1 + 32) >> 6;
    const int end = (along2 + 32) >> 6;
    if (first == end) return true;
    across += ((first * 64 + (step > 0 ? 32 : 0) - along1) * step) >> 6;
    // every pixel lies within a pixel of the segment's box; only a box the clip cuts needs the
    // test per pixel
    if (!cut && clip_.contains(QRect(l.p1(), l.p2()).normalized().adjusted(-1, -1, 1, 1))) {
        if (steep) {
            uchar* line = bits_ + first * stride_;
            for (int y = first; y < end; ++y, across += step, line += stride_)
                reinterpret_cast<QRgb*>(line)[across >> 16] = colour;
        } else {
            for (int x = first; x < end; ++x, across += step)
                reinterpret_cast<QRgb*>(bits_ + (across >> 16) * stride_)[x] = colour;
        }
        return true;
    }
    const int left = clip_.left(), right = clip_.right(), top = clip_.top(),
              bottom = clip_.bottom();
    for (int a = first; a < end; ++a, across += step) {
        const int x = steep ? across >> 16 : a;
        const int y = steep ? a : across >> 16;
        if (x >= left && x <= right && y >= top && y <= bottom)
            reinterpret_cast<QRgb*>(bits_ + y * stride_)[x] = colour;
    }
    return true;
}

// The stroker's rough cut, in floating point, to the picture and a pixel around it.
bool DirectPixels::CutToPicture(double& x1, double& y1, double& x2, double& y2) const {
    return CutSegment(x1, y1, x2, y2, device_.left() - 1, device_.right() + 2, device_.top() - 1,
                      device_.bottom() + 2);
}

bool DirectPixels::WideSlantedLine(const QLine& l, int width, QRgb colour) {
    if (width * scale_ <= 1 || qAlpha(colour) != 255 || Far(l)) return false;
    if (l.x1() == l.x2() || l.y1() == l.y2()) return false;
    // in device pixels, as the engine maps the segment
    const double ax = double(l.x1()) * scale_, ay = double(l.y1()) * scale_;
    const double bx = double(l.x2()) * scale_, by = double(l.y2()) * scale_;
    double w = double(width) * scale_ / std::hypot(bx - ax, by - ay);
    // half the pen's width of square cap at both ends
    const double dx = bx - ax, dy = by - ay;
    double pax = ax - dx * (0.5 * w), pay = ay - dy * (0.5 * w);
    double pbx = bx + dx * (0.5 * w), pby = by + dy * (0.5 * w);
    // cut to the clip, widened by half the pen across the segment
    const double offx = std::abs(dy) * w * 0.5, offy = std::abs(dx) * w * 0.5;
    const double left = clip_.left() - offx, top = clip_.top() - offy;
    const double right = left + ((clip_.right() + 1 + offx) - left);
    const double bottom = top + ((clip_.bottom() + 1 + offy) - top);
    if (!CutSegment(pax, pay, pbx, pby, left, right, top, bottom)) return true;
    {
        const double ox = ax - bx, oy = ay - by, nx = pax - pbx, ny = pay - pby;
        const double w0 = ox * ox + oy * oy, w1 = nx * nx + ny * ny;
        if (w1 == 0) return false;
        w *= std::sqrt(w0 / w1);
    }
    if (static_cast<int>((pby - pay) * 64.) == 0 || static_cast<int>((pbx - pax) * 64.) == 0)
        return false;
    if (pay > pby) {
        std::swap(pax, pbx);
        std::swap(pay, pby);
    }
    // the band's four corners on the 1/64 grid
    const double hx = (pbx - pax) * (0.5 * w), hy = (pby - pay) * (0.5 * w);
    const double px = hy, py = -hx;
    double tx, ty, lx, ly, rx, ry, bx2, by2;
    if (pax < pbx) {
        tx = pax + px, ty = pay + py, lx = pax - px, ly = pay - py;
        rx = pbx + px, ry = pby + py, bx2 = pbx - px, by2 = pby - py;
    } else {
        tx = pax - px, ty = pay - py, lx = pbx - px, ly = pby - py;
        rx = pax + px, ry = pay + py, bx2 = pbx + px, by2 = pby + py;
    }
    tx = SnappedTo64th(tx), ty = SnappedTo64th(ty), lx = SnappedTo64th(lx), ly = SnappedTo64th(ly);
    rx = SnappedTo64th(rx), ry = SnappedTo64th(ry);
    bx2 = SnappedTo64th(bx2), by2 = SnappedTo64th(by2);
    const double topLeftSlope = Quotient(lx - tx, ly - ty);
    const double topRightSlope = Quotient(rx - tx, ry - ty);
    const double bottomLeftSlope = Quotient(bx2 - lx, by2 - ly);
    const double bottomRightSlope = Quotient(bx2 - rx, by2 - ry);
    const std::int64_t tl = Fixed(topLeftSlope), tr = Fixed(topRightSlope);
    const std::int64_t bl = Fixed(bottomLeftSlope), br = Fixed(bottomRightSlope);
    // rows: from the top corner down to the left and right corners, then to the bottom one; each
    // row fills between its left and right edges, sampled at pixel centres
    const int iTop = static_cast<int>(ty + 0.5);
    const int iLeft = ly < 0.5 ? -1 : static_cast<int>(ly - 0.5);
    const int iRight = ry < 0.5 ? -1 : static_cast<int>(ry - 0.5);
    const int iBottom = by2 < 0.5 ? -1 : static_cast<int>(by2 - 0.5);
    std::int64_t leftA = Fixed(tx + 0.5 + (iTop + 0.5 - ty) * topLeftSlope);
    std::int64_t leftB = Fixed(lx + 0.5 + (iLeft + 1.5 - ly) * bottomLeftSlope);
    std::int64_t rightA = Fixed(tx - 0.5 + (iTop + 0.5 - ty) * topRightSlope);
    std::int64_t rightB = Fixed(rx - 0.5 + (iRight + 1.5 - ry) * bottomRightSlope);
    const int clipLeft = clip_.left(), clipRight = clip_.right();
    int y = iTop;
    const auto rows = [&](int last, std::int64_t& li, std::int64_t& ri, std::int64_t ls,
                          std::int64_t rs) {
        const int from = std::min(last + 1, clip_.top());
        if (y < from) {
            li += ls * (from - y);
            ri += rs * (from - y);
            y = from;
        }
        last = std::min(last, clip_.bottom());
        for (; y <= last; ++y, li += ls, ri += rs) {
            const auto x1 = static_cast<int>(std::max<std::int64_t>(li >> 16, clipLeft));
            const auto x2 = static_cast<int>(std::min<std::int64_t>(ri >> 16, clipRight));
            if (x2 >= x1) {
                auto* line = reinterpret_cast<QRgb*>(bits_ + y * stride_);
                for (int x = x1; x <= x2; ++x) line[x] = colour;
            }
        }
    };
    rows(std::min(iLeft, iRight), leftA, rightA, tl, tr);
    rows(iRight, leftB, rightA, bl, tr);
    rows(iLeft, leftA, rightB, tl, br);
    rows(iBottom, leftB, rightB, bl, br);
    return true;
}
