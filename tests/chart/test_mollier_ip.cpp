// The Mollier h-x diagram in inch-pound units: lines at round IP values on the SI plane.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "chart/mollier_chart.h"
#include "chart_fixture.h"
#include "core/number_parse.h"
#include "core/psy_property.h"
#include "core/unit_system.h"
#include "labelled_lines.h"

namespace {

constexpr UnitSystem kIP = UnitSystem::IP;

double Number(const std::string& text) {
    const std::optional<float> v = ParseFloat(text);
    EXPECT_TRUE(v) << text;
    return v ? *v : NAN;
}

double Celsius(double f) {
    return FromShown(Quantity::Temperature, kIP, f);
}

double SaturationW(float patm, double tdb) {
    return PsyProperty(AH_Pw, patm, PsyProperty(Pws_T, float(tdb)));
}

// The distance of pixel p from the straight line through a and b.
double Distance(PixelPoint p, PixelPoint a, PixelPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::abs(dy * (p.x - a.x) - dx * (p.y - a.y)) / std::hypot(dx, dy);
}

class MollierIP : public ChartFixture {
  protected:
    void SetUp() override {
        ChartFixture::SetUp();
        chart.SetKind(ChartKind::Mollier);
        o.units = kIP;
        o.centralize = false;
    }
    void Only(bool ChartOptions::*family) {
        o.T = o.RH = o.AH = o.Pw = o.H = o.SV = false;
        if (family) o.*family = true;
    }
    ChartMapping m() const { return chart.Mapping(); }
};

// ViewCentre (degC), half-width: the start view, the default IP one, the finest at both ends, the
// whole range.
const std::pair<int, int> kViews[] = {{20, 10}, {24, 25}, {-35, 5}, {65, 5}, {0, 60}};

// Isotherms every 5 F (or coarser where they would crowd), labelled every 10 F; each runs from
// dry air to the saturation line through the pixels of its temperature's states.
TEST_F(MollierIP, IsothermsAtRoundFahrenheit) {
    Only(&ChartOptions::T);
    for (auto [centre, half] : kViews) {
        chart.SetView(half, centre);
        Draw();
        int labels = 0, isotherms = 0;
        for (const LabelledLine& l : LinesWithPen(canvas, colors::Green)) {
            if (l.from.x != 0) continue;  // the ticks of the humidity-ratio axis
            ++isotherms;
            if (l.labelAt != PixelPoint{2, l.from.y - 6}) continue;  // unlabelled
            ++labels;
            const double f = Number(l.label);
            EXPECT_EQ(std::fmod(f, 10.0), 0.0) << l.label;
            const double tdb = Celsius(f);
            EXPECT_EQ(l.from, m().ToPixel(tdb, 0.0)) << l.label;
            const double wSat = SaturationW(s.Patm, tdb);
            const PixelPoint end = m().ToPixel(tdb, wSat);
            EXPECT_NEAR(l.to.x, end.x, 2) << l.label;
            EXPECT_NEAR(l.to.y, end.y, 2) << l.label;
            if (l.from == l.to) continue;  // where saturated air holds next to nothing
            for (double share : {0.25, 0.5, 0.75})
                EXPECT_LE(Distance(m().ToPixel(tdb, share * wSat), l.from, l.to), 1.5)
                    << l.label << " " << centre;
        }
        EXPECT_GE(isotherms, 4) << centre;
        EXPECT_GE(labels, 2) << centre;
    }
    EXPECT_GE(canvas.FindText("t degree F"), 0);
    EXPECT_EQ(canvas.FindText("t degree C"), -1);
}

// In the finest view the lines are every 5 F exactly.
TEST_F(MollierIP, IsothermsEveryFiveFahrenheitWhenZoomedIn) {
    Only(&ChartOptions::T);
    chart.SetView(5, 20);
    Draw();
    std::vector<double> shown;
    for (const LabelledLine& l : LinesWithPen(canvas, colors::Green))
        if (l.from.x == 0)
            shown.push_back(ToShown(Quantity::Temperature, kIP, m().StateAt(0, l.from.y).tdb));
    ASSERT_GE(shown.size(), 3u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i], 5.0 * std::round(shown[i] / 5.0), 0.3) << i;
        if (i > 0) {
            EXPECT_NEAR(shown[i] - shown[i - 1], 5.0, 0.3) << i;
        }
    }
}

