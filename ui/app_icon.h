#pragma once

#include <QIcon>

// The program icon (window icon, About box picture), drawn from the same SVG that is installed
// into the icon theme, at the sizes asked for, each once.
QIcon AppIcon();
