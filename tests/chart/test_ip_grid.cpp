// The chart in inch-pound units: lines at round IP values, labels that say where they are.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "chart/ip_grid.h"
#include "chart/pointer.h"
#include "chart_fixture.h"
#include "core/number_format.h"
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

double Fahrenheit(double c) {
    return ToShown(Quantity::Temperature, kIP, c);
}

class IPChart : public ChartFixture {
  protected:
    void SetUp() override {
        ChartFixture::SetUp();
        o.units = kIP;
        o.centralize = false;
    }
    // 75 F / 50 % in the default IP view
    void At75F50() {
        s.Tdb = static_cast<float>(FromShown(Quantity::Temperature, kIP, 75.0));
        s.RH = 50.0f;
        CompleteFromTdbRH(s);
        chart.DefaultView(s, kIP);
    }
    void Only(bool ChartOptions::*family) {
        o.T = o.RH = o.AH = o.Pw = o.H = o.SV = false;
        o.*family = true;
    }
    ChartMapping m() const { return chart.Mapping(); }
};

// ViewCentre, half-width: the start view, the default IP one, the finest and the whole range.
const std::pair<int, int> kViews[] = {{20, 10}, {24, 25}, {-35, 5}, {0, 60}, {65, 5}};

TEST_F(IPChart, DefaultViewIs30To120F) {
    At75F50();
    Draw();
    EXPECT_EQ(v.ZoomHalfWidth, 25);
    EXPECT_EQ(v.ViewLeft, 39);
    EXPECT_EQ(v.ViewRight, 89);
    EXPECT_NEAR(Fahrenheit(m().LeftTdb()), 30.0, 0.25);
    EXPECT_NEAR(Fahrenheit(m().RightTdb()), 120.0, 0.25);
    // zooming steps by 5 degC from there as in SI; SI's default view stays its own
    EXPECT_TRUE(chart.ZoomIn().zoomIn);
    EXPECT_EQ(v.ZoomHalfWidth, 20);
    chart.DefaultView(s, UnitSystem::SI);
    EXPECT_EQ(v.ZoomHalfWidth, 10);
    EXPECT_EQ(v.ViewCentre, 23);
}

// Dry-bulb lines every 5 F across the view, labelled every 10 F under the line they name.
TEST_F(IPChart, DryBulbLinesAtRoundFahrenheit) {
    Only(&ChartOptions::T);
    for (auto [centre, half] : kViews) {
        chart.SetView(half, centre);
        Draw();
        const double lo = Fahrenheit(m().LeftTdb()), hi = Fahrenheit(m().RightTdb());
        const double fPerPixel = 1.8 / v.XScale;
        const std::vector<LabelledLine> lines = LinesWithPen(canvas, colors::Green);
        EXPECT_EQ(int(lines.size()), int(std::floor(hi / 5) - std::ceil(lo / 5)) + 1) << centre;
        int labels = 0;
        for (const LabelledLine& l : lines) {
            ASSERT_EQ(l.from.x, l.to.x);
            EXPECT_EQ(l.from.y, kChartBottom);
            const double f = Fahrenheit(m().TdbAt(l.from.x));
            const double round = 5.0 * std::round(f / 5.0);
            EXPECT_NEAR(f, round, fPerPixel + 1e-9) << l.from.x;
            // the line stops on the saturation curve (drawn straight between whole degC)
            const double wTop = m().AHAt(l.to.y);
            const double wSat = PsyProperty(AH_Pw, s.Patm, PsyProperty(Pws_T, m().TdbAt(l.from.x)));
            EXPECT_NEAR(wTop, wSat, 0.01 * wSat + 2.0 / v.YScale);
            if (l.label.empty() || l.labelAt.y != 483) continue;
            ++labels;
            EXPECT_EQ(Number(l.label), round);
            EXPECT_EQ(std::fmod(round, 10.0), 0.0);
        }
        EXPECT_GE(labels, int(lines.size()) / 2) << centre;
    }
}

