/*
 * Works on the two text columns of the Process sheet. ProcessDistance parses every row of both
 * columns and formats State 2 minus State 1 with each property's pattern. LoadColumn parses one
 * column into an AirState at a given pressure. Both stop at the first text that is not a number
 * and report that text.
 */
#include "core/process_distance.h"

#include <cmath>
#include <optional>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/property_info.h"

std::string_view DistancePattern(Property p) {
    // Pws and Pw differences use their own decimals, four and two, instead of their display
    // patterns; every other property keeps its table pattern.
    if (p == Property::Pws) return "###0.####";
    if (p == Property::Pw) return "###0.##";
    return InfoOf(p).pattern;
}

DistanceUpdate ProcessDistance(const ColumnTexts& state1, const ColumnTexts& state2) {
    DistanceUpdate u;
    if (Cell(state2, Property::Tdb).empty()) {
        u.outcome = Outcome::Rejected;
        u.message = "Please input state 2!!";
        return u;
    }
    float diff[kPropertyCount];
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto a = ParseFloat(state1[i]);
        const auto b = ParseFloat(state2[i]);
        const std::string* bad = !a ? &state1[i] : !b ? &state2[i] : nullptr;
        if (bad) {
            u.outcome = Outcome::NotANumber;
            u.message = FloatConversionError(*bad);
            return u;
        }
        // The subtraction runs in double, so only the narrowing back to float can overflow: 3e38
        // minus -3e38 becomes infinite and is caught below.
        diff[i] = static_cast<float>(static_cast<double>(*b) - *a);
        if (!std::isfinite(diff[i])) {  // two texts near the float limits
            u.outcome = Outcome::NotANumber;
            u.message = FloatConversionError(state2[i]);
            return u;
        }
    }
    u.outcome = Outcome::Accepted;
    for (int i = 0; i < kPropertyCount; ++i)
        u.distance[i] = FormatFloat(DistancePattern(static_cast<Property>(i)), diff[i]);
    return u;
}

LoadedColumn LoadColumn(const ColumnTexts& texts, float patm) {
    LoadedColumn l;
    // If either text is empty, the function returns with the default outcome and a zeroed state.
    if (Cell(texts, Property::Tdb).empty() || Cell(texts, Property::RH).empty()) return l;
    float v[kPropertyCount];
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto x = ParseFloat(texts[i]);
        if (!x) {
            l.outcome = Outcome::NotANumber;
            l.message = FloatConversionError(texts[i]);
            return l;
        }
        v[i] = *x;
    }
    auto at = [&](Property p) { return v[static_cast<int>(p)]; };
    l.state.Patm = patm;
    l.state.Tdb = at(Property::Tdb);
    l.state.RH = at(Property::RH);
    l.state.Twb = at(Property::Twb);
    l.state.Tdp = at(Property::Tdp);
    l.state.AH = at(Property::AH);
    l.state.H = at(Property::H);
    l.state.SV = at(Property::SV);
    l.state.Hfg = at(Property::Hfg);
    // The column shows DOS in per cent while the state keeps a fraction, so 45.5 becomes 0.455.
    l.state.DOS = static_cast<float>(at(Property::DOS) / 100.0);
    l.state.Pws = at(Property::Pws);
    l.state.Pw = at(Property::Pw);
    l.outcome = Outcome::Accepted;
    return l;
}
