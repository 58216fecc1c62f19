#include "core/point_input.h"

#include "core/property_info.h"

namespace {

// Tdb and one other property through the state operations.
SolvedPoint SolveWithTdb(float patm, float tdb, Property other, float value) {
    AirState s = StartState();
    if (const Outcome r = SetPatm(s, patm); r != Outcome::Accepted)
        return {std::nullopt, std::string(LimitMessage("Patm", r))};
    if (const Outcome r = SetTdb(s, tdb); r != Outcome::Accepted)
        return {std::nullopt, std::string(LimitMessage(Property::Tdb, r))};
    if (other == Property::Tdb) {
        if (value != tdb) return {std::nullopt, "Tdb is given twice with different values."};
        return {s, {}};
    }
    if (!InfoOf(other).input)
        return {std::nullopt, std::string(InfoOf(other).caption) + " cannot define a state."};
    if (const Outcome r = SetProperty(s, other, value); r != Outcome::Accepted)
        return {std::nullopt, std::string(LimitMessage(other, r))};
    return {s, {}};
}

}  // namespace

SolvedPoint SolvePointInput(float patm, const PointInput& in) {
    if (in.first == Property::Tdb)
        return SolveWithTdb(patm, in.firstValue, in.second, in.secondValue);
    if (in.second == Property::Tdb)
        return SolveWithTdb(patm, in.secondValue, in.first, in.firstValue);
    return {std::nullopt, "Give Tdb as one of the two properties."};
}

PointInput TdbAHInput(const AirState& s) {
    return {Property::Tdb, s.Tdb, Property::AH, s.AH};
}
