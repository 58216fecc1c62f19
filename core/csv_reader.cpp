#include "core/csv_reader.h"

namespace {
constexpr std::size_t kChunk = 64 * 1024;
}

CsvReader::CsvReader(std::istream& in, std::size_t maxRecordBytes)
    : in_(in), max_(maxRecordBytes), buffer_(kChunk) {}

int CsvReader::Peek() {
    if (pos_ == len_) {
        if (!in_) return -1;
        in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        len_ = static_cast<std::size_t>(in_.gcount());
        pos_ = 0;
        if (len_ == 0) return -1;
    }
    return static_cast<unsigned char>(buffer_[pos_]);
}

int CsvReader::Get() {
    const int c = Peek();
    if (c >= 0) {
        ++pos_;
        if (c == '\n') ++line_;
    }
    return c;
}

// To the end of the line, quotes or not: a bad record never swallows more than its line.
void CsvReader::SkipLine() {
    for (int c = Get(); c >= 0 && c != '\n'; c = Get()) {
    }
}

bool CsvReader::Next(CsvRecord& r) {
    r.data.clear();
    r.ends.clear();
    r.error.clear();
    if (!started_) {
        started_ = true;
        static constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
        // The mark is skipped only whole; a partial one stays as data.
        if (Peek() == kBom[0] && len_ - pos_ >= 3 &&
            static_cast<unsigned char>(buffer_[pos_ + 1]) == kBom[1] &&
            static_cast<unsigned char>(buffer_[pos_ + 2]) == kBom[2]) {
            pos_ += 3;
        }
    }
    r.line = line_;
    if (Peek() < 0) return false;

    enum class State { FieldStart, Unquoted, Quoted, AfterQuote } state = State::FieldStart;
    const auto endField = [&r] { r.ends.push_back(r.data.size()); };
    const auto fail = [&](const char* why) {
        endField();
        r.error = why;
        SkipLine();
        return true;
    };
    for (;;) {
        const int c = Get();
        const bool lineEnd = c < 0 || c == '\n' || (c == '\r' && Peek() == '\n' && Get() == '\n');
        if (r.data.size() >= max_) {
            r.data.clear();
            r.ends.clear();
            r.error = "the row is longer than " + std::to_string(max_) + " characters";
            if (!lineEnd) SkipLine();
            return true;
        }
        switch (state) {
            case State::FieldStart:
            case State::Unquoted:
            case State::AfterQuote:
                if (lineEnd) {
                    endField();
                    return true;
                }
                if (c == ',') {
                    endField();
                    state = State::FieldStart;
                } else if (state == State::AfterQuote) {
                    return fail("text after a closing quote");
                } else if (c == '"') {
                    if (state == State::Unquoted) return fail("a quote inside an unquoted field");
                    state = State::Quoted;
                } else {
                    r.data.push_back(static_cast<char>(c));
                    state = State::Unquoted;
                }
                break;
            case State::Quoted:
                if (c < 0) {
                    endField();
                    r.error = "a quoted field is not closed";
                    return true;
                }
                if (lineEnd && c == '\r') {
                    r.data += "\r\n";  // a CRLF inside quotes is data
                } else if (c == '"') {
                    if (Peek() == '"') {
                        Get();
                        r.data.push_back('"');
                    } else {
                        state = State::AfterQuote;
                    }
                } else {
                    r.data.push_back(static_cast<char>(c));
                }
                break;
        }
    }
}