// The humidity-ratio axis in grains per pound: each tick where its humidity ratio is.
TEST_F(MollierIP, HumidityRatioTicksInGrains) {
    Only(nullptr);
    for (auto [centre, half] : kViews) {
        chart.SetView(half, centre);
        Draw();
        int ticks = 0;
        for (const LabelledLine& l : LinesWithPen(canvas, colors::Green)) {
            if (l.from.y != kChartBottom || l.to.y != kChartBottom + 4 ||
                l.labelAt != PixelPoint{l.from.x - 7, kChartBottom + 5})
                continue;
            ++ticks;
            const double w = FromShown(Quantity::HumidityRatio, kIP, Number(l.label));
            EXPECT_NEAR(l.from.x, m().ToPixel(10.0, w).x, 1) << l.label;
        }
        EXPECT_GE(ticks, 3) << centre;
    }
    EXPECT_GE(canvas.FindText("x gr/lb"), 0);
    EXPECT_EQ(canvas.FindText("x g/kg"), -1);
}

// Each enthalpy line's end on the saturation line has the enthalpy of its label (from 0 F).
TEST_F(MollierIP, EnthalpyLinesLabelledInBtuPerPound) {
    Only(&ChartOptions::H);
    for (auto [centre, half] : kViews) {
        chart.SetView(half, centre);
        Draw();
        int labels = 0;
        for (const LabelledLine& l : LinesWithPen(canvas, colors::Teal)) {
            if (l.label.empty()) continue;
            ++labels;
            const PlaneState end = m().StateAt(l.to.x, l.to.y);
            const double h =
                ToShown(Quantity::Enthalpy, kIP, PsyProperty(H_AH, float(end.tdb), float(end.w)));
            // a pixel's worth of enthalpy in the view
            const PlaneState next = m().StateAt(l.to.x + 1, l.to.y - 1);
            const double pixel =
                std::abs(ToShown(Quantity::EnthalpyDifference, kIP,
                                 PsyProperty(H_AH, float(next.tdb), float(next.w)) -
                                     PsyProperty(H_AH, float(end.tdb), float(end.w))));
            EXPECT_NEAR(h, Number(l.label), 2.0 * pixel + 0.05) << l.label << " at " << centre;
        }
        EXPECT_GE(labels, 2) << centre;
    }
}

TEST_F(MollierIP, The28BtuLinePassesNear75F50) {
    Only(&ChartOptions::H);
    s.Tdb = static_cast<float>(Celsius(75.0));
    s.RH = 50.0f;
    CompleteFromTdbRH(s);
    // 59 to 77 F: the state and the line's saturated end (its label) in view, lines every 2 Btu/lb
    chart.SetView(5, 20);
    Draw();
    const PixelPoint p = m().ToPixel(s.Tdb, s.AH);
    bool found = false;
    for (const LabelledLine& l : LinesWithPen(canvas, colors::Teal)) {
        if (l.label != "28") continue;
        found = true;
        EXPECT_LT(Distance(p, l.from, l.to), 4.0);
    }
    EXPECT_TRUE(found);
}

// Vapour-pressure lines at round psi, each at the humidity ratio of its pressure; specific
// volume labels in ft3/lb, the volume of the line's saturated end.
TEST_F(MollierIP, VapourPressureAndVolumeInIP) {
    Only(&ChartOptions::Pw);
    o.SV = true;
    for (auto [centre, half] : kViews) {
        chart.SetView(half, centre);
        Draw();
        int pw = 0, sv = 0;
        for (const LabelledLine& l : LinesWithPen(canvas, colors::Gray)) {
            if (l.label.empty()) continue;
            ++pw;
            const double psi = Number(l.label);
            const double w =
                PsyProperty(AH_Pw, s.Patm, float(FromShown(Quantity::VapourPressure, kIP, psi)));
            EXPECT_EQ(l.from.x, l.to.x);
            EXPECT_NEAR(l.from.x, m().ToPixel(10.0, w).x, 1) << l.label;
        }
        for (const LabelledLine& l : LinesWithPen(canvas, colors::Silver)) {
            if (l.label.empty()) continue;
            ++sv;
            const PlaneState start = m().StateAt(l.from.x, l.from.y);
            const double expected =
                ToShown(Quantity::SpecificVolume, kIP,
                        PsyProperty(SV_AH, s.Patm, float(start.tdb), float(start.w)));
            EXPECT_NEAR(Number(l.label), expected, 0.05 + 0.02 * half) << l.label;
        }
        EXPECT_GE(pw, 2) << centre;
        EXPECT_GE(sv, 1) << centre;
    }
}

