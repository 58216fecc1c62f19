#include "ui/app_icon.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

#include "ui/painted_icon.h"

// The resource lives in a static library: pull it in explicitly so the linker keeps it.
static void InitAppIconResource() {
    Q_INIT_RESOURCE(app_icon);
}

namespace {
QIcon* shared = nullptr;

void DropShared() {
    delete shared;
    shared = nullptr;
}

QIcon MakeAppIcon() {
    InitAppIconResource();
    // Read when a picture is first asked for, and kept for the other sizes. Rendered here
    // rather than through the SVG icon plugin, so the icon never depends on which plugins
    // happen to be installed.
    auto renderer = std::make_shared<std::unique_ptr<QSvgRenderer>>();
    return PaintedIcon([renderer](QPainter& p, QSize pixels) {
        if (!*renderer)
            *renderer = std::make_unique<QSvgRenderer>(QStringLiteral(":/icons/vaporlyn.svg"));
        if ((*renderer)->isValid()) (*renderer)->render(&p, QRectF(QPointF(0, 0), pixels));
    });
}
}  // namespace

QIcon AppIcon() {
    // One icon for the window and the About box, so each size is drawn once.
    if (!shared) {
        shared = new QIcon(MakeAppIcon());
        // its pictures go before the application does
        qAddPostRoutine(DropShared);
    }
    return *shared;
}
