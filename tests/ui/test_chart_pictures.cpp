#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>

#include "chart/chart_model.h"
#include "chart/points_layer.h"
#include "chart/qt/chart_image.h"
#include "chart/qt/text_face.h"
#include "core/air_state.h"
#include "tests/ui/artifacts.h"

namespace {

// The chart of the start state, drawn as the main window draws it first.
struct StartChart {
    StartChart() { o.centralize = true; }
    QImage Render(qreal dpr) {
        chart.Update(Overlay::State, s, o);
        return RenderChartImage(dpr, [&](Canvas& c) { chart.Draw(s, o, {}, c); });
    }

    AirState s = StartState();
    ChartModel chart{s.Patm};
    const ChartView& v = chart.View();
    ChartOptions o;
};

int CountPixels(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

TEST(ChartPictures, StartStateAtOrdinaryAndHighDensity) {
    StartChart chart;
    const QImage one = chart.Render(1.0);
    ASSERT_EQ(one.size(), QSize(577, 503));
    EXPECT_TRUE(SaveArtifact(one, "chart_start.png"));

    const QImage two = chart.Render(2.0);
    EXPECT_EQ(two.width(), 1154);
    EXPECT_EQ(two.height(), 1006);
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    EXPECT_TRUE(SaveArtifact(two, "chart_start_dpr2.png"));

    // the state marker is blue, the bottom edge black, the air above saturation white
    EXPECT_EQ(one.pixel(275 + 3, 351) & 0xffffff, qRgb(0, 0, 255) & 0xffffff);
    EXPECT_EQ(one.pixel(300, 480) & 0xffffff, 0u);
    EXPECT_EQ(one.pixel(200, 100) & 0xffffff, 0xffffffu);
    // crisp lines: only the colours of the chart, no blended edges along lines
    const int blue1 = CountPixels(one, qRgb(0, 0, 255));
    const int blue2 = CountPixels(two, qRgb(0, 0, 255));
    EXPECT_GT(blue1, 100);
    EXPECT_NEAR(blue2, 4 * blue1, blue1);
}

TEST(ChartPictures, ZoomedOutWithAllFamilies) {
    StartChart chart;
    chart.chart.SetView(60, 0);
    chart.o.T = chart.o.RH = chart.o.AH = chart.o.Pw = chart.o.H = chart.o.SV = true;
    const QImage img = chart.Render(1.0);
    EXPECT_TRUE(SaveArtifact(img, "chart_all_families.png"));
    EXPECT_EQ(chart.v.ViewLeft, 0);
    EXPECT_EQ(chart.v.ViewRight, 110);
    for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 128, 128), qRgb(192, 192, 192),
                   qRgb(128, 128, 128), qRgb(0, 0, 255)})
        EXPECT_GT(CountPixels(img, c), 50) << std::hex << c;
    EXPECT_TRUE(SaveArtifact(chart.Render(2.0), "chart_all_families_dpr2.png"));
}

TEST(ChartPictures, OddPixelRatiosGiveAPicture) {
    StartChart chart;
    EXPECT_EQ(chart.Render(1.25).size(), QSize(722, 629));
    EXPECT_EQ(chart.Render(0.0).size(), QSize(577, 503));
    EXPECT_EQ(chart.Render(qQNaN()).size(), QSize(577, 503));
    EXPECT_EQ(RenderChartImage(1.0, nullptr).pixel(10, 10) & 0xffffff, 0xffffffu);
}

// The room the points layer keeps for a name is never less than the chart's face takes for it
// on a picture, so a name placed inside the picture is drawn whole.
TEST(ChartPictures, NamesFitTheRoomThePointsLayerKeeps) {
    const QImage picture = RenderChartImage(1.0, [](Canvas&) {});
    QFont font(TextFace());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    const QFontMetrics m(font, &picture);
    EXPECT_LE(m.height(), kLabelHeight);
    for (const char* name : {"Dry air", "WWWWWWWW", "Mixed air", "Ünïcode ✓", "Point 12",
                             "Off coil", "MMMM mmmm", "Return", "iiii"})
        EXPECT_LE(m.horizontalAdvance(QString::fromUtf8(name)), LabelWidth(name)) << name;
}

}  // namespace