// Humidity ratio on the right in grains per pound: each line's label is the grains of its row.
TEST_F(IPChart, HumidityLinesLabelledInGrains) {
    Only(&ChartOptions::AH);
    for (auto [centre, half] : kViews) {
        chart.SetView(half, centre);
        Draw();
        const std::vector<LabelledLine> lines = LinesWithPen(canvas, colors::Green);
        ASSERT_GE(lines.size(), 4u) << centre;
        EXPECT_LE(lines.size(), 12u);
        const double grainsPerPixel = 7000.0 / v.YScale;
        double step = 0.0, previous = 0.0;
        for (const LabelledLine& l : lines) {
            EXPECT_EQ(l.from.y, l.to.y);
            EXPECT_EQ(l.to.x, kChartRight);
            const double grains = Number(l.label);
            EXPECT_NEAR(grains, 7000.0 * m().AHAt(l.from.y), grainsPerPixel + 1e-9) << l.label;
            if (previous > 0.0) {
                if (step == 0.0) step = grains - previous;
                EXPECT_NEAR(grains - previous, step, 1e-9) << l.label;  // even steps
            }
            previous = grains;
        }
        // 1, 2 or 5 times a power of ten
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-6));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-5 || std::abs(mantissa - 2) < 1e-5 ||
                    std::abs(mantissa - 5) < 1e-5)
            << step;
    }
    EXPECT_NE(canvas.FindText("AH gr/lb"), -1);
}

// Vapour pressure lines at round psi: each row's humidity ratio has the labelled pressure.
TEST_F(IPChart, VapourPressureLinesInPsi) {
    Only(&ChartOptions::Pw);
    for (auto [centre, half] : kViews) {
        chart.SetView(half, centre);
        Draw();
        const std::vector<LabelledLine> lines = LinesWithPen(canvas, colors::Gray);
        ASSERT_GE(lines.size(), 4u) << centre;
        for (const LabelledLine& l : lines) {
            const double psi = Number(l.label);
            const double w = m().AHAt(l.from.y);
            const double pw = s.Patm * w / (0.621945 + w) / 6.894757;
            const double dw = 1.0 / v.YScale;
            const double pwPerPixel = s.Patm * dw / 0.621945 / 6.894757;
            EXPECT_NEAR(psi, pw, 1.5 * pwPerPixel) << l.label;
        }
    }
    EXPECT_NE(canvas.FindText("Pw"), -1);
}

// IP enthalpy from 0 F dry air, by its own IP equation (ASHRAE):
// h = 0.240 t + W (1061 + 0.444 t), Btu/lb, t in F.
double EnthalpyBtuPerLb(double tdbC, double w) {
    const double t = Fahrenheit(tdbC);
    return 0.240 * t + w * (1061.0 + 0.444 * t);
}

// Each line's end and every point where it crosses the view have the enthalpy of its label.
TEST_F(IPChart, EnthalpyLinesLabelledInBtuPerPound) {
    Only(&ChartOptions::H);
    for (auto [centre, half] : kViews) {
        chart.SetView(half, centre);
        Draw();
        const std::vector<LabelledLine> lines = LinesWithPen(canvas, colors::Teal);
        ASSERT_GE(lines.size(), 5u) << centre;
        ASSERT_LE(lines.size(), 25u) << centre;
        for (const LabelledLine& l : lines) {
            if (l.label.empty()) continue;  // the label guide
            const double tdb = m().TdbAt(l.from.x), w = m().AHAt(l.from.y);
            // a pixel's worth of enthalpy across and up, and the equations' difference
            const double tolerance = 1.5 * (0.24 * 1.8 / v.XScale + 1131.0 / v.YScale) + 0.15;
            EXPECT_NEAR(EnthalpyBtuPerLb(tdb, w), Number(l.label), tolerance)
                << l.label << " at " << centre;
        }
    }
}

// In a view of half-width 10 around it (lines every 2 Btu/lb; the default view has them every 5).
TEST_F(IPChart, The28BtuLinePassesNear75F50) {
    Only(&ChartOptions::H);
    At75F50();
    SetHalfWidth(10);
    Draw();
    EXPECT_NEAR(ToShown(Quantity::Enthalpy, kIP, s.H), 28.1, 0.1);
    const PixelPoint p = m().ToPixel(s.Tdb, s.AH);
    bool found = false;
    for (const LabelledLine& l : LinesWithPen(canvas, colors::Teal)) {
        if (l.label != "28") continue;
        found = true;
        const double dx = l.to.x - l.from.x, dy = l.to.y - l.from.y;
        const double distance =
            std::abs(dy * (p.x - l.from.x) - dx * (p.y - l.from.y)) / std::hypot(dx, dy);
        // 0.1 Btu/lb below the state: about two pixels in this view
        EXPECT_LT(distance, 3.0);
        EXPECT_GT(distance, 0.0);
    }
    EXPECT_TRUE(found);
}

