// spellduel-keys: the game itself, in this process, played full screen with real keys.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "i_terminal.h"
#include "key_streams.h"
#include "options.h"
#include "runs_file.h"
#include "screen.h"

namespace {

constexpr int CANNOT_PLAY = 2;
constexpr int NO_RUNS_FILE = 1;

// --runs: the table of the best runs, from the runs file as it is now.
int print_runs() {
    const RunsPlace place = runs_place_here();
    std::string text;
    std::string problem = place.path.empty() ? place.reason : read_runs_file(place.path, text);
    if (!problem.empty()) {
        std::fprintf(stderr, "spellduel-keys: no runs to show: %s\n", problem.c_str());
        return NO_RUNS_FILE;
    }
    for (const std::string& line : runs_table(parse_runs(text))) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments =
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
    const Options options = options_of(arguments);
    if (options.wants == Wants::print) {
        std::fputs(options.text.c_str(), stdout);
        return options.status;
    }
    if (options.wants == Wants::runs) {
        return print_runs();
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
    Left left;
    const int status = play_with_keys(summary, left);
    close_screen();
    // Left on the terminal, after the screen is gone, in what it can show; a terminal
    // that has hung up is told nothing, and its run, which the player did not end, is
    // not recorded (a signal ends the program before it comes here).
    if (is_terminal_gone()) {
        return status;
    }
    for (const std::string& line : summary) {
        std::printf("%s\n", as_shown(line).c_str());
    }
    if (options.record) {
        const std::string problem =
            record_run(run_of(left.tally, left.by, utc_now(), SPELLDUEL_VERSION));
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n",
                         as_shown("spellduel-keys: the run was not recorded: " + problem).c_str());
        }
    }
    return status;
}
