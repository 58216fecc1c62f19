#include "core/air_state.h"

#include <algorithm>

#include "core/property_equations.h"
#include "core/psy_property.h"

namespace {

Outcome Check(float v, float low, float high) {
    return CheckRange(v, low, high);
}

Outcome Check(float v, PropertyLimits l) {
    return CheckRange(v, l.low, l.high);
}

// The wet bulb and dew point of the driest air an input admits at the state's dry bulb (RH 0.01 %).
DewAndWetBulb DriestAir(const AirState& s) {
    return DewPointAndWetBulb(s.Tdb, SaturationPressure(s.Tdb),
                              psy::VapourPressureFromRH(s.Pws, psy::kDriestRH), s.Patm);
}

float RHFromPw(float pw, float pws) {
    return static_cast<float>(static_cast<double>(pw) / pws * 100.0);
}

// The closed-form inversions can land a rounding error beyond dry or saturated air (far beyond
// at extreme pressures, where a 32-bit SV no longer resolves the humidity ratio).
float HumidityRatioWithin(double w, float ws) {
    if (w < 0.0) return 0.0f;
    return w > ws ? ws : static_cast<float>(w);
}

void DeriveDewPointAndWetBulb(AirState& s) {
    const DewAndWetBulb c = DewPointAndWetBulb(s.Tdb, s.Pws, s.Pw, s.Patm);
    s.Tdp = c.Tdp;
    s.Twb = c.Twb;
}

// SV, Hfg, DOS and H from Tdb, Pws, Pw and AH.
void DeriveFromAHAndPw(AirState& s) {
    s.SV = psy::SpecificVolume(s.Patm, s.Tdb, s.AH);
    s.Hfg = psy::HeatOfVaporization(s.Tdb);
    s.DOS = psy::DegreeOfSaturation(s.Patm, s.Pws, s.Pw);
    s.H = psy::Enthalpy(s.Tdb, s.AH);
}

// Every other property from Tdb and RH, saturation exactly at the dry bulb (SetTdb and SetRH).
void DeriveFromTdbRH(AirState& s) {
    s.Pws = PsyProperty(Pws_T, s.Tdb);
    if (s.RH != 100.0f) s.Pw = PsyProperty(Pw_RH, s.Pws, s.RH);
    DeriveFromVapour(s);
}

// The operations that fix the humidity ratio (Tdb and Pws unchanged).
void DeriveFromAH(AirState& s) {
    s.Pw = PsyProperty(Pw_AH, s.Patm, s.AH);
    s.RH = RHFromPw(s.Pw, s.Pws);
    DeriveDewPointAndWetBulb(s);
    DeriveFromAHAndPw(s);
}

}  // namespace

AirState StartState() {
    AirState s{};
    s.Patm = 101.325f;
    s.Tdb = 20.0f;
    s.RH = 50.0f;
    CompleteFromTdbRH(s);
    return s;
}

void CompleteFromTdbRH(AirState& s) {
    s.Pws = SaturationPressure(s.Tdb);
    s.Pw = psy::VapourPressureFromRH(s.Pws, s.RH);
    s.AH = psy::HumidityRatio(s.Patm, s.Pw);
    DeriveDewPointAndWetBulb(s);
    DeriveFromAHAndPw(s);
}

void DeriveFromVapour(AirState& s, bool keepH) {
    if (s.RH != 100.0f) {
        DeriveDewPointAndWetBulb(s);
    } else {
        s.Pw = s.Pws;
        s.Tdp = s.Tdb;
        s.Twb = s.Tdb;
    }
    s.AH = PsyProperty(AH_Pw, s.Patm, s.Pw);
    const float h = s.H;
    DeriveFromAHAndPw(s);
    if (keepH) s.H = h;
}

double HumidityRatioAtEnthalpy(double h, double t) {
    return (h - 1.006 * t) / (1.805 * t + 2501.0);
}

float SaturationHumidityRatio(const AirState& s) {
    return PsyProperty(AH_Pw, s.Patm, s.Pws);
}

std::optional<PropertyLimits> LimitsOf(const AirState& s, Property p) {
    switch (p) {
        case Property::Tdb:
            return PropertyLimits{kTdbLow, kTdbHigh};
        case Property::RH:
        case Property::DOS:
            return PropertyLimits{0.0f, 100.0f};
        case Property::Twb:
            return PropertyLimits{DriestAir(s).Twb, s.Tdb};
        case Property::Tdp:
            return PropertyLimits{DriestAir(s).Tdp, s.Tdb};
        case Property::AH:
            return PropertyLimits{0.0f, SaturationHumidityRatio(s)};
        case Property::H:
            return PropertyLimits{static_cast<float>(1.006 * s.Tdb),
                                  PsyProperty(H_AH, s.Tdb, SaturationHumidityRatio(s))};
        case Property::SV:
            return PropertyLimits{PsyProperty(SV_AH, s.Patm, s.Tdb, 0.0f),
                                  PsyProperty(SV_AH, s.Patm, s.Tdb, SaturationHumidityRatio(s))};
        case Property::Pw:
            return PropertyLimits{0.0f, s.Pws};
        case Property::Hfg:
        case Property::Pws:
            break;
    }
    return std::nullopt;
}

Outcome SetTdb(AirState& s, float v) {
    const Outcome r = Check(v, *LimitsOf(s, Property::Tdb));
    if (r != Outcome::Accepted) return r;
    s.Tdb = v;
    DeriveFromTdbRH(s);
    return r;
}

