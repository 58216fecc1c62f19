// The chart as an input device: a session of pointer moves, clicks, pivot steps and
// zooms, each click or step becoming the current state and redrawn as the main
// window does. Pixels range over all of int, far outside the picture included.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart/chart_model.h"
#include "checking_canvas.h"
#include "core/air_state.h"
#include "fuzz_check.h"

namespace {

// Tolerances for float rounding when RH is held to 0..100 and Tdp or Twb are compared with Tdb.
constexpr float kRHSlack = 1e-3f;
constexpr float kTempSlack = 1e-3f;

void CheckText(const std::string& text) {
    FUZZ_CHECK(!text.empty() && text.size() < 1000);
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FUZZ_CHECK(lower.find("nan") == std::string::npos && lower.find("inf") == std::string::npos);
}

// The view must stay a valid window: a half-width of at least 5, left before right within 0..110,
// and finite scales. The pointer-move check converts ViewRight to Tdb by subtracting 40.
void CheckView(const ChartView& v) {
    FUZZ_CHECK(v.ZoomHalfWidth >= 5);
    FUZZ_CHECK(0 <= v.ViewLeft && v.ViewLeft < v.ViewRight && v.ViewRight <= 110);
    FUZZ_CHECK(std::isfinite(v.XScale) && v.XScale >= 5.0f && v.XScale <= 55.0f);
    FUZZ_CHECK(std::isfinite(v.YScale) && v.YScale > 0.0f);
}

// What the status bar shows and what a click or step stores.
void CheckPoint(const AirState& from, const AirState& p) {
    // Every numeric field of the point must be finite. The pressure must be unchanged from the
    // state it came from, and RH must be within 0..100 up to the slack.
    const float fields[] = {p.Patm, p.RH, p.Tdb, p.Pws, p.Pw,  p.AH,
                            p.Tdp,  p.SV, p.Twb, p.Hfg, p.DOS, p.H};
    for (float f : fields) FUZZ_CHECK(std::isfinite(f));
    FUZZ_CHECK(p.Patm == from.Patm);
    FUZZ_CHECK(p.RH >= -kRHSlack && p.RH <= 100.0f + kRHSlack);
    FUZZ_CHECK(p.Pw >= 0.0f && p.AH >= 0.0f && p.DOS >= 0.0f);
    FUZZ_CHECK(p.Tdp <= p.Tdb + kTempSlack);
    FUZZ_CHECK(p.Twb <= p.Tdb + kTempSlack);
    CheckText(PointerText(p));
    CheckText(CrosshairText(p));
}

// FUZZ_TRACE=1 prints the session, to turn a crash input into a reproducer.
const bool kTrace = std::getenv("FUZZ_TRACE") != nullptr;

// Writes only when FUZZ_TRACE is set. %.9g prints enough digits to reproduce each float exactly.
void Trace(const char* what, const AirState& s, const ChartView& v) {
    if (!kTrace) return;
    std::fprintf(stderr,
                 "%s: Patm %.9g Tdb %.9g RH %.9g AH %.9g H %.9g Twb %.9g Tdp %.9g | half %d "
                 "centre %d left %d right %d xs %.9g ys %.9g\n",
                 what, s.Patm, s.Tdb, s.RH, s.AH, s.H, s.Twb, s.Tdp, v.ZoomHalfWidth, v.ViewCentre,
                 v.ViewLeft, v.ViewRight, v.XScale, v.YScale);
}

// Gives a pixel inside the picture, a pixel within two sizes before or three after it, or any int
// at all, including INT_MIN and INT_MAX.
int AnyPixel(FuzzedDataProvider& in, int size) {
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return in.ConsumeIntegralInRange(0, size - 1);
        case 1:
            return in.ConsumeIntegralInRange(-2 * size, 3 * size);
        default:
            return in.ConsumeIntegral<int>();
    }
}

// s is the current state and chart is built at its pressure. v binds to the chart's view, and it
// is declared after chart so that the chart already exists when the reference is taken.
struct Session {
    explicit Session(const AirState& start) : s(start), chart(start.Patm) {}

    AirState s;
    ChartModel chart;
    const ChartView& v = chart.View();
    ChartOptions o;
    CheckingCanvas canvas;

