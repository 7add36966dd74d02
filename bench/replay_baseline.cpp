// The long session's transcript replayed by programs that do less than the game, to show
// where its time goes. The transcript arrives on standard input and is read whole first,
// so that what is left to compare is the writing. The first argument says how each line
// is shown:
//   filebuf      through std::cout with stdio sync off, on the file buffer libstdc++ puts
//                there, as the game wrote before it had a buffer of its own;
//   lean         through std::cout on the game's own buffer, as the game writes;
//   write        one write(2) of its own, no stream at all: the least any program can do;
//   write+rolls  the same, with the two rolls of an enemy's turn at each turn line, as
//                the game makes them: what no program that rolls as the game does can beat.
// A line through a stream is put and flushed straight on its buffer, as the game's writer
// does.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "enemy_turn_rolls.h"
#include "line_buffer.h"
#include "stream_guard.h"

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

bool write_through_stream(std::string_view line) {
    std::streambuf& screen = *std::cout.rdbuf();
    const auto size = static_cast<std::streamsize>(line.size());
    return screen.sputn(line.data(), size) == size && screen.pubsync() == 0;
}

bool write_directly(std::string_view line) {
    return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

// Shows each line of `text` the way `mode` says; false when a line cannot be shown.
bool replay(std::string_view text, std::string_view mode) {
    const bool stream = mode == "filebuf" || mode == "lean";
    const bool direct = mode == "write" || mode == "write+rolls";
    const bool rolls = mode == "write+rolls";
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        const std::string_view line = text.substr(start, end - start);
        if ((stream && !write_through_stream(line)) || (direct && !write_directly(line))) {
            return false;
        }
        if (rolls && line.ends_with("'s turn\n")) {
            roll_enemy_turn();
        }
        start = end;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode != "filebuf" && mode != "lean" && mode != "write" && mode != "write+rolls") {
        std::fputs("usage: spellduel_replay_baseline filebuf|lean|write|write+rolls\n", stderr);
        return 2;
    }
    std::ios::sync_with_stdio(false);
    const std::string text = read_all_input();
    LineBuffer lean(STDOUT_FILENO);
    const StreamGuard screen(std::cout, mode == "lean" ? &lean : std::cout.rdbuf());
    return replay(text, mode) ? 0 : 1;
}
