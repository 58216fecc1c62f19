/*
 * Computes the values of a saturated leaf surface at a typed temperature and its vapour pressure
 * deficit against the air, and formats them as the texts of the VPD sheet. LeafTdbEntered parses,
 * range-tests and fills the whole leaf column through ComputeLeaf; CalVPD parses and returns the
 * deficit text alone, guarding instead against an unusable saturation pressure. Both return an
 * empty update for empty text and a failure with the parser's message for text that is not a
 * number.
 */
#include "core/vpd_calc.h"

#include <cmath>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/property_info.h"
#include "core/psy_property.h"

namespace {

constexpr std::string_view kVpdPattern = "##0.###";

// Always uses the property's SI pattern, so the leaf column does not follow the unit system.
std::string Shown(Property p, float v) {
    return FormatFloat(InfoOf(p).pattern, v);
}

// Only outcome and message are set; the leaf column and the deficit stay empty.
LeafUpdate Failure(Outcome outcome, std::string error) {
    LeafUpdate u;
    u.outcome = outcome;
    u.message = std::move(error);
    return u;
}

}  // namespace

// Treats the leaf as air saturated at t: AH comes from Pw = Pws, and H and SV follow from that AH;
// DOS passes Pws as both pressures, giving the saturated ratio, then times 100.
LeafValues ComputeLeaf(const AirState& s, float t) {
    LeafValues v{};
    v.Tdb = t;
    v.Pws = PsyProperty(Pws_T, t);
    v.AH = PsyProperty(AH_Pw, s.Patm, v.Pws);
    v.H = PsyProperty(H_AH, t, v.AH);
    v.SV = PsyProperty(SV_AH, s.Patm, t, v.AH);
    v.Hfg = PsyProperty(Hfg_T, t);
    v.DOS = static_cast<float>(PsyProperty(DOS_Pw, s.Patm, v.Pws, v.Pws) * 100.0);
    v.VPD = static_cast<float>(static_cast<double>(v.Pws) - s.Pw);
    return v;
}

float VaporPressureDeficit(const AirState& s, float t) {
    return static_cast<float>(static_cast<double>(PsyProperty(Pws_T, t)) - s.Pw);
}

LeafUpdate LeafTdbEntered(const AirState& s, std::string_view text) {
    if (text.empty()) return {};
    const auto t = ParseFloat(text);
    if (!t) return Failure(Outcome::NotANumber, FloatConversionError(text));
    // The limits themselves pass: exactly -40 or 70 is accepted.
    if (*t > kLeafTdbMax)
        return Failure(Outcome::Rejected, LimitMessage(Property::Tdb, Outcome::TooHigh));
    if (*t < kLeafTdbMin)
        return Failure(Outcome::Rejected, LimitMessage(Property::Tdb, Outcome::TooLow));
    const LeafValues v = ComputeLeaf(s, *t);
    LeafUpdate u;
    u.outcome = Outcome::Accepted;
    Cell(u.leaf, Property::Tdb) = std::string(text);
    // At saturation Twb and Tdp equal Tdb, so both show t itself, and Pw shows Pws.
    Cell(u.leaf, Property::RH) = "100";
    Cell(u.leaf, Property::Twb) = Shown(Property::Twb, *t);
    Cell(u.leaf, Property::Tdp) = Shown(Property::Tdp, *t);
    Cell(u.leaf, Property::AH) = Shown(Property::AH, v.AH);
    Cell(u.leaf, Property::H) = Shown(Property::H, v.H);
    Cell(u.leaf, Property::SV) = Shown(Property::SV, v.SV);
    Cell(u.leaf, Property::Hfg) = Shown(Property::Hfg, v.Hfg);
    Cell(u.leaf, Property::DOS) = Shown(Property::DOS, v.DOS);
    Cell(u.leaf, Property::Pws) = Shown(Property::Pws, v.Pws);
    Cell(u.leaf, Property::Pw) = Shown(Property::Pw, v.Pws);
    u.vpd = FormatFloat(kVpdPattern, v.VPD);
    return u;
}

LeafUpdate CalVPD(const AirState& s, std::string_view text) {
    if (text.empty()) return {};
    const auto t = ParseFloat(text);
    if (!t) return Failure(Outcome::NotANumber, FloatConversionError(text));
    // Far off the fit's range the saturation pressure overflows or collapses to zero; a
    // deficit from it would be a number that means nothing.
    const float pws = PsyProperty(Pws_T, *t);
    if (!std::isfinite(pws) || pws <= 0.0f) return {};
    const float vpd = VaporPressureDeficit(s, *t);
    if (!std::isfinite(vpd)) return {};
    LeafUpdate u;
    u.outcome = Outcome::Accepted;
    u.vpd = FormatFloat(kVpdPattern, vpd);
    return u;
}
