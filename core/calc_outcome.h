#pragma once

#include <string>
#include <string_view>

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

// The range test of every input: upper limit first, written so that a NaN is never accepted.
inline Outcome CheckRange(float v, float low, float high) {
    if (!(v <= high)) return Outcome::TooHigh;
    if (!(v >= low)) return Outcome::TooLow;
    return Outcome::Accepted;
}

// "Tdb is too high. Please reinput!!" / "Tdb is too low. Please reinput!!" for the input
// captioned `caption`; empty for any other outcome.
inline std::string LimitMessage(std::string_view caption, Outcome o) {
    if (o != Outcome::TooHigh && o != Outcome::TooLow) return {};
    return std::string(caption) + (o == Outcome::TooHigh ? " is too high. Please reinput!!"
                                                         : " is too low. Please reinput!!");
}

// The verdict of a range test: accepted, or refused with LimitMessage.
inline Verdict LimitVerdict(std::string_view caption, Outcome o) {
    return {o, LimitMessage(caption, o)};
}
