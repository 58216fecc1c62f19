#pragma once

#include <streambuf>
#include <string>

// Endless bytes, as /dev/zero or a pipe that is never closed give them.
class Endless : public std::streambuf {
  public:
    explicit Endless(std::string pattern) : pattern_(std::move(pattern)) {
        while (chunk_.size() < 8192) chunk_ += pattern_;
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
    }

  protected:
    int_type underflow() override {
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

  private:
    std::string pattern_, chunk_;
};
