#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

// Reads a stream line by line through a fixed buffer, so that no line, however long, can
// take more memory than its bound. Accepts LF and CRLF endings.
class LineReader {
  public:
    static constexpr std::size_t kMaxLineBytes = 4096;

    explicit LineReader(std::istream& in) : in_(in) {}

    enum class Status { Line, TooLong, End };
    // The next line without its ending; a line longer than kMaxLineBytes is skipped whole and
    // reported as TooLong. The view stays valid until the next call.
    Status Next(std::string_view& line);
    // The same, but a line over the limit is reported as soon as the limit is passed, with
    // `line` its first kMaxLineBytes bytes, and its end not sought (for a first line: a
    // stream without line endings is not read on).
    Status NextOrStop(std::string_view& line);
    std::int64_t lineNumber() const { return lineNumber_; }  // of the line just returned, from 1
    bool failed() const { return failed_; }                  // the stream broke, not just ended

  private:
    bool Fill();

    std::istream& in_;
    std::string buffer_ = std::string(kChunk, '\0');
    std::size_t begin_ = 0, end_ = 0;
    std::int64_t lineNumber_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    static constexpr std::size_t kChunk = 1 << 16;
};
