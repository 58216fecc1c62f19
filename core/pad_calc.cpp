/*
 * Computes the air leaving an evaporative pad for the Pad sheet and turns typed entries into
 * column texts. EfficiencyEntered and AfterPadTdbEntered parse the text and test its range against
 * the outdoor AirState. They then turn it into an after-pad dry bulb, from which ComputeAfterPad
 * builds the state at the outdoor enthalpy and AfterPadColumn formats it. AfterPadTdbAt and
 * EfficiencyFromAfterPadTdb map efficiency to dry bulb and back over Twb..Tdb.
 */
#include "core/pad_calc.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/property_info.h"
#include "core/psy_property.h"

namespace {

// The after-pad Tdb cell takes this pattern rather than the column's. A typed Tdb equal to the
// outdoor Tdb in this pattern counts as no change.
constexpr std::string_view kTdbPattern = "###0.##";
constexpr std::string_view kEffPattern = "##0.##";

// afterPad and efficiency stay empty, so a refusal changes no cell and leaves the efficiency field
// as it is.
PadUpdate Failure(Outcome outcome, std::string error) {
    PadUpdate u;
    u.outcome = outcome;
    u.message = std::move(error);
    return u;
}

PadUpdate NotANumber(std::string_view text) {
    return Failure(Outcome::NotANumber, FloatConversionError(text));
}

// The dry bulb that efficiency e gives, before any range test.
float AfterPadTdbAt(const AirState& s, float e) {
    // Linear between Tdb at e = 0 and Twb at e = 100: Tdb 35, Twb 25, e 80 gives a drop of 8 and
    // so 27. It is worked in double and rounded to float once.
    const double drop = (static_cast<double>(s.Tdb) - s.Twb) * e * 0.01;
    return static_cast<float>(s.Tdb - drop);
}

}  // namespace

AfterPadValues ComputeAfterPad(const AirState& s, float t2) {
    AfterPadValues v{};
    v.Tdb = t2;
    v.H = s.H;
    const float pws2 = PsyProperty(Pws_T, t2);
    // Rounding of the stored enthalpy can leave bone-dry outdoor air a hair below zero.
    const double w2 = HumidityRatioAtEnthalpy(s.H, t2);
    v.AH = static_cast<float>(std::max(w2, 0.0));
    float pw2 = PsyProperty(Pw_AH, s.Patm, v.AH);
    // Saturated or beyond: RH is pinned at 100 and dew point and wet bulb are both the outdoor wet
    // bulb. pw is clamped to pws, so Pw and DOS never exceed saturation.
    if (pw2 >= pws2) {
        v.RH = 100.0f;
        v.Twb = v.Tdp = s.Twb;
        pw2 = pws2;
    } else if (pw2 <= 0.0f) {
        // No vapour at all: the outdoor air itself (efficiency 0).
        v.RH = 0.0f;
        v.Tdp = s.Tdp;
        v.Twb = s.Twb;
    } else {
        const DewAndWetBulb c = DewPointAndWetBulb(t2, pws2, pw2, s.Patm);
        v.Tdp = c.Tdp;
        v.Twb = c.Twb;
        // pw2 1.5 and pws2 3.0 give 50.
        v.RH = static_cast<float>(static_cast<double>(pw2) / pws2 * 100.0);
    }
    v.Pws = pws2;
    v.Pw = pw2;
    v.SV = PsyProperty(SV_AH, s.Patm, t2, v.AH);
    v.Hfg = PsyProperty(Hfg_T, t2);
    v.DOS = PsyProperty(DOS_Pw, s.Patm, pws2, pw2);
    return v;
}

ColumnTexts AfterPadColumn(const AfterPadValues& v) {
    // The order must follow the Property enumeration, since the loop picks each pattern by
    // position; DOS goes from fraction to per cent here.
    const float shown[kPropertyCount] = {
        v.Tdb, v.RH, v.Twb, v.Tdp, v.AH, v.H, v.SV, v.Hfg, static_cast<float>(v.DOS * 100.0),
        v.Pws, v.Pw};
    ColumnTexts out;
    for (int i = 0; i < kPropertyCount; ++i)
        out[i] = FormatFloat(InfoOf(static_cast<Property>(i)).pattern, shown[i]);
    return out;
}

