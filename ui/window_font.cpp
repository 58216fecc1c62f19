/*
 * Builds the shared window font: TextFace at 11 pixels, sans-serif fallback.
 */
#include "ui/window_font.h"

#include "chart/qt/text_face.h"

QFont WindowFont() {
    QFont f(TextFace());
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}
