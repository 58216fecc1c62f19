#pragma once

#include <QIcon>
#include <QPixmap>

// Pictures of the icon-only buttons, drawn with QPainter at several pixel ratios.
enum class ButtonPicture {
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    ArrowUpLeft,
    ArrowUpRight,
    ArrowDownLeft,
    ArrowDownRight,
    DefaultView,  // two arrows turning in a circle
    ZoomIn,       // magnifier with a plus
    ZoomOut,      // magnifier with a minus
};

QIcon DrawButtonIcon(ButtonPicture picture, int logicalSize);
