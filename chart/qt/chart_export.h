#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <functional>

#include "chart/canvas.h"

class QPaintDevice;
class QPainter;

// One drawing of the chart onto a canvas; the exports call it once per file.
using ChartDrawing = std::function<void(Canvas&)>;

// Logical pixels per inch of the picture: fonts of the exports are laid out at the
// density the window's picture uses, so every export matches it.
inline constexpr int kChartDpi = 96;

// The picture at scale times its size (1, 2, 4), drawn anew at that pixel ratio.
QImage ChartImageAt(int scale, const ChartDrawing& draw);

// PNG file contents of ChartImageAt(scale), with the density of the scale recorded.
QByteArray ChartPng(int scale, const ChartDrawing& draw);

// SVG file contents: lines and texts, 577 x 503 user units.
QByteArray ChartSvg(const ChartDrawing& draw);

// PDF file contents: one page the size of the picture, lines and texts.
QByteArray ChartPdf(const ChartDrawing& draw);

// Draws the chart through painter, scaled to fit into target (device units of the painter)
// and centred there, keeping its proportions. The painter's device must lay out fonts at
// kChartDpi (QPdfWriter and QPrinter set to that resolution).
void DrawChartFitted(QPainter& painter, const QRectF& target, const ChartDrawing& draw);
