/*
 * Shrinks the horizontal padding of each tab through a proxy style so that a tab bar's preferred
 * width fits a given width.
 */
#include "ui/tab_fit.h"

#include <QProxyStyle>
#include <QTabBar>
#include <algorithm>

namespace {
// The platform's style with less room beside each tab's caption.
class NarrowTabStyle : public QProxyStyle {
  public:
    explicit NarrowTabStyle(int reduction) : reduction_(reduction) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // Padding never drops below 6 pixels, so a very small width can still leave the bar too
        // wide.
        return metric == PM_TabBarTabHSpace ? std::max(kMinimumSpace, value - reduction_) : value;
    }

  private:
    static constexpr int kMinimumSpace = 6;
    int reduction_;
};
}  // namespace

void FitTabsToWidth(QTabBar* bar, int width) {
    const int count = bar->count();
    const int excess = bar->sizeHint().width() - width;
    if (count == 0 || excess <= 0) return;
    // The excess is shared out per tab, rounded up: 25 pixels over 4 tabs gives 7 each.
    auto* style = new NarrowTabStyle((excess + count - 1) / count);
    // Parented to the bar so that the style is deleted with it.
    style->setParent(bar);
    bar->setStyle(style);
}