Outcome SetRH(AirState& s, float v) {
    const Outcome r = Check(v, *LimitsOf(s, Property::RH));
    if (r != Outcome::Accepted) return r;
    s.RH = v == 0.0f ? 0.001f : v;
    DeriveFromTdbRH(s);
    return r;
}

Outcome SetTwb(AirState& s, float v) {
    // the limit as LimitsOf gives it, without the limits of the other fields; where the
    // state holds the saturation pressure of its dry bulb, one chain gives the limit and the RH
    const float pws = SaturationPressure(s.Tdb);
    WetBulbRH w;
    if (s.Pws == pws) {
        w = LowestWetBulbAndRH(s.Tdb, pws, v, s.Patm);
    } else {
        w.lowest = DriestAir(s).Twb;
        w.rh = RelativeHumidityFromWetBulb(s.Tdb, pws, v, s.Patm);
    }
    const Outcome r = Check(v, w.lowest, s.Tdb);
    if (r != Outcome::Accepted) return r;
    s.Twb = v;
    s.RH = w.rh;
    s.Pw = PsyProperty(Pw_RH, s.Pws, s.RH);
    s.AH = PsyProperty(AH_Pw, s.Patm, s.Pw);
    // Above about 40 degC the RH fit runs high enough to put the dew point over the wet bulb
    // (Tdb 69.99, Twb 68.02: the fit's dew point 68.86); a dew point above the wet bulb is
    // plainly wrong, so it is held at the wet bulb.
    s.Tdp = std::min(DewPointAt(s.Tdb, pws, s.Pw), s.Twb);
    DeriveFromAHAndPw(s);
    return r;
}

Outcome SetTdp(AirState& s, float v) {
    const Outcome r = Check(v, *LimitsOf(s, Property::Tdp));
    if (r != Outcome::Accepted) return r;
    s.Tdp = v;
    s.Pw = PsyProperty(Pws_T, s.Tdp);
    s.RH = RHFromPw(s.Pw, s.Pws);
    s.AH = PsyProperty(AH_Pw, s.Patm, s.Pw);
    s.Twb = WetBulbAtPressure(s.Tdb, s.Tdp, s.Pw, s.Patm);
    DeriveFromAHAndPw(s);
    return r;
}

Outcome SetAH(AirState& s, float v) {
    const Outcome r = Check(v, *LimitsOf(s, Property::AH));
    if (r != Outcome::Accepted) return r;
    s.AH = v;
    DeriveFromAH(s);
    return r;
}

Outcome SetH(AirState& s, float v) {
    const Outcome r = Check(v, *LimitsOf(s, Property::H));
    if (r != Outcome::Accepted) return r;
    s.AH = HumidityRatioWithin(HumidityRatioAtEnthalpy(v, s.Tdb), SaturationHumidityRatio(s));
    DeriveFromAH(s);
    s.H = v;
    return r;
}

Outcome SetSV(AirState& s, float v) {
    const Outcome r = Check(v, *LimitsOf(s, Property::SV));
    if (r != Outcome::Accepted) return r;
    const double tdb = s.Tdb;
    s.AH = HumidityRatioWithin(
        (v * 1000.0 * s.Patm / ((tdb + 273.15) * 287.05518) - 1.0) * 0.621967906456027,
        SaturationHumidityRatio(s));
    DeriveFromAH(s);
    s.SV = v;
    return r;
}

Outcome SetDOS(AirState& s, float v) {
    const Outcome r = Check(v, *LimitsOf(s, Property::DOS));
    if (r != Outcome::Accepted) return r;
    const float dos = static_cast<float>(v * 0.01);
    s.AH = HumidityRatioWithin(psy::kMolRatio * s.Pws * dos / (static_cast<double>(s.Patm) - s.Pws),
                               SaturationHumidityRatio(s));
    DeriveFromAH(s);
    return r;
}

Outcome SetPw(AirState& s, float v) {
    const Outcome r = Check(v, *LimitsOf(s, Property::Pw));
    if (r != Outcome::Accepted) return r;
    s.Pw = v;
    s.RH = RHFromPw(v, s.Pws);
    s.AH = PsyProperty(AH_Pw, s.Patm, s.Pw);
    DeriveDewPointAndWetBulb(s);
    DeriveFromAHAndPw(s);
    return r;
}

Outcome CheckPatm(float v) {
    if (!(v <= kPatmHigh)) return Outcome::TooHigh;
    if (!(v > kPatmLow)) return Outcome::TooLow;
    return Outcome::Accepted;
}

Outcome SetPatm(AirState& s, float v) {
    if (const Outcome r = CheckPatm(v); r != Outcome::Accepted) return r;
    s.Patm = v;
    CompleteFromTdbRH(s);
    return Outcome::Accepted;
}

Outcome SetProperty(AirState& s, Property p, float v) {
    switch (p) {
        case Property::Tdb:
            return SetTdb(s, v);
        case Property::RH:
            return SetRH(s, v);
        case Property::Twb:
            return SetTwb(s, v);
        case Property::Tdp:
            return SetTdp(s, v);
        case Property::AH:
            return SetAH(s, v);
        case Property::H:
            return SetH(s, v);
        case Property::SV:
            return SetSV(s, v);
        case Property::DOS:
            return SetDOS(s, v);
        case Property::Pw:
            return SetPw(s, v);
        case Property::Hfg:
        case Property::Pws:
            break;
    }
    return Outcome::Accepted;
}