Outcome CheckEfficiency(const AirState& s, float e) {
    // Tested in this order, so e = 150 is TooHigh without reaching the kTdbLow test.
    if (e > 100.0f) return Outcome::TooHigh;
    if (e < 0.0f) return Outcome::TooLow;
    // Very dry air below -35 degC has its wet bulb below the lowest dry bulb of any state.
    if (AfterPadTdbAt(s, e) < kTdbLow) return Outcome::TooHigh;
    return Outcome::Accepted;
}

std::optional<float> AfterPadTdbFromEfficiency(const AirState& s, float e) {
    const float t2 = AfterPadTdbAt(s, e);
    // For Tdb above Twb, t2 above Tdb means e below 0 and t2 below Twb means e above 100.
    if (!std::isfinite(t2) || t2 > s.Tdb || t2 < s.Twb || t2 < kTdbLow) return std::nullopt;
    return t2;
}

float AfterPadTdbLow(const AirState& s) {
    return std::max(s.Twb, kTdbLow);
}

Outcome CheckAfterPadTdb(const AirState& s, float t2) {
    if (t2 > s.Tdb) return Outcome::TooHigh;
    if (t2 < AfterPadTdbLow(s)) return Outcome::TooLow;
    return Outcome::Accepted;
}

float EfficiencyFromAfterPadTdb(const AirState& s, float t2) {
    const double span = static_cast<double>(s.Tdb) - s.Twb;
    // A span of 0 or below gives 0 rather than dividing by it.
    if (span <= 0.0) return 0.0f;
    // Tdb 35, Twb 25, t2 27: (35 - 27) / 10 * 100 = 80.
    return static_cast<float>((static_cast<double>(s.Tdb) - t2) / span * 100.0);
}

PadUpdate CalAfterPad(const AirState& s, std::string_view effText) {
    // An empty field gives a default PadUpdate: nothing to show and no message.
    if (effText.empty()) return {};
    const auto e = ParseFloat(effText);
    if (!e) return NotANumber(effText);
    const auto t2 = AfterPadTdbFromEfficiency(s, *e);
    // An efficiency with no valid dry bulb gives a default update without message;
    // EfficiencyEntered runs CheckEfficiency first to word the refusal.
    if (!t2) return {};
    PadUpdate u;
    u.outcome = Outcome::Accepted;
    u.afterPad = AfterPadColumn(ComputeAfterPad(s, *t2));
    // Replaces the column-pattern text of Tdb with the kTdbPattern text of t2.
    Cell(u.afterPad, Property::Tdb) = FormatFloat(kTdbPattern, *t2);
    return u;
}

PadUpdate EfficiencyEntered(const AirState& s, std::string_view effText) {
    if (effText.empty()) return {};
    const auto e = ParseFloat(effText);
    if (!e) return NotANumber(effText);
    const Outcome r = CheckEfficiency(s, *e);
    if (r != Outcome::Accepted) return Failure(Outcome::Rejected, LimitMessage("Eff.", r));
    // The text, not e, is passed on, so CalAfterPad parses it a second time.
    return CalAfterPad(s, effText);
}

PadUpdate AfterPadTdbEntered(const AirState& s, std::string_view text) {
    if (text.empty()) return {};
    const auto t2 = ParseFloat(text);
    if (!t2) return NotANumber(text);
    const Outcome r = CheckAfterPadTdb(s, *t2);
    if (r != Outcome::Accepted) return Failure(Outcome::Rejected, LimitMessage(Property::Tdb, r));
    // A value equal to the outdoor Tdb as shown returns the default update, leaving the column and
    // the efficiency as they are.
    if (text == FormatFloat(kTdbPattern, s.Tdb)) return {};
    PadUpdate u;
    u.outcome = Outcome::Accepted;
    u.afterPad = AfterPadColumn(ComputeAfterPad(s, *t2));
    // The Tdb cell keeps the text as typed, not a reformatted value.
    Cell(u.afterPad, Property::Tdb) = std::string(text);
    u.efficiency = FormatFloat(kEffPattern, EfficiencyFromAfterPadTdb(s, *t2));
    return u;
}
