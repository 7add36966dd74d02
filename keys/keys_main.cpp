// spellduel-keys: the game itself, in this process, played full screen with real keys.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "i_terminal.h"
#include "key_streams.h"
#include "options.h"
#include "screen.h"

namespace {

constexpr int CANNOT_PLAY = 2;

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments =
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
    const Options options = options_of(arguments);
    if (options.wants == Wants::print) {
        std::fputs(options.text.c_str(), stdout);
        return options.status;
    }
    if (options.wants == Wants::refuse) {
        std::fprintf(stderr, "%s\n", options.text.c_str());
        return options.status;
    }
    std::setlocale(LC_ALL, "");
    std::string problem;
    if (!open_screen(problem)) {
        std::fprintf(stderr, "spellduel-keys: %s\n", problem.c_str());
        return CANNOT_PLAY;
    }
    std::vector<std::string> summary;
    const int status = play_with_keys(summary);
    close_screen();
    // A terminal that has hung up is told nothing; the status says so, SIGHUP or not.
    if (is_terminal_gone()) {
        return HUNG_UP_STATUS;
    }
    // Left on the terminal, after the screen is gone, in what it can show.
    for (const std::string& line : summary) {
        std::printf("%s\n", as_shown(line).c_str());
    }
    return status;
}