TEST_F(MollierIP, TitleAndUnitBoxInIP) {
    Draw();
    EXPECT_GE(canvas.FindText("Patm : 14.696  psi"), 0);
    EXPECT_EQ(canvas.FindText("Patm : 101.325  kPa"), -1);
    for (const char* unit :
         {": degree F", ": gr/lb DA", ": Btu/lb DA", ": ft3/lb DA", ": psi", ":  %"})
        EXPECT_GE(canvas.FindText(unit), 0) << unit;
    for (const char* unit : {": degree C", ": g/kg DA", ": kJ/kg DA", ": m3/kg DA", ": kPa"})
        EXPECT_EQ(canvas.FindText(unit), -1) << unit;
}

// The state plane is the SI one: RH curves, the saturation line, the fog, overlays and markers
// land on the same pixels in both systems.
TEST_F(MollierIP, PlaneAsInSI) {
    Only(&ChartOptions::RH);
    for (Overlay overlay : {Overlay::State, Overlay::Pad, Overlay::Vpd, Overlay::Process}) {
        texts = {"12", "0.005", "28", "0.012"};
        std::vector<std::vector<std::string>> drawn;
        for (UnitSystem u : {UnitSystem::SI, kIP}) {
            o.units = u;
            Draw(overlay);
            std::vector<std::string> marks;
            for (const CanvasCall& c : canvas.calls())
                if (c.kind == CanvasCall::Kind::Ellipse || c.kind == CanvasCall::Kind::Polygon)
                    marks.push_back(c.ToString());
            for (Rgb pen : {colors::Red, colors::Blue})
                for (const LabelledLine& l : LinesWithPen(canvas, pen))
                    marks.push_back(std::to_string(l.from.x) + "," + std::to_string(l.from.y) +
                                    " " + std::to_string(l.to.x) + "," + std::to_string(l.to.y));
            drawn.push_back(marks);
        }
        EXPECT_FALSE(drawn[0].empty());
        EXPECT_EQ(drawn[0], drawn[1]) << int(overlay);
    }
}

// Extreme pressures and the ends of the range: every coordinate bounded, every text free of
// nan and inf.
TEST_F(MollierIP, ExtremePressuresAndZoomsDrawSafely) {
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    for (float patm : {31.2f, 31.0f, 1.0f, 10000.0f, NAN}) {
        for (float tdb : {-40.0f, 70.0f}) {
            s = StartState();
            s.Patm = patm;
            s.Tdb = tdb;
            CompleteFromTdbRH(s);
            BuildTables();
            for (int zoom : {5, 60}) {
                SetHalfWidth(zoom);
                Draw();
                EXPECT_FALSE(canvas.calls().empty());
                for (const CanvasCall& c : canvas.calls()) {
                    for (int x : c.v) ASSERT_LE(std::abs(x), kFarPixel + 25) << c.ToString();
                    for (const PixelPoint& p : c.points) {
                        ASSERT_LE(std::abs(p.x), kFarPixel) << patm;
                        ASSERT_LE(std::abs(p.y), kFarPixel) << patm;
                    }
                }
                for (const std::string& text : canvas.Texts()) {
                    ASSERT_EQ(text.find("nan"), std::string::npos) << text << " " << patm;
                    ASSERT_EQ(text.find("inf"), std::string::npos) << text << " " << patm;
                }
            }
        }
    }
}

}  // namespace
