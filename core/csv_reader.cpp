/*
 * Reads CSV records through a fixed buffer that is refilled from the stream as bytes are used.
 * Start runs once, before the first record: it skips a byte-order mark and, when no separator was
 * given, counts separators in the buffered first record. Read walks the bytes one at a time
 * through Get and Peek in a four-state machine, appending unquoted field text to the record's data
 * and each field end to ends. consumed_ drives the length limit and line_ gives each record its
 * starting line. A fault either skips to the next line (Next) or ends all reading (NextOrStop).
 */
#include "core/csv_reader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// max_element returns the first of equal counts, so a comma wins ties, including a record with no
// separator.
constexpr char kSeparators[] = {',', ';', '\t'};  // in the order a tie is decided

// Sets the fault and its message together; None clears the message.
void SetFault(CsvRecord& r, CsvFault fault, std::size_t max) {
    r.fault = fault;
    switch (fault) {
        case CsvFault::QuoteInUnquotedField:
            r.error = "a quote inside an unquoted field";
            break;
        case CsvFault::TextAfterQuote:
            r.error = "text after a closing quote";
            break;
        case CsvFault::OpenQuote:
            r.error = "a quoted field is not closed";
            break;
        case CsvFault::TooLong:
            r.error = "the row is longer than " + std::to_string(max) + " characters";
            break;
        case CsvFault::None:
            r.error.clear();
            break;
    }
}

}  // namespace

bool CsvRecord::blank() const {
    // All three separators count, whichever one is in use.
    return fault == CsvFault::None && data.find_first_not_of(" \t,;") == std::string::npos;
}

CsvReader::CsvReader(std::istream& in, std::size_t maxRecordBytes, char separator)
    : in_(in),
      max_(maxRecordBytes),
      separator_(separator),
      buffer_(std::max(kChunk, maxRecordBytes + 8)) {}

// Keeps the unread bytes at the front and reads behind them; false when nothing more came.
bool CsvReader::Fill() {
    // Moves the unread bytes to the front so the whole free tail can be read into.
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, len_ - pos_);
        len_ -= pos_;
        pos_ = 0;
    }
    // Nothing is read once the stream has failed or ended, or when the buffer is full.
    if (!in_ || len_ == buffer_.size()) return false;
    in_.read(buffer_.data() + len_, static_cast<std::streamsize>(buffer_.size() - len_));
    const auto got = in_.gcount();
    // bad() separates a broken stream from a plain end of file.
    if (in_.bad()) failed_ = true;
    if (got <= 0) return false;
    len_ += static_cast<std::size_t>(got);
    return true;
}

int CsvReader::Peek() {
    if (pos_ == len_ && !Fill()) return -1;
    // The cast keeps bytes of 0x80 and above from reading as -1, the end marker.
    return static_cast<unsigned char>(buffer_[pos_]);
}

int CsvReader::Get() {
    const int c = Peek();
    if (c >= 0) {
        ++pos_;
        ++consumed_;
        // LFs inside quoted fields are counted too, so line_ stays the physical line.
        if (c == '\n') ++line_;
    }
    return c;
}

// To the end of the line, quotes or not: a bad record never swallows more than its line.
void CsvReader::SkipLine() {
    for (int c = Get(); c >= 0 && c != '\n'; c = Get()) {
    }
}

// Skips the byte-order mark and, unless given, finds the separator in the first record.
void CsvReader::Start() {
    if (started_) return;
    started_ = true;
    // Buffers up to one whole record of the limit plus a mark, or the whole stream if it is
    // shorter.
    while (len_ - pos_ < max_ + 3 && Fill()) {
    }
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    // The mark is skipped only whole; a partial one stays as data.
    if (len_ - pos_ >= 3 && std::memcmp(buffer_.data() + pos_, kBom, 3) == 0) {
        pos_ += 3;
        consumed_ += 3;
    }
    if (separator_ != 0) return;
    std::size_t counts[std::size(kSeparators)] = {};
    bool quoted = false;
    const std::size_t end = std::min(len_, pos_ + max_ + 2);
    for (std::size_t i = pos_; i < end; ++i) {
        const char c = buffer_[i];
        // A doubled quote toggles twice and leaves the state as it was.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n') break;
        for (std::size_t k = 0; k < std::size(kSeparators); ++k)
            if (c == kSeparators[k]) ++counts[k];
    }
    const std::size_t most =
        static_cast<std::size_t>(std::max_element(std::begin(counts), std::end(counts)) - counts);
    separator_ = kSeparators[most];
}

