/*
 * Works out and applies a one-time position for a secondary window beside the main window, clamped
 * to the screen's available area of the main window's screen.
 */
#include "ui/window_beside.h"

#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

QPoint BesidePosition(const QRect& mainFrame, const QSize& size, const QRect& screen) {
    int x = mainFrame.right() + 1;
    // Example: main frame 100..899, window width 400, screen 0..1199: x = 900 would end at 1299,
    // past 1199, so the left side gives -300, below 0, and x becomes 1200 - 400 = 800.
    if (x + size.width() - 1 > screen.right()) {
        x = mainFrame.left() - size.width();
        if (x < screen.left()) x = screen.right() + 1 - size.width();
    }
    x = std::max(x, screen.left());
    // The top matches the main window's, raised when the bottom would leave the screen, then never
    // above the screen's top.
    const int y =
        std::max(std::min(mainFrame.top(), screen.bottom() + 1 - size.height()), screen.top());
    return {x, y};
}

void PlaceBesideOnce(QWidget& window, const QWidget& main) {
    // The mark is set before the screen check, so a window with no screen on the first call is
    // never placed by later calls.
    static const char* const kPlaced = "vaporlynPlacedBeside";
    if (window.property(kPlaced).toBool()) return;
    window.setProperty(kPlaced, true);
    const QScreen* screen = main.screen();
    if (!screen) return;
    // the frame is not known before the first showing: the title bar is guessed
    constexpr int kTitle = 30;
    const QSize frame(window.width(), window.height() + kTitle);
    window.move(BesidePosition(main.frameGeometry(), frame, screen->availableGeometry()));
}
