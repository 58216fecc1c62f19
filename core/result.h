#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

// Why an operation gives no value, in words for the user.
struct Refusal {
    std::string error;
};

// A value, or the refusal that says why there is none: the one return type of operations
// that may refuse their input. Verdict (calc_outcome.h) is the same for operations that change
// a state in place instead of giving a value.
template <class T>
class Result {
  public:
    // Implicit, so an operation returns its value or a Refusal as it is.
    Result(T value) : value_(std::move(value)) {}
    Result(Refusal refusal) : error_(std::move(refusal.error)) {}

    bool ok() const { return value_.has_value(); }
    // Only when ok().
    const T& value() const& {
        assert(ok());
        return *value_;
    }
    T& value() & {
        assert(ok());
        return *value_;
    }
    T&& value() && {
        assert(ok());
        return std::move(*value_);
    }
    // Empty when ok().
    const std::string& error() const { return error_; }

  private:
    std::optional<T> value_;
    std::string error_;
};