char CsvReader::separator() {
    Start();
    return separator_;
}

bool CsvReader::Next(CsvRecord& r) {
    return Read(r, false);
}

bool CsvReader::NextOrStop(CsvRecord& r) {
    return Read(r, true);
}

bool CsvReader::Read(CsvRecord& r, bool stop) {
    r.data.clear();
    r.ends.clear();
    SetFault(r, CsvFault::None, max_);
    Start();
    r.line = line_;
    // After NextOrStop has ended the reading, every later call returns false.
    if (ended_ || Peek() < 0) return false;

    // The byte count at the record's start, against which its length is measured, quotes and
    // separators included.
    const std::uint64_t start = consumed_;
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote } state = State::FieldStart;
    std::size_t fieldBegin = 0;
    // Trimming never goes below fieldBegin, so only this field's blanks are cut; a field of
    // nothing but blanks becomes empty.
    const auto endField = [&r, &fieldBegin, &state] {
        if (state == State::Unquoted) {  // blanks after an unquoted field are dropped
            const std::size_t last = r.data.find_last_not_of(" \t");
            r.data.resize(last == std::string::npos || last < fieldBegin ? fieldBegin : last + 1);
        }
        r.ends.push_back(r.data.size());
        fieldBegin = r.data.size();
    };
    // Next skips the rest of the line unless the fault came at its end; NextOrStop stops all
    // further reading.
    const auto fail = [&](CsvFault fault, bool atLineEnd) {
        endField();
        SetFault(r, fault, max_);
        if (stop)
            ended_ = true;
        else if (!atLineEnd)
            SkipLine();
        return true;
    };
    for (;;) {
        const int c = Get();
        // A CR ends a line only when an LF follows, and that LF is consumed here; a lone CR is
        // data.
        const bool lineEnd = c < 0 || c == '\n' || (c == '\r' && Peek() == '\n' && Get() == '\n');
        // Inside quotes, only the end of input ends the record, so quoted line breaks are kept.
        const bool recordEnd = state == State::Quoted ? c < 0 : lineEnd;
        // Next drops every field of an over-long record and resumes at the next line.
        if (!recordEnd && consumed_ - start > max_) {
            if (stop) return fail(CsvFault::TooLong, lineEnd);
            r.data.clear();
            r.ends.clear();
            SetFault(r, CsvFault::TooLong, max_);
            if (!lineEnd) SkipLine();
            return true;
        }
        switch (state) {
            case State::FieldStart:
            case State::Unquoted:
            case State::AfterQuote:
                // An empty line gives a record of one empty field.
                if (lineEnd) {
                    endField();
                    return true;
                }
                if (c == separator_) {
                    endField();
                    state = State::FieldStart;
                } else if (c == ' ' || c == '\t') {
                    // blanks around a field are dropped, those inside an unquoted one kept
                    if (state == State::Unquoted) r.data.push_back(static_cast<char>(c));
                } else if (state == State::AfterQuote) {
                    return fail(CsvFault::TextAfterQuote, false);
                } else if (c == '"') {
                    if (state == State::Unquoted)
                        return fail(CsvFault::QuoteInUnquotedField, false);
                    state = State::Quoted;
                } else {
                    r.data.push_back(static_cast<char>(c));
                    state = State::Unquoted;
                }
                break;
            case State::Quoted:
                if (c < 0) return fail(CsvFault::OpenQuote, true);
                // The lineEnd test has already consumed the LF, so both bytes are stored here.
                if (lineEnd && c == '\r') {
                    r.data += "\r\n";  // a CRLF inside quotes is data
                } else if (c == '"') {
                    // A doubled quote inside quotes is one literal quote.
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
