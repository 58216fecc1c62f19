#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "core/air_state.h"
#include "core/two_property_solver.h"
#include "core/unit_system.h"

// Converts a CSV file of readings, two properties per row, into every property of each row.
struct BatchOptions {
    std::string columnA, columnB;  // header names of the two given properties
    Property a = Property::Tdb, b = Property::RH;
    float patm = 101.325f;
    unsigned jobs = 1;  // threads that convert rows; rows are written in input order
    // The units of the output and of input columns whose header names no unit; a column
    // headed with a unit ("Tdb [F]", "AH [gr/lb]") is read in that unit's system.
    UnitSystem units = UnitSystem::SI;
};

struct BatchSummary {
    std::uint64_t rows = 0, bad = 0;
    std::string error;  // the file as a whole cannot be read (no header, a column missing)
};

// Reads a header and rows from `in` and writes, per row, every input column, the eleven
// properties as the State sheet shows them (in options.units; in IP each header names its unit,
// "Tdb [F]") and an `error` column. A bad row keeps its input
// and gets empty property cells and its reason. Memory stays bounded whatever the input size.
BatchSummary RunBatch(std::istream& in, std::ostream& out, const BatchOptions& options);

// Solves the rows of a batch at its pressure. A pair with Tdb starts from the state at that
// pressure, completed once rather than on every row; whatever that does not accept is left to
// SolveTwoProperties, which starts from the same state and gives the refusal.
class RowSolver {
  public:
    explicit RowSolver(const BatchOptions& o);
    // typedA and typedB: the decimals each value was typed with, as SolveTwoProperties takes them
    TwoPropertyOutcome Solve(float va, float vb, int typedA = 0, int typedB = 0) const;

  private:
    BatchOptions o_;
    AirState base_{};
    bool withTdb_ = false;
};

// The eleven properties of `s` as the State sheet shows them in u, each followed by a comma.
void AppendStateCells(std::string& out, const AirState& s, UnitSystem u = UnitSystem::SI);

// Whether a column unit (lower case, as ParseColumnName gives it) names the inch-pound unit of
// property p: "f", "degree f", "gr/lb", "btu/lb da", "psi", ...
bool IsIpColumnUnit(Property p, std::string_view unit);
