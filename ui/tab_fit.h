#pragma once

class QTabBar;

// Narrows the side padding of the tabs, as little as needed, so that all of them fit on one
// row of the given width. The tabs keep the look of the platform's style.
void FitTabsToWidth(QTabBar* bar, int width);
