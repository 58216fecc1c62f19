#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "chart/chart_model.h"
#include "chart/mollier_chart.h"
#include "chart/qt/chart_image.h"
#include "chart/recording_canvas.h"
#include "core/air_state.h"
#include "main_window_fixture.h"
#include "tests/ui/artifacts.h"
#include "ui/app_settings.h"
#include "ui/chart_picture.h"
#include "ui/pressure_dialog.h"

namespace {

int CountPixels(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

const QRgb kFog = qRgb(kFogColour.r, kFogColour.g, kFogColour.b);

// The README's picture and a whole-range one, left in the build's pictures/.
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
    EXPECT_GT(CountPixels(start, kFog), 20000);  // the fog region, lower right
    EXPECT_EQ(start.pixel(540, 470) & 0xffffff, kFog & 0xffffff);
    EXPECT_EQ(start.pixel(60, 60) & 0xffffff, 0xffffffu);   // dry warm air, upper left, white
    EXPECT_GT(CountPixels(start, qRgb(0, 128, 128)), 300);  // enthalpy lines
    const QImage whole = MollierPicture(kMaxHalfWidth, true);
    EXPECT_TRUE(SaveArtifact(whole, "mollier_whole_range.png"));
}

class MollierWindow : public MainWindowTest {
  protected:
    ChartPicture* Picture() const { return Find<ChartPicture>("psychart"); }
    QAction* Action(const char* name) const { return Find<QAction>(name); }
    void Press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form.get(), key, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }
};

// The choice by keyboard switches the drawing; a click on the Mollier diagram picks the state
// under it; the step buttons and the readout follow the diagram shown.
TEST_F(MollierWindow, KeyboardSwitchAndClickPicksTheStateUnderThePointer) {
    EXPECT_EQ(form->Chart().Kind(), ChartKind::Psychrometric);
    EXPECT_TRUE(Action("ChartPsychrometric")->isChecked());
    EXPECT_EQ(CountPixels(Picture()->Picture(), kFog), 0);

    Press(Qt::Key_M);
    EXPECT_EQ(form->Chart().Kind(), ChartKind::Mollier);
    EXPECT_TRUE(Action("ChartMollier")->isChecked());
    EXPECT_FALSE(Action("ChartPsychrometric")->isChecked());
    EXPECT_GT(CountPixels(Picture()->Picture(), kFog), 10000);

    // 24 degC at 9 g/kg lies where the Mollier mapping puts it, not where the other chart does
    const ChartMapping m = form->Chart().Mapping();
    ASSERT_EQ(m.Kind(), ChartKind::Mollier);
    const PixelPoint at = m.ToPixel(24.0, 0.009);
    QTest::mouseClick(Picture(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    QApplication::processEvents();
    EXPECT_NEAR(form->State().Tdb, 24.0f, 0.15f);
    EXPECT_NEAR(form->State().AH, 0.009f, 0.0001f);
    EXPECT_NEAR(Text("Edit_tdb").toFloat(), 24.0f, 0.15f);
    EXPECT_TRUE(Panel(0).startsWith("Crosshair: Tdb:2")) << Panel(0).toStdString();

    // the readout under the pointer reads the same diagram
    QTest::mouseMove(Picture(), QPoint(at.x, at.y));
    QApplication::processEvents();
    EXPECT_TRUE(Panel(1).startsWith("Current:Tdb:2")) << Panel(1).toStdString();

    // export, print and copy draw what the window shows
    RecordingCanvas shown;
    form->DrawShownChart(shown);
    EXPECT_GE(shown.FindText("x g/kg"), 0);

    Press(Qt::Key_P);
    EXPECT_EQ(form->Chart().Kind(), ChartKind::Psychrometric);
    EXPECT_TRUE(Action("ChartPsychrometric")->isChecked());
    EXPECT_EQ(CountPixels(Picture()->Picture(), kFog), 0);
    EXPECT_TRUE(boxes.empty());
}

// A typed value is committed first; one it refuses keeps the chart as it is.
TEST_F(MollierWindow, TheFieldBeingEditedIsCommittedFirst) {
    Type("Edit_tdb", "80");
    Press(Qt::Key_M);
    EXPECT_EQ(boxes, std::vector<QString>{"Tdb is too high. Please reinput!!"});
    EXPECT_EQ(form->Chart().Kind(), ChartKind::Psychrometric);
    EXPECT_TRUE(Action("ChartPsychrometric")->isChecked());
    EXPECT_FALSE(Action("ChartMollier")->isChecked());

    boxes.clear();
    Type("Edit_tdb", "25");
    Press(Qt::Key_M);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->Chart().Kind(), ChartKind::Mollier);
    EXPECT_EQ(form->State().Tdb, 25.0f);
}

TEST_F(MollierWindow, EntriesHaveNamesAndShortcuts) {
    for (const char* name : {"ChartPsychrometric", "ChartMollier"}) {
        QAction* a = Action(name);
        EXPECT_FALSE(a->text().isEmpty());
        EXPECT_FALSE(a->shortcut().isEmpty()) << name;
        EXPECT_TRUE(a->isCheckable());
    }
    EXPECT_EQ(Find<QMenu>("ChartKindMenu")->accessibleName(), "Chart");
}

// The choice is written when made and comes back on the next start.
class MollierSettings : public WindowFixture {
  protected:
    void TearDown() override {
        settings.reset();
        pressure.reset();
        WindowFixture::TearDown();
    }
    void Start() {
        Open([this](MainWindow& w) {
            pressure = std::make_unique<PressureDialog>();
            settings = std::make_unique<AppSettings>(path);
            settings->Attach(w, *pressure);
        });
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Vaporlyn.ini"));
    std::unique_ptr<PressureDialog> pressure;
    std::unique_ptr<AppSettings> settings;
};

TEST_F(MollierSettings, TheChoiceIsRemembered) {
    Start();
    EXPECT_EQ(form->Chart().Kind(), ChartKind::Psychrometric);
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(AppSettings(path).Read().chartKind, ChartKind::Mollier);

    settings.reset();
    Start();
    EXPECT_EQ(form->Chart().Kind(), ChartKind::Mollier);
    EXPECT_TRUE(Find<QAction>("ChartMollier")->isChecked());
    EXPECT_GT(CountPixels(Find<ChartPicture>("psychart")->Picture(), kFog), 10000);

    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(AppSettings(path).Read().chartKind, ChartKind::Psychrometric);

    // a bad value is ignored
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("chart/kind"), QStringLiteral("skew-T"));
    }
    EXPECT_FALSE(AppSettings(path).Read().chartKind);
}

}  // namespace
