/*
 * Converts between the pressure dialog's four fields and decides what leaving a field or pressing
 * OK does. Unit conversions multiply in long double and narrow through Narrow, so an overflow
 * becomes an infinity. The two polynomials give none outside their ranges. LeavePressureField
 * parses the text, derives all four values from the field that was left and formats the others.
 * CheckAppliedPressure only tests a kPa text against the state's limits.
 */
#include "core/pressure_units.h"

#include <cmath>
#include <limits>

#include "core/number_format.h"
#include "core/number_parse.h"

namespace {
using Ext = long double;

constexpr double kPsiPerKPa = 0.14503;
// Taken in long double from the same factor as kPsiPerKPa, so both directions use one ratio.
constexpr Ext kKPaPerPsi = 1.0L / static_cast<Ext>(0.14503);
constexpr double kMPerFt = 0.3048;
constexpr Ext kFtPerM = 1.0L / static_cast<Ext>(0.3048);

// A result beyond the float range becomes an infinity instead of an undefined conversion.
float Narrow(Ext v) {
    constexpr Ext kMax = std::numeric_limits<float>::max();
    if (v > kMax) return std::numeric_limits<float>::infinity();
    if (v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

constexpr int Index(PressureField f) {
    return static_cast<int>(f);
}
}  // namespace

float PsiFromKPa(float kpa) {
    return Narrow(static_cast<Ext>(kpa) * static_cast<Ext>(kPsiPerKPa));
}
float KPaFromPsi(float psi) {
    return Narrow(static_cast<Ext>(psi) * kKPaPerPsi);
}
float FtFromM(float m) {
    return Narrow(static_cast<Ext>(m) * kFtPerM);
}
float MFromFt(float ft) {
    return Narrow(static_cast<Ext>(ft) * static_cast<Ext>(kMPerFt));
}

std::optional<float> PressureFromElevation(float z) {
    // The negated test also turns a NaN elevation into none.
    if (!(z >= kElevationLowest && z <= kElevationHighest)) return std::nullopt;
    const Ext x = z;
    const Ext a4 = static_cast<Ext>(1.73654251231826) * 1e-16L;
    const Ext a3 = static_cast<Ext>(1.41297766513459) * 1e-11L;
    const Ext a2 = static_cast<Ext>(5.76848512116989) * 1e-7L;
    const Ext a1 = static_cast<Ext>(0.0120137274583766);
    const Ext a0 = static_cast<Ext>(101.325123747593);
    const Ext x2 = x * x;
    return static_cast<float>(((a4 * x2 * x2 - a3 * x2 * x) + a2 * x2) - a1 * x + a0);
}

std::optional<float> ElevationFromPressure(float p) {
    // kPatmLow itself gives none, while kElevationPressureHighest still converts; NaN also gives
    // none.
    if (!(p > kPatmLow && p <= kElevationPressureHighest)) return std::nullopt;
    const Ext x = p;
    const Ext a5 = static_cast<Ext>(-3.4086195896399) * 1e-7L;
    const Ext a4 = static_cast<Ext>(0.000173935168749392);
    const Ext a3 = static_cast<Ext>(0.0376979622005547);
    const Ext a2 = static_cast<Ext>(4.62279486336694);
    const Ext a1 = static_cast<Ext>(403.049668992999);
    const Ext a0 = static_cast<Ext>(17900.9821844492);
    const Ext x2 = x * x;
    const Ext x4 = x2 * x2;
    return static_cast<float>(((a5 * x4 * x + a4 * x4) - a3 * x2 * x + a2 * x2) - a1 * x + a0);
}

std::optional<float> PressureFields::at(PressureField f) const {
    switch (f) {
        case PressureField::Patm:
            return patm;
        case PressureField::Psi:
            return psi;
        case PressureField::M:
            return m;
        case PressureField::Ft:
            break;
    }
    return ft;
}

std::string_view PressurePattern(PressureField f) {
    // Pressures keep up to three decimals, while elevations show whole metres or feet.
    return f == PressureField::Patm || f == PressureField::Psi ? "###0.###" : "###0.";
}

std::string PressureText(const PressureFields& v, PressureField f) {
    const std::optional<float> value = v.at(f);
    return value ? FormatFloat(PressurePattern(f), *value) : std::string();
}

PressureExit LeavePressureField(const PressureFields& stored, PressureField field,
                                std::string_view text) {
    PressureExit out;
    out.values = stored;
    // An empty text keeps the default outcome and returns the stored values unchanged.
    if (text.empty()) return out;
    const std::optional<float> parsed = ParseFloat(text);
    if (!parsed) {
        out.outcome = Outcome::NotANumber;
        out.message = FloatConversionError(text);
        return out;
    }
    // A text equal to the stored value, as this field formats it, counts as unchanged. Leaving an
    // untouched field therefore never recomputes the others from a rounded value.
    if (PressureText(stored, field) == text) return out;

    const float x = *parsed;
    const bool pressure = field == PressureField::Patm || field == PressureField::Psi;
    // Sets the outcome and its limit message, then returns a copy of out, whose values are still
    // the stored ones.
    auto refuse = [&](std::string_view caption, bool high) {
        out.outcome = high ? Outcome::TooHigh : Outcome::TooLow;
        out.message = LimitMessage(caption, out.outcome);
        return out;
    };
    PressureFields v;
    if (pressure) {
        // The typed unit keeps x exactly and only the other unit is converted: 14.6959 psi gives
        // about 101.33 kPa.
        v.patm = field == PressureField::Patm ? x : KPaFromPsi(x);
        v.psi = field == PressureField::Psi ? x : PsiFromKPa(x);
        // Only a pressure far beyond any real one outgrows a float.
        if (!std::isfinite(v.patm) || !std::isfinite(v.psi)) return refuse("Patm", x > 0.0f);
        // A pressure outside the elevation range is still accepted, with both elevations none and
        // their fields empty.
        v.m = ElevationFromPressure(v.patm);
        v.ft = v.m ? std::optional<float>(FtFromM(*v.m)) : std::nullopt;
    } else {
        const float m = field == PressureField::M ? x : MFromFt(x);
        const std::optional<float> patm = PressureFromElevation(m);
        // Only an elevation above kElevationHighest is TooHigh; any other refusal is TooLow.
        if (!patm) return refuse("Elevation", m > kElevationHighest);
        v.m = m;
        v.ft = field == PressureField::Ft ? x : FtFromM(m);
        v.patm = *patm;
        v.psi = PsiFromKPa(v.patm);
    }
    out.outcome = Outcome::Accepted;
    out.values = v;
    for (int i = 0; i < kPressureFieldCount; ++i) {
        const auto f = static_cast<PressureField>(i);
        // Each field except the one that was left is formatted from the new values, so an
        // elevation of none writes an empty text.
        if (f != field) out.texts[Index(f)] = PressureText(v, f);
    }
    return out;
}

PressureCheck CheckAppliedPressure(std::string_view patmText) {
    PressureCheck out;
    const std::optional<float> parsed = ParseFloat(patmText);
    if (!parsed) {
        out.outcome = Outcome::NotANumber;
        out.message = FloatConversionError(patmText);
        return out;
    }
    out.value = *parsed;
    // The upper limit is inclusive and the lower exclusive: exactly kPatmLow is TooLow.
    out.outcome = *parsed > kPatmHigh   ? Outcome::TooHigh
                  : *parsed <= kPatmLow ? Outcome::TooLow
                                        : Outcome::Accepted;
    out.message = LimitMessage("Patm", out.outcome);
    return out;
}
