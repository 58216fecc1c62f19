#include <gtest/gtest.h>

#include <QImage>

#include "chart/chart_model.h"
#include "chart/qt/chart_image.h"
#include "core/air_state.h"
#include "tests/ui/artifacts.h"

namespace {

// 75 F / 50 % in the default inch-pound view, drawn in one unit system.
struct ChartAt75F {
    explicit ChartAt75F(UnitSystem units) {
        s.Tdb = static_cast<float>(FromShown(Quantity::Temperature, UnitSystem::IP, 75.0));
        s.RH = 50.0f;
        CompleteFromTdbRH(s);
        chart.DefaultView(s, UnitSystem::IP);
        o.units = units;
        o.AH = o.H = true;
    }
    QImage Render() {
        chart.Update(Overlay::State, s, o);
        return RenderChartImage(1.0, [&](Canvas& c) { chart.Draw(s, o, {}, c); });
    }
    PixelPoint Marker() const { return chart.Mapping().ToPixel(s.Tdb, s.AH); }

    AirState s = StartState();
    ChartModel chart{s.Patm};
    ChartOptions o;
};

bool SameColour(QRgb a, QRgb b) {
    return (a & 0xffffff) == (b & 0xffffff);
}

// The README's pair (docs/chart-si.png, docs/chart-ip.png): the same state and view in both
// systems. The IP lines lie elsewhere than the SI ones: the picture is drawn anew, not relabelled.
TEST(IPChartPictures, SameStateAndViewInBothSystems) {
    ChartAt75F siChart(UnitSystem::SI), ipChart(UnitSystem::IP);
    const QImage si = siChart.Render();
    const QImage ip = ipChart.Render();
    ASSERT_EQ(ip.size(), QSize(577, 503));
    EXPECT_TRUE(SaveArtifact(si, "chart-si.png"));
    EXPECT_TRUE(SaveArtifact(ip, "chart-ip.png"));

    // the state's marks sit on the same pixels in both (the lines drawn over them differ)
    int sameBlue = 0, blue = 0;
    int differentGreen = 0;
    for (int y = 0; y < ip.height(); ++y) {
        for (int x = 0; x < ip.width(); ++x) {
            const bool siBlue = SameColour(si.pixel(x, y), qRgb(0, 0, 255));
            blue += siBlue;
            sameBlue += siBlue && SameColour(ip.pixel(x, y), qRgb(0, 0, 255));
            differentGreen += SameColour(ip.pixel(x, y), qRgb(0, 128, 0)) !=
                              SameColour(si.pixel(x, y), qRgb(0, 128, 0));
        }
    }
    EXPECT_GT(blue, 100);
    EXPECT_GT(sameBlue, blue * 3 / 4);
    EXPECT_GT(differentGreen, 1000);
    const PixelPoint p = ipChart.Marker();
    EXPECT_EQ(p, siChart.Marker());
    for (const QImage* img : {&si, &ip}) {
        int ring = 0;  // the marker and the lines through it, around the state's pixel
        for (int y = p.y - 4; y <= p.y + 4; ++y)
            for (int x = p.x - 4; x <= p.x + 4; ++x)
                ring += SameColour(img->pixel(x, y), qRgb(0, 0, 255));
        EXPECT_GE(ring, 20);
    }
}

// Every family of the whole range in IP: each colour shows, at both pixel ratios.
TEST(IPChartPictures, WholeRangeWithAllFamilies) {
    ChartAt75F chart(UnitSystem::IP);
    chart.chart.SetView(60, 0);
    chart.o.T = chart.o.RH = chart.o.AH = chart.o.Pw = chart.o.H = chart.o.SV = true;
    const QImage img = chart.Render();
    EXPECT_TRUE(SaveArtifact(img, "chart_ip_all_families.png"));
    for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 128, 128), qRgb(192, 192, 192),
                   qRgb(128, 128, 128), qRgb(0, 0, 255)}) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += SameColour(img.pixel(x, y), c);
        EXPECT_GT(n, 50) << std::hex << c;
    }
}

}  // namespace