// Specific volume lines in ft3/lb: their end on the bottom edge is dry air of that volume.
TEST_F(IPChart, VolumeLinesLabelledInCubicFeetPerPound) {
    Only(&ChartOptions::SV);
    for (auto [centre, half] : kViews) {
        chart.SetView(half, centre);
        Draw();
        int checked = 0;
        for (const LabelledLine& l : LinesWithPen(canvas, colors::Silver)) {
            if (l.label.empty() || l.from.y != kChartBottom) continue;
            // IP ideal gas: v = 0.370486 (t + 459.67) (1 + 1.607858 W) / p, ft3/lb, psia
            const double t = Fahrenheit(m().TdbAt(l.from.x));
            const double sv = 0.370486 * (t + 459.67) / (s.Patm / 6.894757);
            EXPECT_NEAR(sv, Number(l.label), 0.0252 * 1.8 / v.XScale + 0.002) << l.label;
            ++checked;
        }
        EXPECT_GE(checked, 2) << centre;
    }
}

TEST_F(IPChart, TitleAndUnitBoxInIP) {
    Draw();
    const std::vector<std::string> texts = canvas.Texts();
    EXPECT_EQ(texts[0], "Patm : 14.696  psi");
    for (const char* unit :
         {": degree F", ": gr/lb DA", ": Btu/lb DA", ": ft3/lb DA", ": Btu/lb", ": psi", ":  %"})
        EXPECT_NE(canvas.FindText(unit), -1) << unit;
    EXPECT_EQ(canvas.FindText(": degree C"), -1);
}

// Points, overlays and layers sit where SI puts them: without the families and the unit box the
// two drawings differ in the title alone.
TEST_F(IPChart, MarksOfTheStatePlaneAsInSI) {
    o.unitLabel = false;
    o.T = o.AH = o.Pw = o.H = o.SV = false;
    for (Overlay overlay : {Overlay::State, Overlay::Pad, Overlay::Vpd, Overlay::Process}) {
        texts = {"12", "0.005", "28", "0.012"};
        Draw(overlay);
        std::vector<std::string> ip = canvas.Lines();
        o.units = UnitSystem::SI;
        Draw(overlay);
        std::vector<std::string> si = canvas.Lines();
        o.units = kIP;
        ASSERT_EQ(ip.size(), si.size());
        int differ = 0;
        for (std::size_t i = 0; i < ip.size(); ++i) differ += ip[i] != si[i];
        EXPECT_EQ(differ, 1);
    }
}

// Pointer readout and crosshair text in IP, against the field's IP equations at 68 F / 50 %.
TEST_F(IPChart, PointerReadoutInIP) {
    Draw();
    const AirState p = chart.PointAt(s, 275, 351);
    const std::string text = PointerText(p, kIP);
    ASSERT_EQ(text.rfind("Current:Tdb:68.00,RH:", 0), 0u) << text;
    // the fields in their order, each a number
    std::vector<double> values;
    for (std::size_t at = text.find(':', 8); at != std::string::npos; at = text.find(':', at + 1)) {
        const std::size_t end = text.find(',', at);
        values.push_back(Number(text.substr(at + 1, end - at - 1)));
    }
    ASSERT_EQ(values.size(), 10u) << text;
    const double w = p.AH, t = 68.0;
    EXPECT_NEAR(values[1], p.RH, 0.005);
    EXPECT_NEAR(values[4], 7000.0 * w, 0.05);                            // gr/lb
    EXPECT_NEAR(values[5], 0.240 * t + w * (1061.0 + 0.444 * t), 0.02);  // Btu/lb
    EXPECT_NEAR(values[6], 0.370486 * (t + 459.67) * (1 + 1.607858 * w) / 14.696, 0.002);
    EXPECT_NEAR(values[7], p.Hfg / 2.326, 0.005);      // Btu/lb
    EXPECT_NEAR(values[9], p.Pw / 6.894757, 0.00005);  // psi
    EXPECT_EQ(text.size() - text.rfind('.') - 1, 4u);  // psi to 4 decimals
    EXPECT_EQ(CrosshairText(p, kIP), FormatPrintf("Crosshair: Tdb:68.00 ,RH:%.2f", {p.RH}));
    // SI keeps its own texts
    EXPECT_EQ(PointerText(p, UnitSystem::SI), PointerText(p));
    EXPECT_EQ(CrosshairText(p, UnitSystem::SI), CrosshairText(p));
}

