/*
 * Gathers output in a fixed array and passes it to write(2) when the stream flushes or the array
 * fills. Both cases end in write_out, which empties the put area or keeps its unsent tail.
 */
#include "line_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

LineBuffer::LineBuffer(int descriptor) : descriptor_(descriptor) {
    setp(room_.data(), room_.data() + room_.size());
}

std::streamsize LineBuffer::xsputn(const char* text, std::streamsize count) {
    if (count > epptr() - pptr()) {
        return std::streambuf::xsputn(text, count);
    }
    std::memcpy(pptr(), text, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
}

LineBuffer::int_type LineBuffer::overflow(int_type c) {
    if (!write_out()) {
        return traits_type::eof();
    }
    // With eof as `c` there is nothing to store, and not_eof turns it into a value that means
    // success.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int LineBuffer::sync() {
    return write_out() ? 0 : -1;
}

bool LineBuffer::write_out() {
    char* next = pbase();
    while (next < pptr()) {
        const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(pptr() - next));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // Keeps the rest, so that whatever flushes again goes on from where this stopped.
            const auto rest = static_cast<int>(pptr() - next);
            // setp moves pptr back to `next`, hence the count taken beforehand: 100 bytes put and
            // 40 written leave 60 to step over.
            setp(next, epptr());
            pbump(rest);
            return false;
        }
        next += written;
    }
    setp(room_.data(), room_.data() + room_.size());
    return true;
}
