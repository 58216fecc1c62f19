#include "core/point_input.h"

#include "core/number_format.h"
#include "core/property_info.h"
#include "core/two_property_solver.h"

namespace {

// "RH 120 lies outside 0 .. 100 %.": the value and the range it missed, in the State sheet's
// formats, for a point given in a dialog or read from a file alike.
std::string OutsideMessage(const AirState& s, Property p, float value, UnitSystem u) {
    const PropertyInfo& info = InfoOf(p);
    const Quantity q = QuantityOf(p);
    const std::string_view pattern = PropertyPattern(p, u);
    // In IP through the field's pattern: the float converted back carries noise digits.
    const std::string shown =
        u == UnitSystem::SI ? FormatShortest(value) : FormatFloat(pattern, ToShown(q, u, value));
    std::string text = std::string(info.caption) + " " + shown + " lies outside ";
    if (const std::optional<PropertyLimits> l = LimitsOf(s, p))
        text += FormatFloat(pattern, ToShown(q, u, l->low)) + " .. " +
                FormatFloat(pattern, ToShown(q, u, l->high));
    return text + " " + std::string(PropertyUnit(p, u)) + ".";
}

// Tdb and one other property: the state operations, whose refusals name the value out of range.
Result<AirState> SolveWithTdb(float patm, float tdb, Property other, float value, UnitSystem u) {
    AirState s = StartState();
    if (SetPatm(s, patm) != Outcome::Accepted)
        return Refusal{"The pressure " + FormatShortest(patm) +
                       " kPa lies outside 31.198 .. 10000 kPa."};
    if (SetTdb(s, tdb) != Outcome::Accepted)
        return Refusal{OutsideMessage(s, Property::Tdb, tdb, u)};
    if (!InfoOf(other).input)
        return Refusal{std::string(InfoOf(other).caption) + " cannot define a state."};
    if (SetProperty(s, other, value) != Outcome::Accepted)
        return Refusal{OutsideMessage(s, other, value, u)};
    return s;
}

}  // namespace

Result<AirState> SolvePointInput(float patm, const PointInput& in, UnitSystem u) {
    // The same property twice fixes one property only, whatever the values: the solver's refusal.
    if (in.first != in.second) {
        if (in.first == Property::Tdb)
            return SolveWithTdb(patm, in.firstValue, in.second, in.secondValue, u);
        if (in.second == Property::Tdb)
            return SolveWithTdb(patm, in.secondValue, in.first, in.firstValue, u);
    }
    // Without Tdb the dry bulb is searched for; a pair that fits no state or two is refused.
    // Each value is judged at the digits of its shortest text: a dialog's typed digits, or a
    // document's stored number, both define one state where more digits were given.
    const TwoPropertyOutcome o =
        SolveTwoProperties(patm, in.first, in.firstValue, in.second, in.secondValue,
                           TypedDecimals(FormatShortest(in.firstValue)),
                           TypedDecimals(FormatShortest(in.secondValue)));
    if (o.kind != TwoPropertyOutcome::Kind::Solved) return Refusal{o.message};
    return o.state;
}

PointInput TdbAHInput(const AirState& s) {
    return {Property::Tdb, s.Tdb, Property::AH, s.AH};
}
