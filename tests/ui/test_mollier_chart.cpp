#include <gtest/gtest.h>

#include <QImage>

#include "chart/chart_model.h"
#include "chart/mollier_chart.h"
#include "chart/qt/chart_image.h"
#include "core/air_state.h"
#include "tests/ui/artifacts.h"

namespace {

QImage MollierPicture(int halfWidth, bool allFamilies) {
    AirState s = StartState();
    ChartModel chart(s.Patm);
    chart.SetKind(ChartKind::Mollier);
    chart.SetView(halfWidth, 0);
    ChartOptions o;
    o.centralize = true;
    o.H = true;
    if (allFamilies) o.AH = o.Pw = o.SV = true;
    chart.Update(Overlay::State, s, o);
    return RenderChartImage(1.0, [&](Canvas& c) { chart.Draw(s, o, {}, c); });
}

TEST(MollierPictures, StartViewAndWholeRange) {
    const QImage start = MollierPicture(kStartHalfWidth, false);
    EXPECT_TRUE(SaveArtifact(start, "mollier_start.png"));
    const QImage whole = MollierPicture(kMaxHalfWidth, true);
    EXPECT_TRUE(SaveArtifact(whole, "mollier_whole_range.png"));
}

}  // namespace
