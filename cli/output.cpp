#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

FdOutput::FdOutput(int fd) : fd_(fd), buffer_(64 * 1024) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool FdOutput::Drain() {
    const char* p = pbase();
    const char* end = pptr();
    // the buffer is emptied even after a failure, so later writes cannot grow it
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (!error_.empty()) return false;
    while (p < end) {
        const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(end - p));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? std::strerror(errno) : "nothing could be written";
            return false;
        }
        p += n;  // a short write goes on with the rest
    }
    return true;
}

FdOutput::int_type FdOutput::overflow(int_type ch) {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int FdOutput::sync() {
    return Drain() ? 0 : -1;
}
