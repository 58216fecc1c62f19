#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "chart/qt/chart_text_cache.h"

namespace {

// Labels of the chart's kinds: numbers with signs and points, units, names with descenders and
// capitals, spaces at either end, a single character and one wider than the rest.
const char* const kTexts[] = {"-10",       "100",     "0.0123",   "Patm : 101.325  kPa",
                              " RH",       ":  %",    "Tdb",      "Wy jgq",
                              "AH x0.001", "1",       "100% ",    "Hfg",
                              "m3/kg",     "State 2", "AfterPad", ": kJ/kg DA"};
const QColor kColours[] = {Qt::black, Qt::red, QColor(0, 128, 128), QColor(192, 192, 192)};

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

// Label pictures drawn together match, pixel for pixel, those drawn one at a time, for every
// size, colour and density the chart uses; more labels than one pass draws, an empty one too.
TEST(ChartTextCache, PicturesDrawnTogetherMatchPicturesDrawnAlone) {
    std::vector<std::string> texts(std::begin(kTexts), std::end(kTexts));
    for (int i = -40; i <= 40; i += 3) texts.push_back(std::to_string(i));
    texts.push_back("");
    for (qreal dpr : {1.0, 2.0, 3.0}) {
        for (int size : {8, 10, 12}) {
            ChartPainter alone(dpr), together(dpr);
            ChartTextCache one, all;
            ChartTextCache::Font& f1 = one.FontOf(alone.p, size);
            alone.p.setFont(f1.font);
            ChartTextCache::Font& f2 = all.FontOf(together.p, size);
            together.p.setFont(f2.font);
            std::vector<std::pair<ChartTextCache::Label*, QColor>> wanted;
            for (const std::string& text : texts)
                for (const QColor& colour : kColours)
                    wanted.emplace_back(&all.LabelOf(together.p, f2, text), colour);
            all.DrawPictures(together.p, f2, wanted);
            for (const auto& [label, colour] : wanted)
                ASSERT_TRUE(label->width == 0 || !label->pictures.empty()) << "drawn together";
            for (const std::string& text : texts) {
                ChartTextCache::Label& a = one.LabelOf(alone.p, f1, text);
                ChartTextCache::Label& b = all.LabelOf(together.p, f2, text);
                ASSERT_EQ(a.width, b.width) << text;
                for (const QColor& colour : kColours) {
                    const QImage& expected = one.PictureOf(alone.p, f1, a, colour);
                    const QImage& got = all.PictureOf(together.p, f2, b, colour);
                    ASSERT_EQ(got.size(), expected.size()) << text;
                    EXPECT_EQ(got.devicePixelRatio(), expected.devicePixelRatio());
                    EXPECT_TRUE(got == expected)
                        << "'" << text << "' size " << size << " dpr " << dpr << " colour "
                        << colour.name().toStdString();
                }
            }
        }
    }
}

}  // namespace
