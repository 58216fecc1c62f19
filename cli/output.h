#pragma once

#include <streambuf>
#include <string>
#include <vector>

// A stream buffer that writes to a file descriptor (standard output) and keeps the reason of
// the first write that failed, so a full disk or a closed output is told, not lost. After a
// failure every later write fails too.
class FdOutput : public std::streambuf {
  public:
    explicit FdOutput(int fd);
    FdOutput(const FdOutput&) = delete;
    FdOutput& operator=(const FdOutput&) = delete;

    // Why a write failed ("No space left on device"); empty while every byte was written.
    const std::string& Error() const { return error_; }

  protected:
    int_type overflow(int_type ch) override;
    int sync() override;

  private:
    bool Drain();

    int fd_;
    std::vector<char> buffer_;
    std::string error_;
};