// The crosshair's steps in the IP view: each moves along its line, which in IP is the line of
// the same grains, F, RH or Btu/lb.
struct StepCase {
    PivotStep step;
    Property kept;  // shown the same before and after
    Property moved;
};

class IPSteps : public IPChart, public ::testing::WithParamInterface<StepCase> {};

TEST_P(IPSteps, KeepTheirLine) {
    const StepCase c = GetParam();
    At75F50();
    Draw();
    const AirState before = s;
    s = chart.Step(s, c.step, 10);
    Draw();
    const auto shown = [](const AirState& a, Property p) {
        return FormatFloat(PropertyPattern(p, kIP), ShownPropertyValue(a, p, kIP));
    };
    EXPECT_EQ(shown(s, c.kept), shown(before, c.kept));
    EXPECT_NE(shown(s, c.moved), shown(before, c.moved));
}

INSTANTIATE_TEST_SUITE_P(AllSteps, IPSteps,
                         ::testing::Values(StepCase{PivotStep::Up, Property::Tdb, Property::AH},
                                           StepCase{PivotStep::Down, Property::Tdb, Property::AH},
                                           StepCase{PivotStep::Left, Property::AH, Property::Tdb},
                                           StepCase{PivotStep::Right, Property::AH, Property::Tdb},
                                           StepCase{PivotStep::RHUp, Property::RH, Property::Tdb},
                                           StepCase{PivotStep::RHDown, Property::RH, Property::Tdb},
                                           StepCase{PivotStep::HUp, Property::H, Property::Tdb},
                                           StepCase{PivotStep::HDown, Property::H, Property::Tdb}));

// Pressures down to where saturated air has no humidity ratio, every zoom: every coordinate
// stays bounded and no label is a text of NaN or infinity.
TEST_F(IPChart, ExtremePressuresAndZoomsDrawSafely) {
    o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    for (float patm : {31.2f, 31.1981f, 31.0f, 20.0f, 1.0f, 10000.0f, NAN}) {
        for (float tdb : {-40.0f, 20.0f, 70.0f}) {
            s = StartState();
            s.Patm = patm;
            s.Tdb = tdb;
            s.RH = 100.0f;
            CompleteFromTdbRH(s);
            BuildTables();
            for (int zoom : {5, 25, 60}) {
                SetHalfWidth(zoom);
                Draw();
                ASSERT_FALSE(canvas.calls().empty());
                for (const CanvasCall& c : canvas.calls()) {
                    for (int x : c.v) ASSERT_LE(std::abs(x), kFarPixel + 25) << c.ToString();
                    EXPECT_EQ(c.text.find("nan"), std::string::npos) << c.text;
                    EXPECT_EQ(c.text.find("inf"), std::string::npos) << c.text;
                }
                EXPECT_LT(canvas.calls().size(), 3000u);
            }
        }
    }
}

TEST(RoundStep, OneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double span;
        int lines;
        double step;
    } cases[] = {{100, 10, 10},   {101, 10, 20},   {38.7, 25, 2},     {3.7, 12, 0.5},
                 {543, 12, 50},   {1.63, 10, 0.2}, {1.1e-6, 5, 5e-7}, {1.5e30, 10, 2e29},
                 {0, 10, 0},      {-5, 10, 0},     {NAN, 10, 0},      {INFINITY, 10, 0},
                 {5e-324, 10, 0}, {10, 0, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(RoundStep(c.span, c.lines), c.step, c.step * 1e-12) << c.span << " " << c.lines;
}

}  // namespace
