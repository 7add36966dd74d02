// The least a program can do to show a whole transcript the way the game shows it:
// every line as one flushed write through the same stream. With the argument `write`,
// the true limit instead: every line as one write(2) of its own, no stream at all. The
// transcript arrives on standard input and is read whole first, so that what is left to
// compare is the writing.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

std::string read_all_input() {
    std::string text;
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        text.append(chunk, got);
    }
    return text;
}

void write_through_stream(std::string_view line) {
    std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cout.flush();
}

bool write_directly(std::string_view line) {
    return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

} // namespace

int main(int argc, char** argv) {
    const bool direct = argc > 1 && std::string_view(argv[1]) == "write";
    const std::string text = read_all_input();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        const std::string_view line(text.data() + start, end - start);
        if (direct) {
            if (!write_directly(line)) {
                return 1;
            }
        } else {
            write_through_stream(line);
        }
        start = end;
    }
    return 0;
}
