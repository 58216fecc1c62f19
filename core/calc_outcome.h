#pragma once

#include <string>

// What a sheet calculation asks its handler to do.
enum class CalcOutcome {
    Nothing,     // empty input or nothing to change: leave every field as it is
    NotANumber,  // show the conversion error box with `error`
    Rejected,    // show the "Error" box with `error`
    Done         // write the results
};

struct CalcError {
    CalcOutcome outcome = CalcOutcome::Nothing;
    std::string error;
};
