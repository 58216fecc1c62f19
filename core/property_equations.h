#pragma once

// The closed-form property equations behind PsyProperty, inline so that the state chain runs
// them without a call through the mode switch. Arguments as the modes take them.
namespace psy {

inline constexpr double kKelvin = 273.15;
inline constexpr double kMolRatio = 0.62198;
// The RH (per cent) of the driest air an input admits: the floor of the wet bulb and dew point.
inline constexpr float kDriestRH = 0.01f;

inline float HeatOfVaporization(float t) {  // mode 2
    return static_cast<float>(2501.0 - 2.42 * static_cast<double>(t));
}

inline float VapourPressureFromRH(float pws, float rh) {  // mode 3
    return static_cast<float>(static_cast<double>(pws) * rh * 0.01);
}

inline float VapourPressureFromW(float patm, float w) {  // mode 4
    const double Y = w;
    return static_cast<float>(static_cast<double>(patm) * Y / (Y + kMolRatio));
}

inline float DegreeOfSaturation(float patm, float pws, float pw) {  // mode 6
    const double X = patm;
    const double Y = pws;
    const double Z = pw;
    if (!(pws > 0.0f) || !(X - Z > 0.0)) return pw > 0.0f ? 100.0f : 0.0f;
    const float v = static_cast<float>((Z / Y) * (X - Y) / (X - Z));
    return v > 100.0f ? 100.0f : v;
}

inline float HumidityRatio(float patm, float pw) {  // mode 7
    const double Y = pw;
    return static_cast<float>(kMolRatio * Y / (static_cast<double>(patm) - Y));
}

inline float Enthalpy(float t, float w) {  // mode 9
    const double X = t;
    return static_cast<float>(1.006 * X + static_cast<double>(w) * (2501.0 + 1.805 * X));
}

inline float SpecificVolume(float patm, float t, float w) {  // mode 10
    const double P = static_cast<float>(1000.0 * static_cast<double>(patm));
    const double T = static_cast<float>(static_cast<double>(t) + kKelvin);
    return static_cast<float>((1.0 / P) * 287.05518 * T * (1.0 + 1.6078 * static_cast<double>(w)));
}

}  // namespace psy
