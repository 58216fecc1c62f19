/*
 * Splits lines inside a buffer of 65536 chars. Fill slides the unread bytes to the front and reads
 * more behind them. Next and NextOrStop then search the filled part for '\n', return a view into
 * the buffer, and move begin_ past the line. A line may hold kMaxLineBytes bytes plus an optional
 * '\r' and the '\n', hence the +1 and +2 bounds.
 */
#include "core/line_reader.h"

#include <algorithm>
#include <cstring>

bool LineReader::Fill() {
    if (eof_) return false;
    // Keep the unread part at the front, then read behind it.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) return false;
    in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
    const auto got = in_.gcount();
    if (got <= 0) {
        eof_ = true;
        failed_ = in_.bad();
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    // A read that got some bytes but ended the stream still returns true, so those bytes are
    // handled before End is reported.
    if (!in_) {
        eof_ = true;
        failed_ = in_.bad();
    }
    return true;
}

LineReader::Status LineReader::NextOrStop(std::string_view& line) {
    for (;;) {
        const char* from = buffer_.data() + begin_;
        const std::size_t have = end_ - begin_;
        // The search spans at most kMaxLineBytes + 2 bytes, the longest stretch that can hold an
        // allowed line with its '\r' and '\n'.
        if (std::memchr(from, '\n', std::min(have, kMaxLineBytes + 2)) != nullptr ||
            have > kMaxLineBytes + 1)
            break;
        if (!Fill()) break;
    }
    const std::size_t have = end_ - begin_;
    const char* from = buffer_.data() + begin_;
    if (have > kMaxLineBytes + 1 && std::memchr(from, '\n', kMaxLineBytes + 2) == nullptr) {
        ++lineNumber_;
        line = std::string_view(from, kMaxLineBytes);
        begin_ = end_;
        eof_ = true;  // nothing more is read
        return Status::TooLong;
    }
    return Next(line);
}

LineReader::Status LineReader::Next(std::string_view& line) {
    bool tooLong = false;
    for (;;) {
        const char* from = buffer_.data() + begin_;
        const char* nl = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_));
        if (nl != nullptr) {
            const std::size_t length = static_cast<std::size_t>(nl - from);
            ++lineNumber_;
            begin_ += length + 1;
            // Over kMaxLineBytes + 1 the line is too long even without a '\r'. begin_ has already
            // moved past it, so it is skipped whole.
            if (tooLong || length > kMaxLineBytes + 1) return Status::TooLong;
            line = std::string_view(from, length);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() > kMaxLineBytes) return Status::TooLong;
            return Status::Line;
        }
        // No ending in the buffer: a line past its bound is dropped while its end is sought.
        if (end_ - begin_ > kMaxLineBytes + 1) {
            tooLong = true;
            begin_ = end_;
        }
        if (!Fill()) {
            // A dropped line still pending at the end of the stream is counted and reported once.
            if (begin_ == end_) {
                if (!tooLong) return Status::End;
                ++lineNumber_;
                return Status::TooLong;
            }
            // The last line has no ending.
            const std::size_t length = end_ - begin_;
            ++lineNumber_;
            line = std::string_view(buffer_.data() + begin_, length);
            begin_ = end_;
            if (tooLong || length > kMaxLineBytes + 1) return Status::TooLong;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() > kMaxLineBytes) return Status::TooLong;
            return Status::Line;
        }
    }
}
