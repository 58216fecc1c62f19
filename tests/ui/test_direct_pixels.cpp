/*
 * Checks that QPainterCanvas, when it writes pixels straight into a 32-bit image, gives exactly
 * what QPainter draws into a 24-bit image. Each test hands a drawing callback to ExpectSamePixels,
 * which runs it on both images at a given device pixel ratio and compares them pixel by pixel. The
 * cases cover straight and slanted segments of several widths, clipped and far-off coordinates,
 * text, and a whole chart drawn by ChartModel.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "chart/chart_model.h"
#include "chart/qt/qpainter_canvas.h"
#include "core/air_state.h"

namespace {

// The same drawing into a 32-bit picture, whose pixels the canvas writes directly, and into a
// 24-bit one, where QPainter draws every mark itself; the chart's colours survive both exactly.
void ExpectSamePixels(qreal dpr, QSize logical, const std::function<void(Canvas&)>& draw) {
    // Holds the RGB32 result of the first pass so the RGB888 pass has something to compare with,
    // which makes the order of formats in the loop matter.
    QImage direct;
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
        // The image is sized in device pixels (logical * dpr) with the ratio set, so the drawing
        // uses logical coordinates at every dpr.
        QImage img(logical * dpr, format);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            // Lines are drawn without antialiasing so both images must agree on every pixel; text
            // is antialiased in both.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            // The clip leaves a 3-pixel margin on the right and bottom, so marks cut at the clip
            // edge are compared as well as marks cut at the picture edge.
            p.setClipRect(QRect(QPoint(0, 0), logical - QSize(3, 3)));
            // The inner scope ends the painter after Flush, so every buffered mark is in img
            // before it is copied or converted.
            QPainterCanvas canvas(p);
            draw(canvas);
            canvas.Flush();
        }
        if (format == QImage::Format_RGB32) {
            direct = img;
            continue;
        }
        // The RGB888 image is converted to RGB32 so both are read in one format; the first
        // differing pixel stops the test and reports its dpr and position.
        const QImage painted = img.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(direct.size(), painted.size());
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                ASSERT_EQ(direct.pixel(x, y), painted.pixel(x, y))
                    << "dpr " << dpr << " at " << x << "," << y;
    }
}

TEST(DirectPixels, StraightLinesAsQPainterDrawsThem) {
    struct Segment {
        int x1, y1, x2, y2, width;
    };
    // These are horizontal and vertical segments in both directions, widths 1 to 4, and single
    // points. Some start or end off the 60 by 60 picture or in its clipped margin from 57 on.
    const Segment segments[] = {
        {10, 10, 20, 10, 1}, {20, 12, 10, 12, 1}, {10, 14, 10, 30, 1}, {12, 30, 12, 14, 1},
        {10, 34, 30, 34, 2}, {34, 10, 34, 30, 2}, {10, 38, 30, 38, 3}, {38, 10, 38, 30, 3},
        {40, 40, 40, 40, 1}, {42, 42, 42, 42, 2}, {44, 40, 50, 46, 1}, {-5, 0, 20, 0, 2},
        {-9, 5, 80, 5, 1},   {0, -4, 0, 70, 2},   {56, -3, 56, 90, 1}, {20, 56, 90, 56, 2},
        {57, 20, 57, 30, 3}, {1, 48, 1, 58, 1},   {30, 58, 30, 50, 2}, {25, 45, 32, 45, 4},
    };
    for (qreal dpr : {1.0, 2.0, 3.0, 4.0}) {
        ExpectSamePixels(dpr, QSize(60, 60), [&](Canvas& c) {
            for (const Segment& s : segments) {
                // Odd widths draw in blue and even widths in red.
                c.SetPen(s.width % 2 ? colors::Blue : colors::Red, s.width);
                c.MoveTo(s.x1, s.y1);
                c.LineTo(s.x2, s.y2);
            }
            c.SetFont(colors::Black, 8);
            // Text starting at x = -4 is partly cut at the left edge.
            c.TextOut(-4, 20, "-10");
            c.TextOut(40, 52, "RH 100%");
        });
    }
}

// Slanted lines of every slope, length and width: fans of segments between two rings, some
// centred outside the picture so their segments are cut at its edges, a grid of the shortest
// steps in every direction, and segments that end on or beyond the picture's edges.
TEST(DirectPixels, SlantedLinesAsQPainterDrawsThem) {
    // A fan draws count segments from radius inner to radius outer around (cx, cy); with inner 0
    // they all start at the centre.
    struct Fan {
        int cx, cy, inner, outer, count;
    };
    const Fan fans[] = {{60, 60, 0, 55, 72},     {60, 60, 20, 58, 97},   {170, 60, 3, 9, 40},
                        {170, 60, 12, 50, 131},  {60, 170, 31, 44, 180}, {170, 170, 1, 57, 64},
                        {-40, 115, 0, 150, 90},  {275, 90, 0, 160, 77},  {100, -45, 0, 170, 83},
                        {130, 281, 30, 190, 61}, {-7, -5, 0, 240, 50}};
    const Rgb colours[] = {colors::Red, colors::Blue, colors::Green};
    for (qreal dpr : {1.0, 2.0}) {
        for (int width : {1, 2, 3})
            for (const Fan& f : fans) {
                ExpectSamePixels(dpr, QSize(230, 230), [&](Canvas& c) {
                    for (int i = 0; i < f.count; ++i) {
                        // The angle is 2π·i/count, so a count of 72 spaces the segments 5 degrees
                        // apart.
                        const double a = 6.283185307179586 * i / f.count;
                        c.SetPen(colours[i % 3], width);
                        // Endpoints are rounded to int, so the segments of one fan take many
                        // different integer slopes.
                        c.MoveTo(f.cx + static_cast<int>(std::lround(f.inner * std::cos(a))),
                                 f.cy + static_cast<int>(std::lround(f.inner * std::sin(a))));
                        c.LineTo(f.cx + static_cast<int>(std::lround(f.outer * std::cos(a))),
                                 f.cy + static_cast<int>(std::lround(f.outer * std::sin(a))));
                    }
                });
            }
        ExpectSamePixels(dpr, QSize(230, 230), [&](Canvas& c) {
            for (int dx = -4; dx <= 4; ++dx)
                for (int dy = -4; dy <= 4; ++dy) {
                    // A 9 by 9 grid of cells 22 pixels apart, from 20 to 196. Each cell draws one
                    // step of (dx, dy) with both in -4..4, the zero-length step included.
                    const int x = 20 + (dx + 4) * 22, y = 20 + (dy + 4) * 22;
                    // Colour and width (1 to 3) vary with the cell so that neighbouring cells
                    // differ.
                    c.SetPen(colours[(dx + dy + 8) % 3], 1 + (dx + 4) % 3);
                    c.MoveTo(x, y);
                    c.LineTo(x + dx, y + dy);
                }
            // ends on the edges, outside them, and across the clipped margin
            const int ends[][4] = {{0, 0, 40, 17},          {229, 229, 180, 200},
                                   {0, 229, 30, 180},       {229, 0, 200, 60},
                                   {-20, 50, 40, 70},       {210, 100, 260, 130},
                                   {100, -9, 120, 40},      {90, 200, 97, 300},
                                   {5, 226, 225, 221},      {226, 5, 221, 225},
                                   {-50, -40, 300, 290},    {227, 10, 224, 100},
                                   {-20000, 3, 20000, 150}, {-2000000000, 0, 2000000000, 229}};
            // The list of ends is drawn twice, at width 1 in blue and at width 2 in red, and
            // reaches coordinates of ±2000000000.
            for (int width : {1, 2}) {
                c.SetPen(width == 1 ? colors::Blue : colors::Red, width);
                for (const auto& e : ends) {
                    c.MoveTo(e[0], e[1]);
                    c.LineTo(e[2], e[3]);
                }
            }
        });
    }
}

TEST(DirectPixels, WholeChartAsQPainterDrawsIt) {
    AirState s = StartState();
    ChartModel chart(s.Patm);
    // The widest view, with centralizing and every curve family switched on, so the full chart is
    // drawn at both ratios.
    chart.SetView(kMaxHalfWidth, 0);
    ChartOptions o;
    o.centralize = true;
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    for (qreal dpr : {1.0, 2.0})
        ExpectSamePixels(dpr, QSize(kPictureWidth, kPictureHeight),
                         [&](Canvas& c) { chart.Draw(Overlay::State, s, o, {}, c); });
}

}  // namespace
