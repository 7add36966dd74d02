// spellduel-keys: the game itself, in this process, played full screen with real keys.
// The front-end core plays it; this is the terminal's side of it: the keyboard's bytes
// decoded into the core's keys, the room the screen has, and the frame painted.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "decoder.h"
#include "i_terminal.h"
#include "loop.h"
#include "options.h"
#include "runs_file.h"
#include "screen.h"

namespace {

constexpr int CANNOT_PLAY = 2;
constexpr int NO_RUNS_FILE = 1;
// The widest the lines left on the terminal after the game are.
constexpr int SUMMARY_WIDTH = 80;

// --runs: the table of the best runs, from the runs file as it is now.
int print_runs() {
    std::string text;
    if (const std::string problem = read_runs_here(text); !problem.empty()) {
        std::fprintf(stderr, "spellduel-keys: no runs to show: %s\n", problem.c_str());
        return NO_RUNS_FILE;
    }
    for (const std::string& line : runs_table(parse_runs(text))) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

// The runs recorded so far, for the main menu; none when the file cannot be read, in
// which case the line after the game says why its run could not be recorded either.
std::optional<RunsRead> runs_kept() {
    std::string text;
    if (!read_runs_here(text).empty()) {
        return std::nullopt;
    }
    return parse_runs(text);
}

// The width the lines left on the terminal after the game are wrapped to, so that the
// terminal breaks no word.
int width_left() {
    int lines = 0;
    int width = SUMMARY_WIDTH;
    terminal_size(lines, width);
    return std::min(width, SUMMARY_WIDTH);
}

// Prints `lines` to `stream`, in what the terminal can show, wrapped at words to `width`.
void print_wrapped(std::FILE* stream, const std::vector<std::string>& lines, int width) {
    std::vector<std::string> shown;
    std::ranges::transform(lines, std::back_inserter(shown), as_shown);
    // What continues a line stands two further in, under its words.
    for (const std::string& line : wrapped_paragraphs(shown, width, 2)) {
        std::fprintf(stream, "%s\n", line.c_str());
    }
}

// How long the keyboard may pause before what the decoder is in the middle of is dropped.
int pause_allowed(const KeyDecoder& decoder) {
    if (decoder.state == DecoderState::ground) {
        return WAIT_FOR_KEY;
    }
    return decoder.state == DecoderState::paste ? PASTE_PAUSE_MS : SEQUENCE_PAUSE;
}

// The next key the keyboard's bytes make: one the decoder holds back first.
Key next_key(KeyDecoder& decoder) {
    for (;;) {
        Key key = owed_key(decoder);
        if (key.kind == KeyKind::none) {
            const int code = next_code(pause_allowed(decoder));
            key = code == NO_CODE ? end_of_burst(decoder) : decode(decoder, code);
        }
        if (key.kind != KeyKind::none) {
            return key;
        }
    }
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
    KeyDecoder decoder;
    Session session;
    if (options.record) {
        session.runs = runs_kept();
    }
    const FrontEnd terminal{
        [&decoder] { return next_key(decoder); }, key_waiting,
        [&decoder] {
            drop_waiting_keys();
            decoder = KeyDecoder{};
        },
        [&session] { return room_of(session.model, best_run_shown(session.model, session.runs)); },
        draw_frame};
    const int status = play(terminal, session, watcher_of(session));
    close_screen();
    // A terminal that has hung up is told nothing, the status says so, SIGHUP or not,
    // and its run, which the player did not end, is not recorded (a signal ends the
    // program before it comes here).
    if (is_terminal_gone()) {
        return HUNG_UP_STATUS;
    }
    // Left on the terminal, after the screen is gone.
    const int width = width_left();
    print_wrapped(stdout, summary_of(session), width);
    if (options.record) {
        const std::string problem = record_run(run_left(session, utc_now(), SPELLDUEL_VERSION));
        if (!problem.empty()) {
            std::fflush(stdout);
            print_wrapped(stderr, {"spellduel-keys: the run was not recorded: " + problem}, width);
        }
    }
    return status;
}
