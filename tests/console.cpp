/*
 * Scripts std::cin and captures std::cout for tests through Console, while FlushRecorder is a
 * stream buffer that cuts what it receives into one piece per flush.
 */
#include "console.h"

#include <iostream>
#include <iterator>
#include <utility>

Console::Console(const std::string& input)
    : input_(input), keyboard_(std::cin, input_.rdbuf()), screen_(std::cout, output_.rdbuf()) {}

std::string Console::output() const {
    return output_.str();
}

FlushRecorder::FlushRecorder(std::function<void(const std::string&)> on_flush)
    : on_flush_(std::move(on_flush)) {}

const std::vector<std::string>& FlushRecorder::pieces() const {
    return pieces_;
}

const std::string& FlushRecorder::unflushed() const {
    return unflushed_;
}

std::streamsize FlushRecorder::xsputn(const char* text, std::streamsize count) {
    unflushed_.append(text, static_cast<std::size_t>(count));
    return count;
}

// With no put area, single characters come here.
FlushRecorder::int_type FlushRecorder::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        unflushed_ += traits_type::to_char_type(c);
    }
    return traits_type::not_eof(c);
}

// The piece is stored and unflushed_ cleared before the callback runs. A flush with nothing
// written still records an empty piece.
int FlushRecorder::sync() {
    pieces_.push_back(unflushed_);
    unflushed_.clear();
    if (on_flush_) {
        on_flush_(pieces_.back());
    }
    return 0;
}

// Reads the buffer directly, so an end-of-file or failed state on std::cin doesn't matter. The
// text is consumed: a second call returns an empty string.
std::string unread_input() {
    return std::string(std::istreambuf_iterator<char>(std::cin.rdbuf()), {});
}

std::string lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}
