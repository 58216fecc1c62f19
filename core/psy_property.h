#pragma once

// The property equations of moist air: one entry point, selected by mode.
// Units: degC, kPa, RH in per cent, humidity ratio kg/kg, H kJ/kg, SV m3/kg.

enum PsyMode : unsigned {
    Pws_T = 1,     // x = Tdb                       -> Pws
    Hfg_T = 2,     // x = Tdb                       -> Hfg
    Pw_RH = 3,     // x = Pws, y = RH               -> Pw
    Pw_AH = 4,     // x = Patm, y = W               -> Pw
    RH_Pw = 5,     // x = Pw, y = Pws               -> RH (capped at 100)
    DOS_Pw = 6,    // x = Patm, y = Pws, z = Pw     -> DOS fraction
    AH_Pw = 7,     // x = Patm, y = Pw              -> W
    Tdp_Pw = 8,    // x = Tdb, y = Pw               -> Tdp
    H_AH = 9,      // x = Tdb, y = W                -> H
    SV_AH = 10,    // x = Patm, y = Tdb, z = W      -> SV
    Twb_Tdp = 11,  // x = Tdb, y = Tdp              -> Twb
    RH_Twb = 12,   // x = Tdb, y = Twb              -> RH
    Tdb_H_RH = 13  // x = start Tdb, y = RH, z = H  -> Tdb (needs Patm)
};

// Dew point (8): for Tdb >= 0 the fit is held at its lowest value (-36.707 degC) below 2.23 Pa
// instead of rising again as vapour falls. Dew point and wet bulb (11) never lie below those of
// air at RH 0.01 % at the same dry bulb (the lower limits of those inputs); without vapour the
// dew point is that one. Below 10 degC,
// mode 12 gives the RH whose wet bulb by modes 1, 3, 8 and 11 is y (0..100), not the fit.
// Modes 1..12. Mode 13 and unknown modes return 0 here (mode 13 needs the pressure).
float PsyProperty(unsigned mode, float x, float y = 0.0f, float z = 0.0f);

// Every mode; patm is read by mode 13 only.
float PsyProperty(unsigned mode, float x, float y, float z, float patm);

// Mode 1 without the mode switch.
float SaturationPressure(float t);

// The pressure the wet-bulb fits were made for; there the wet bulb is the fit's, bit for bit.
inline constexpr float kSeaLevelPatm = 101.325f;

// The ASHRAE psychrometric equations (Handbook - Fundamentals 2017, ch. 1), in double: kPa, degC.
namespace ashrae {
double SaturationPressure(double t);  // eq. 5 over ice below 0 degC, eq. 6 over water
double SaturationHumidityRatio(double t, double p);
double HumidityRatio(double pw, double p);
// The thermodynamic wet bulb in [-100, tdb] of air at vapour pressure pw and pressure p, pinned
// within a bracket of 1e-9 K (searched from guess when it lies in the range); tdb when the air
// holds no less vapour than saturated air at tdb.
double WetBulb(double tdb, double pw, double p, double guess = -1000.0);
// The humidity ratio of air at dry bulb tdb whose wet bulb is twb: the equation itself.
double HumidityRatioAtWetBulb(double twb, double tdb, double p);
}  // namespace ashrae

// The wet bulb shown at pressure patm for dry bulb tdb, dew point tdp and vapour pressure pw: the
// fit's (mode 11 of tdb and tdp) moved by the change of the ASHRAE wet bulb from 101.325 kPa to
// patm, within the fit's floors (never above tdb nor below tdp; air drier than RH 0.01 % moved as
// that air). At exactly 101.325 kPa mode 11 itself. Every wet bulb the program shows is this.
float WetBulbAtPressure(float tdb, float tdp, float pw, float patm);

// Modes 8 and 11 chained: the dew point of vapour pressure pw at dry bulb tdb and its wet bulb,
// bit for bit as PsyProperty gives them at 101.325 kPa, the wet bulb at patm by
// WetBulbAtPressure; pws is mode 1 at tdb, computed once by the caller.
struct DewAndWetBulb {
    float Tdp, Twb;
};
DewAndWetBulb DewPointAndWetBulb(float tdb, float pws, float pw, float patm = kSeaLevelPatm);

// The wet bulb shown for vapour pressure pw at dry bulb tdb and pressure patm.
float WetBulbOf(float tdb, float pw, float patm);

// Mode 12 with pws = mode 1 at tdb, computed once by the caller. At another pressure the inverse
// of the wet bulb at that pressure: mode 12 of the wet bulb less the pressure's correction, the
// correction taken at the vapour pressure that RH gives.
float RelativeHumidityFromWetBulb(float tdb, float pws, float twb, float patm = kSeaLevelPatm);
// The same with the chain below 10 degC inverted by plain bisection, every step evaluated: the
// reference the fast inversion must match bit for bit.
float RelativeHumidityFromWetBulbByBisection(float tdb, float pws, float twb,
                                             float patm = kSeaLevelPatm);

// The lowest wet bulb at dry bulb tdb (that of RH 0.01 %) and, when twb lies between it and tdb,
// the RH of twb as RelativeHumidityFromWetBulb gives it; one chain of the dry bulb serves both.
// pws is mode 1 at tdb.
struct WetBulbRH {
    float lowest, rh;
};
WetBulbRH LowestWetBulbAndRH(float tdb, float pws, float twb, float patm = kSeaLevelPatm);

// Mode 8 with pws = mode 1 at tdb, computed once by the caller.
float DewPointAt(float tdb, float pws, float pw);
