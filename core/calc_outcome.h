#pragma once

#include <string>

// What an operation that can refuse its input did.
enum class Outcome {
    Accepted,    // done: the results may be shown or applied
    Nothing,     // empty input or nothing to change: leave everything as it is
    NotANumber,  // a text is no number; the message is the conversion error
    TooHigh,     // a value above its limit
    TooLow,      // a value below its limit
    Rejected,    // refused for another reason; the message says why
};

// An outcome and the text of the box that reports it (empty when accepted or nothing).
struct Verdict {
    Outcome outcome = Outcome::Nothing;
    std::string message;

    bool accepted() const { return outcome == Outcome::Accepted; }
};
