#include "core/point_input.h"

#include "core/property_info.h"
#include "core/two_property_solver.h"

namespace {

// Tdb and one other property: the state operations, whose refusals name the value out of range.
SolvedPoint SolveWithTdb(float patm, float tdb, Property other, float value) {
    AirState s = StartState();
    if (const Outcome r = SetPatm(s, patm); r != Outcome::Accepted)
        return {std::nullopt, LimitMessage("Patm", r)};
    if (const Outcome r = SetTdb(s, tdb); r != Outcome::Accepted)
        return {std::nullopt, LimitMessage(Property::Tdb, r)};
    if (other == Property::Tdb) {
        if (value != tdb) return {std::nullopt, "Tdb is given twice with different values."};
        return {s, {}};
    }
    if (!InfoOf(other).input)
        return {std::nullopt, std::string(InfoOf(other).caption) + " cannot define a state."};
    if (const Outcome r = SetProperty(s, other, value); r != Outcome::Accepted)
        return {std::nullopt, LimitMessage(other, r)};
    return {s, {}};
}

}  // namespace

SolvedPoint SolvePointInput(float patm, const PointInput& in) {
    if (in.first == Property::Tdb)
        return SolveWithTdb(patm, in.firstValue, in.second, in.secondValue);
    if (in.second == Property::Tdb)
        return SolveWithTdb(patm, in.secondValue, in.first, in.firstValue);
    // Without Tdb the dry bulb is searched for; a pair that fits no state or two is refused.
    const TwoPropertyOutcome o =
        SolveTwoProperties(patm, in.first, in.firstValue, in.second, in.secondValue);
    if (o.kind != TwoPropertyOutcome::Kind::Solved) return {std::nullopt, o.message};
    return {o.state, {}};
}

PointInput TdbAHInput(const AirState& s) {
    return {Property::Tdb, s.Tdb, Property::AH, s.AH};
}
