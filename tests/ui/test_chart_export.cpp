#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>

#include "tests/ui/export_test_support.h"

namespace {

class ChartExportTest : public ::testing::TestWithParam<int> {};

// The bottom edge of the frame (y = 480) at scale s: s rows of full black at a column clear
// of other lines, and nothing grey around them.
TEST_P(ChartExportTest, PngHasTheScaledSizeAndASharpFrameEdge) {
    const int scale = GetParam();
    StartChart chart;
    QImage image;
    ASSERT_TRUE(image.loadFromData(ChartPng(scale, chart.Drawing()), "PNG"));
    EXPECT_EQ(image.size(), QSize(577 * scale, 503 * scale));
    const int x = 100 * scale + scale / 2;
    int black = 0;
    for (int y = 478 * scale; y < 482 * scale; ++y) {
        const int grey = qGray(image.pixel(x, y));
        EXPECT_TRUE(grey == 0 || grey == 255) << "row " << y << " grey " << grey;
        black += grey == 0;
    }
    EXPECT_EQ(black, scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, ChartExportTest, ::testing::Values(1, 2, 4));

TEST(ChartExport, SvgRendersLikeThePictureAndHoldsTexts) {
    StartChart chart;
    const QByteArray svg = ChartSvg(chart.Drawing());
    EXPECT_TRUE(svg.contains("<text")) << "texts stay texts";
    EXPECT_TRUE(svg.contains("Patm"));
    EXPECT_FALSE(svg.contains("<image")) << "no embedded bitmap";

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage rendered(577, 503, QImage::Format_RGB32);
    rendered.fill(Qt::white);
    {
        QPainter p(&rendered);
        renderer.render(&p);
    }
    // compared in blocks of 4 x 4 pixels: lines of the vector drawing land half a pixel off
    // and are smoothed over two
    auto blocks = [](const QImage& image) {
        return image.scaled(577 / 4, 503 / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage png = blocks(ChartImageAt(1, chart.Drawing()));
    EXPECT_LT(MeanDifference(blocks(rendered), png), 0.03);
    // while a chart without its curves is far off
    StartChart bare;
    bare.o.T = bare.o.RH = bare.o.AH = bare.o.Pw = bare.o.H = bare.o.SV = false;
    EXPECT_GT(MeanDifference(blocks(ChartImageAt(1, bare.Drawing())), png), 0.06);
}

TEST(ChartExport, PdfIsOnePageWithTheTitleAsText) {
    StartChart chart;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ChartPdf(chart.Drawing()));
    f.close();
    EXPECT_EQ(PdfPages(path), 1);
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Patm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("101.325")));
}

}  // namespace
