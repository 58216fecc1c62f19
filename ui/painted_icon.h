#pragma once

#include <QIcon>
#include <QSize>
#include <functional>

class QPainter;

// Draws a picture into a transparent square of the given device pixels.
using IconPainter = std::function<void(QPainter&, QSize devicePixels)>;

// An icon drawn on demand: each size a screen asks for is painted the first time and kept, so
// only the sizes in use are ever drawn, each once. Disabled and selected looks come from the
// style, as for an icon made of pixmaps.
QIcon PaintedIcon(IconPainter paint);
