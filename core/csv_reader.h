#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// What makes a record bad.
enum class CsvFault { None, QuoteInUnquotedField, TextAfterQuote, OpenQuote, TooLong };

// One record of a CSV file: its fields, unquoted, in one buffer.
struct CsvRecord {
    std::string data;               // the fields one after the other
    std::vector<std::size_t> ends;  // end of field i in data; field i starts at ends[i - 1]
    std::uint64_t line = 0;         // line on which the record starts, from 1
    CsvFault fault = CsvFault::None;
    std::string error;  // why the record is bad, in words; empty when it is sound

    std::size_t size() const { return ends.size(); }
    std::string_view field(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(data).substr(begin, ends[i] - begin);
    }
    // A sound record of nothing but blanks and separators: a blank line, no row.
    bool blank() const;
};

// A record longer than this is bad: its fields are dropped and reading goes on at the next line.
inline constexpr std::size_t kCsvMaxRecordBytes = 64 * 1024;

// The one CSV dialect of the program's readers. Reads records from a stream in bounded memory,
// one at a time. The separator is a comma, semicolon or tab: the one of these the first record
// holds most often outside quotes (a comma where none is more frequent), unless given. Blanks
// and tabs around a field are dropped; fields in double quotes may hold separators, quotes
// written twice, blanks at either end and line breaks; lines end in LF or CRLF; a UTF-8 byte-order
// mark at the start is skipped. A bad record (a quote inside an unquoted field, text after a
// closing quote, a quote left open at the end, a record of more than the limit's bytes) comes back
// with its fault and the fields read so far, and the next record starts on the next line.
class CsvReader {
  public:
    explicit CsvReader(std::istream& in, std::size_t maxRecordBytes = kCsvMaxRecordBytes,
                       char separator = 0);

    // The next record into `record`; false at the end of the input.
    bool Next(CsvRecord& record);
    // The same, but a bad record ends the reading there: it keeps the bytes read so far and the
    // rest of its line is not sought (for a first line: a stream without line ends is not
    // read on).
    bool NextOrStop(CsvRecord& record);

    char separator();  // the one in use, found from the first record when not given
    void SetSeparator(char separator) { separator_ = separator; }
    bool failed() const { return failed_; }  // the stream broke, not just ended

  private:
    bool Read(CsvRecord& record, bool stop);
    bool Fill();
    int Get();  // next byte, or -1 at the end
    int Peek();
    void SkipLine();
    void Start();

    std::istream& in_;
    std::size_t max_;
    char separator_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, len_ = 0;
    std::uint64_t line_ = 1;
    std::uint64_t consumed_ = 0;  // bytes taken from the stream so far
    bool started_ = false, ended_ = false, failed_ = false;
};
