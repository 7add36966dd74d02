// spellduel-keys: the game itself, in this process, played full screen with real keys.
// The front-end core plays it; this is the terminal's side of it: the keyboard's bytes
// decoded into the core's keys, the room the screen has, and the frame painted.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "decoder.h"
#include "i_terminal.h"
#include "loop.h"
#include "options.h"
#include "screen.h"

namespace {

constexpr int CANNOT_PLAY = 2;
// The widest the summary left on the terminal is.
constexpr int SUMMARY_WIDTH = 80;

// How long the keyboard may pause before what the decoder is in the middle of is dropped.
int pause_allowed(const KeyDecoder& decoder) {
    switch (decoder.state) {
    case DecoderState::ground:
        return WAIT_FOR_KEY;
    case DecoderState::paste:
        return PASTE_PAUSE_MS;
    default:
        return SEQUENCE_PAUSE;
    }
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
    const FrontEnd terminal{[&decoder] { return next_key(decoder); }, key_waiting,
                            [&decoder] {
                                drop_waiting_keys();
                                decoder = KeyDecoder{};
                            },
                            [&session] { return room_of(session.model); }, draw_frame};
    const int status = play(terminal, session, watcher_of(session));
    close_screen();
    // A terminal that has hung up is told nothing; the status says so, SIGHUP or not.
    if (is_terminal_gone()) {
        return HUNG_UP_STATUS;
    }
    // Left on the terminal, after the screen is gone, in what it can show, wrapped at
    // words to its width (80 at most) so that the terminal breaks no word.
    int lines = 0;
    int width = SUMMARY_WIDTH;
    if (terminal_size(lines, width)) {
        width = std::min(width, SUMMARY_WIDTH);
    }
    std::vector<std::string> shown;
    for (const std::string& line : session.summary.value_or(std::vector<std::string>{})) {
        shown.push_back(as_shown(line));
    }
    for (const std::string& line : wrapped_lines(shown, width)) {
        std::printf("%s\n", line.c_str());
    }
    return status;
}
