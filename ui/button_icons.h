#pragma once

#include <QIcon>

// Pictures of the icon-only buttons, drawn with QPainter at the sizes and pixel ratios the
// buttons show them.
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

QIcon ButtonIcon(ButtonPicture picture);
