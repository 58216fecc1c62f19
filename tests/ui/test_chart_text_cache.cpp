#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <iterator>
#include <string>
#include <vector>

#include "chart/qt/chart_text_cache.h"

namespace {

// Labels of the chart's kinds: numbers with signs and points, units, names with descenders and
// capitals, spaces at either end, a single character and one wider than the rest.
const char* const kTexts[] = {"-10",       "100",     "0.0123",   "Patm : 101.325  kPa",
                              " RH",       ":  %",    "Tdb",      "Wy jgq",
                              "AH x0.001", "1",       "100% ",    "Hfg",
                              "m3/kg",     "State 2", "AfterPad", ": kJ/kg DA"};

// A painter on a picture of the chart's size, set up as the chart's pictures are.
struct ChartPainter {
    explicit ChartPainter(qreal dpr) : image(QSize(577, 503) * dpr, QImage::Format_RGB32) {
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::white);
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, true);
    }
    QImage image;
    QPainter p;
};

// A label's box is as wide as the painter's own whole-pixel advance of the text, at every size
// and density, fractional ones too.
TEST(ChartTextCache, LabelWidthsAreThePaintersAdvances) {
    std::vector<std::string> texts(std::begin(kTexts), std::end(kTexts));
    for (int i = -40; i <= 120; ++i) {
        texts.push_back(std::to_string(i));
        texts.push_back(std::to_string(i * 0.0137).substr(0, 6));
    }
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        ChartPainter c(dpr);
        ChartTextCache cache;
        for (int size : {8, 10, 12}) {
            ChartTextCache::Font& f = cache.FontOf(c.p, size);
            c.p.setFont(f.font);
            for (const std::string& text : texts)
                EXPECT_EQ(cache.LabelOf(c.p, f, text).width,
                          c.p.fontMetrics().horizontalAdvance(QString::fromStdString(text)))
                    << "'" << text << "' size " << size << " dpr " << dpr;
        }
    }
}

}  // namespace
