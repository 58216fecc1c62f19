// The whole drawing from any valid state, view, set of check boxes and overlay,
// with the overlay points read from whatever texts the sheets hold.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "chart/chart_model.h"
#include "checking_canvas.h"
#include "core/air_state.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "fuzz_check.h"

namespace {

// Mostly numbers as the sheets show them, sometimes anything at all.
std::string OverlayText(FuzzedDataProvider& in) {
    // Case 0 gives arbitrary text that may not parse; cases 1 and 2 give sheet-style temperature
    // and humidity-ratio texts; the last narrows any double to float, which can overflow to
    // infinity.
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return in.ConsumeRandomLengthString(24);
        case 1:
            return FormatFloat("###0.##", in.ConsumeFloatingPointInRange(-60.0, 90.0));
        case 2:
            return FormatFloat("###0.####", in.ConsumeFloatingPointInRange(-0.01, 0.3));
        default:
            return FormatGeneral(static_cast<float>(in.ConsumeFloatingPoint<double>()));
    }
}

// The test's own measure of a readable overlay text, against which the reported bad text is
// checked.
bool Parses(const std::string& text) {
    return ParseFloat(text).has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    AirState s = StartState();
    // Results are ignored so that whatever state the setters leave is drawn.
    if (in.ConsumeBool()) (void)SetPatm(s, in.ConsumeFloatingPointInRange(kPatmLow, kPatmHigh));
    (void)SetTdb(s, in.ConsumeFloatingPointInRange(-40.0f, 70.0f));
    (void)SetRH(s, in.ConsumeFloatingPointInRange(0.0f, 100.0f));
    // One more property within its limits, as a sheet would set it.
    const auto p = static_cast<Property>(in.ConsumeIntegralInRange(0, kPropertyCount - 1));
    (void)SetProperty(s, p, in.ConsumeFloatingPoint<float>());

    ChartModel chart(s.Patm);
    const ChartView& v = chart.View();
    // A half width of 5 to 60 in steps of 5, centred anywhere from -40 to 70.
    const int halfWidth = 5 * in.ConsumeIntegralInRange(1, 12);
    chart.SetView(halfWidth, in.ConsumeIntegralInRange(-40, 70));

    // Up to three drawings on one model, so state carried between Update and Draw calls is
    // exercised; the loop stops once the input runs out.
    for (int drawing = 0; drawing < 3 && in.remaining_bytes() > 0; ++drawing) {
        ChartOptions o;
        o.centralize = in.ConsumeBool();
        o.unitLabel = in.ConsumeBool();
        o.T = in.ConsumeBool();
        o.RH = in.ConsumeBool();
        o.AH = in.ConsumeBool();
        o.Pw = in.ConsumeBool();
        o.H = in.ConsumeBool();
        o.SV = in.ConsumeBool();
        const auto overlay = static_cast<Overlay>(in.ConsumeIntegralInRange(0, 3));
        chart.SetKind(in.ConsumeBool() ? ChartKind::Mollier : ChartKind::Psychrometric);
        OverlayTexts texts{OverlayText(in), OverlayText(in), OverlayText(in), OverlayText(in)};

        CheckingCanvas canvas;
        chart.Update(overlay, s, o);
        const DrawOutcome out = chart.Draw(s, o, texts, canvas);
        FUZZ_CHECK(chart.LastOverlay() == overlay);
        // v refers to the model's view, so these read the view as Draw left it.
        FUZZ_CHECK(0 <= v.ViewLeft && v.ViewLeft < v.ViewRight && v.ViewRight <= 110);
        FUZZ_CHECK(std::isfinite(v.XScale) && std::isfinite(v.YScale) && v.YScale > 0.0f);
        // Zoom out must be disabled exactly when the full width 2 * half exceeds 110: a half of 60
        // disables it, 55 does not.
        FUZZ_CHECK(out.disableZoomOut == (2 * v.ZoomHalfWidth > 110));

        // State reads no overlay text, Process reads both points, and the other overlays read only
        // the second.
        bool all_parse = true;
        if (overlay == Overlay::Process) all_parse = Parses(texts.tdb1) && Parses(texts.ah1);
        if (overlay != Overlay::State)
            all_parse = all_parse && Parses(texts.tdb2) && Parses(texts.ah2);
        FUZZ_CHECK(out.badText.has_value() == !all_parse);
        // A text reported bad must itself fail to parse.
        if (out.badText) FUZZ_CHECK(!Parses(*out.badText));
    }
    return 0;
}
