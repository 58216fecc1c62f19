#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// One record of a CSV file: its fields, unquoted, in one buffer.
struct CsvRecord {
    std::string data;               // the fields one after the other
    std::vector<std::size_t> ends;  // end of field i in data; field i starts at ends[i - 1]
    std::uint64_t line = 0;         // line on which the record starts, from 1
    std::string error;              // why the record is bad; empty when it is sound

    std::size_t size() const { return ends.size(); }
    std::string_view field(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(data).substr(begin, ends[i] - begin);
    }
};

// A record longer than this is bad: its fields are dropped and reading goes on at the next line.
inline constexpr std::size_t kCsvMaxRecordBytes = 64 * 1024;

// Reads comma-separated records from a stream in bounded memory, one at a time: fields in double
// quotes may hold commas, quotes written twice and line breaks; lines end in LF or CRLF; a UTF-8
// byte-order mark at the start is skipped. A bad record (a quote inside an unquoted field, text
// after a closing quote, a quote left open at the end, a record over the limit) comes back with
// its error and the fields read so far, and the next record starts on the next line.
class CsvReader {
  public:
    explicit CsvReader(std::istream& in, std::size_t maxRecordBytes = kCsvMaxRecordBytes);

    // The next record into `record`; false at the end of the input.
    bool Next(CsvRecord& record);

  private:
    int Get();  // next byte, or -1 at the end
    int Peek();
    void SkipLine();

    std::istream& in_;
    std::size_t max_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, len_ = 0;
    std::uint64_t line_ = 1;
    bool started_ = false;
};
