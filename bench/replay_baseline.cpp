// The least a program can do to show a whole transcript the way the game shows it:
// every line as one flushed write through the same stream. The transcript arrives on
// standard input and is read whole first, so that what is left to compare is the
// writing.
#include <cstdio>
#include <iostream>
#include <string>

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

} // namespace

int main() {
    const std::string text = read_all_input();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        std::cout.write(text.data() + start, static_cast<std::streamsize>(end - start));
        std::cout.flush();
        start = end;
    }
    return 0;
}
