#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of frame size `size` goes beside the main window's frame so both show whole
// on the screen's available area: to its right where it fits, else to its left, else at the
// screen's right edge (over the main window's right part, away from the chart on its left);
// its top level with the main window's, kept on the screen.
QPoint BesidePosition(const QRect& mainFrame, const QSize& size, const QRect& screen);

// Moves window beside main (on main's screen) the first time it is placed; later the user's
// own placement stays.
void PlaceBesideOnce(QWidget& window, const QWidget& main);
