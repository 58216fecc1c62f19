#pragma once

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <optional>

// The pixels of a plain 32-bit picture that a QPainter draws into at a whole-number scale,
// without antialiasing and clipped to at most one rectangle. Solid horizontal and vertical lines
// and opaque label pictures are then written straight into them, pixel for pixel as the raster
// engine draws them, without its per-pixel and per-call work; so are slanted one-pixel lines at
// scale 1, stepped as the engine's aliased one-pixel stroker steps them, and wider slanted lines,
// filled row by row as its aliased line rasterizer fills them.
class DirectPixels {
  public:
    // nullopt where the painter's target is anything else (vector surfaces, odd ratios, ...).
    static std::optional<DirectPixels> Of(QPainter& p);

    // A segment in logical pixels with a solid pen of this width and the default square cap.
    // False, with nothing written, unless the segment is horizontal or vertical and not a point.
    bool StraightLine(const QLine& l, int width, QRgb colour);
    // A slanted segment with a solid pen one pixel wide and the default square cap, at scale 1
    // False, with nothing written, for anything else.
    bool SlantedLine(const QLine& l, int width, QRgb colour);
    // A slanted segment whose pen is more than one device pixel wide (any pen at scale 2 and
    // more), square cap, well inside the clip: the band the raster engine's aliased line
    // rasterizer fills. False, with nothing written, for anything else.
    bool WideSlantedLine(const QLine& l, int width, QRgb colour);
    // An opaque 32-bit picture at the same pixel ratio, its top left at a logical point.
    // False, with nothing written, for any other picture.
    bool Picture(QPoint topLeft, const QImage& picture);

  private:
    void Fill(int x1, int x2, int y1, int y2, QRgb colour);  // device pixels, ends excluded
    // False where nothing of the segment is left.
    bool CutToPicture(double& x1, double& y1, double& x2, double& y2) const;

    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    QRect clip_;    // device pixels
    QRect device_;  // the whole picture
    int scale_ = 1;
};
