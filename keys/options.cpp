/*
 * Turns the command line into an Options value for the caller to act on, and a delay's text into
 * milliseconds; it prints nothing and keeps no state. An option counts only as the sole argument,
 * and whatever matches no such case falls through to a refusal naming one argument.
 */
#include "options.h"

#include <cstdlib>

namespace {

constexpr int BAD_USAGE = 2;
constexpr int DEFAULT_ESCAPE_DELAY_MS = 25;
constexpr long LONGEST_ESCAPE_DELAY_MS = 10'000;

constexpr const char* HELP =
    "Usage: spellduel-keys [--help | --version | --runs | --no-record]\n"
    "Play spellduel full screen, with the arrow keys, in a terminal of at least 80x24.\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --runs       show the best runs recorded and exit\n"
    "  --no-record  play without reading or writing the runs file\n"
    "\n"
    "Each run you end is recorded in $XDG_STATE_HOME/spellduel/runs (or\n"
    "~/.local/state/spellduel/runs). In the game, ? (or F1) shows the keys of the\n"
    "question on screen. The plain game, fit for scripts, is spellduel(6); all of\n"
    "this one is in spellduel-keys(6).\n";

// Lists just the options options_of accepts alone; one added here without a branch there would
// make it index past a single argument.
bool is_option(const std::string& argument) {
    return argument == "--help" || argument == "--version" || argument == "--runs" ||
           argument == "--no-record";
}

} // namespace

Options options_of(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return {};
    }
    if (arguments.size() == 1 && arguments.front() == "--help") {
        return {Wants::print, HELP, 0};
    }
    if (arguments.size() == 1 && arguments.front() == "--version") {
        return {Wants::print, std::string("spellduel-keys (spellduel) ") + SPELLDUEL_VERSION + "\n",
                0};
    }
    if (arguments.size() == 1 && arguments.front() == "--runs") {
        return {Wants::runs, "", 0};
    }
    if (arguments.size() == 1 && arguments.front() == "--no-record") {
        return {Wants::play, "", 0, false};
    }
    // A known option alone has returned above, so one in front here means a second argument
    // exists: "--help --runs" names --runs, "foo --help" names foo.
    const std::string& unexpected = is_option(arguments.front()) ? arguments[1] : arguments.front();
    return {Wants::refuse,
            "spellduel-keys: unexpected argument '" + unexpected + "'; try 'spellduel-keys --help'",
            BAD_USAGE};
}

int escape_delay_of(const char* text) {
    if (text == nullptr || *text == '\0') {
        return DEFAULT_ESCAPE_DELAY_MS;
    }
    char* end = nullptr;
    const long delay = std::strtol(text, &end, 10);
    // "50ms" stops at the m and gives 25, as does text without digits; a number overflowing long
    // comes back as LONG_MAX or LONG_MIN, outside the range.
    if (*end != '\0' || delay < 0 || delay > LONGEST_ESCAPE_DELAY_MS) {
        return DEFAULT_ESCAPE_DELAY_MS;
    }
    return static_cast<int>(delay);
}
