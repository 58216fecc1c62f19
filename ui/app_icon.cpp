#include "ui/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resource lives in a static library: pull it in explicitly so the linker keeps it.
static void InitAppIconResource() {
    Q_INIT_RESOURCE(app_icon);
}

QIcon AppIcon() {
    InitAppIconResource();
    // Rendered here rather than through the SVG icon plugin, so the icon never depends on
    // which plugins happen to be installed.
    QSvgRenderer renderer(QStringLiteral(":/icons/vaporlyn.svg"));
    QIcon icon;
    if (!renderer.isValid()) return icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 80, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
