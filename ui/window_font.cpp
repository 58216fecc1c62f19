#include "ui/window_font.h"

#include <QFontDatabase>

QFont WindowFont() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}
