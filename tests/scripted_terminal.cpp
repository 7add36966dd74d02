// Linked in place of i_terminal.cpp: reads come from the script, writes go to a string.
#include "scripted_terminal.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "i_terminal.h"

namespace {

struct Terminal {
    std::deque<std::string> reads;
    std::string screen;
};

Terminal& terminal() {
    static Terminal instance;
    return instance;
}

// A pause is over by the time the keyboard is read again.
void skip_pauses() {
    std::deque<std::string>& reads = terminal().reads;
    while (!reads.empty() && reads.front().empty()) {
        reads.pop_front();
    }
}

} // namespace

namespace scripted_terminal {

void type(const std::vector<std::string>& reads) {
    terminal() = Terminal{{reads.begin(), reads.end()}, ""};
}

const std::string& screen() {
    return terminal().screen;
}

} // namespace scripted_terminal

std::size_t read_keys(char* buffer, std::size_t size) {
    skip_pauses();
    std::deque<std::string>& reads = terminal().reads;
    if (reads.empty()) {
        return 0;
    }
    const std::size_t count = std::min(size, reads.front().size());
    std::memcpy(buffer, reads.front().data(), count);
    reads.front().erase(0, count);
    if (reads.front().empty()) {
        reads.pop_front();
    }
    return count;
}

bool keys_arrive_within(std::int32_t /*milliseconds*/) {
    const std::deque<std::string>& reads = terminal().reads;
    const bool arrive = !reads.empty() && !reads.front().empty();
    skip_pauses();
    return arrive;
}

bool write_screen(std::string_view bytes) {
    terminal().screen += bytes;
    return true;
}

bool is_line_open() {
    const std::string& screen = terminal().screen;
    return !screen.empty() && screen.back() != '\n';
}