    // Mirrors the main window by updating the chart and then drawing onto the checking canvas. The
    // drawing must produce no bad text and must leave a valid view. The canvas call counter is
    // then reset so each draw starts from zero.
    void Draw(Overlay overlay) {
        chart.Update(overlay, s, o);
        const DrawOutcome out = chart.Draw(s, o, OverlayTexts{}, canvas);
        FUZZ_CHECK(!out.badText.has_value());
        CheckView(v);
        canvas.calls = 0;
        Trace("drawn", s, v);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The start state takes an optional pressure the dialog would accept, a Tdb from -40 to 70 and
    // an RH from 0 to 100. The setters' results are ignored.
    AirState start = StartState();
    if (in.ConsumeBool()) {
        // The pressures the pressure dialog lets through.
        (void)SetPatm(start, in.ConsumeFloatingPointInRange(kPatmLow, kPatmHigh));
    }
    (void)SetTdb(start, in.ConsumeFloatingPointInRange(-40.0f, 70.0f));
    (void)SetRH(start, in.ConsumeFloatingPointInRange(0.0f, 100.0f));
    Session w(start);
    // The half-width is a multiple of 5 from 5 to 60, the range the zoom checks expect.
    w.chart.SetView(5 * in.ConsumeIntegralInRange(1, 12), 0);
    w.chart.SetKind(in.ConsumeBool() ? ChartKind::Mollier : ChartKind::Psychrometric);
    // The first draw always centralises. Later draws use random options.
    w.o.centralize = true;
    w.Draw(Overlay::State);
    w.o.centralize = in.ConsumeBool();
    w.o.H = in.ConsumeBool();
    w.o.SV = in.ConsumeBool();

    // At most 24 actions, and the loop stops early once the input is used up.
    for (int action = 0; action < 24 && in.remaining_bytes() > 0; ++action) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0: {  // pointer moves: the status bar only
                const int x = AnyPixel(in, kPictureWidth);
                const int y = AnyPixel(in, kPictureHeight);
                const AirState p = w.chart.PointAt(w.s, x, y);
                if (kTrace) std::fprintf(stderr, "move %d %d\n", x, y);
                Trace("point", p, w.v);
                CheckPoint(w.s, p);
                // A point left of the chart's right edge cannot be hotter than the view's right
                // end.
                if (x <= kChartRight)
                    FUZZ_CHECK(p.Tdb <= static_cast<float>(w.v.ViewRight - 40) + kTempSlack);
                break;
            }
            case 1: {  // click: the point becomes the state
                const int x = AnyPixel(in, kPictureWidth);
                const int y = AnyPixel(in, kPictureHeight);
                const AirState p = w.chart.PointAt(w.s, x, y);
                if (kTrace) std::fprintf(stderr, "click %d %d\n", x, y);
                Trace("point", p, w.v);
                CheckPoint(w.s, p);
                // A click adopts the point as the state and redraws it.
                w.s = p;
                w.Draw(Overlay::State);
                break;
            }
            case 2:
            case 3: {  // pivot steps
                const auto step = static_cast<PivotStep>(in.ConsumeIntegralInRange(0, 7));
                const int pixels = in.ConsumeIntegralInRange(1, 10);
                const AirState p = w.chart.Step(w.s, step, pixels);
                if (kTrace) std::fprintf(stderr, "step %d by %d\n", static_cast<int>(step), pixels);
                Trace("point", p, w.v);
                CheckPoint(w.s, p);
                // A step never goes below -40. An H step keeps H exactly, and Up or Down keeps Tdb
                // exactly.
                FUZZ_CHECK(p.Tdb >= -40.0f);
                if (step == PivotStep::HUp || step == PivotStep::HDown) FUZZ_CHECK(p.H == w.s.H);
                if (step == PivotStep::Up || step == PivotStep::Down) FUZZ_CHECK(p.Tdb == w.s.Tdb);
                w.s = p;
                w.Draw(Overlay::State);
                break;
            }
            case 4: {  // zoom in, zoom out, default view
                // After any zoom the half-width stays within 5..60. Zoom in stays enabled only
                // above 5, and zoom out is always enabled. Zoom in takes off 5 but stops at 5, so
                // 10 becomes 5 and 5 stays 5. The default view sets 10.
                const int which = in.ConsumeIntegralInRange(0, 2);
                const int half = w.v.ZoomHalfWidth;
                ZoomButtons b;
                if (which == 0) b = w.chart.ZoomIn();
                if (which == 1) b = w.chart.ZoomOut();
                if (which == 2) b = w.chart.DefaultView(w.s);
                FUZZ_CHECK(w.v.ZoomHalfWidth >= 5 && w.v.ZoomHalfWidth <= 60);
                FUZZ_CHECK(b.zoomIn == (w.v.ZoomHalfWidth > 5) && b.zoomOut);
                if (which == 0) FUZZ_CHECK(w.v.ZoomHalfWidth == std::max(half - 5, 5));
                if (which == 2) FUZZ_CHECK(w.v.ZoomHalfWidth == 10);
                // Redraws with the last overlay, so a zoom does not change which overlay is shown.
                w.Draw(w.chart.LastOverlay());
                break;
            }
            default: {  // the curve check boxes
                // Toggles the four curve options at random and redraws with the current overlay.
                w.o.AH = in.ConsumeBool();
                w.o.Pw = in.ConsumeBool();
                w.o.H = in.ConsumeBool();
                w.o.SV = in.ConsumeBool();
                w.Draw(w.chart.LastOverlay());
                break;
            }
        }
    }
    return 0;
}
