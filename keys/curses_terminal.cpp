// The terminal under the screen: curses taken and given back, and the keyboard read.
// Curses draws; the keyboard's bytes are read here, as many at a time as have come, and
// the decoder makes the keys of them itself, whatever terminfo names: so a paste or a
// held key is read in a few calls, not two system calls a byte, and a key's sequence
// may come as slowly as the decoder lets it. The wait for a key wakes only for a key, a
// signal or a hang-up; the size is read anew whenever the program comes back from a
// stop, at every SIGWINCH, and whenever a key comes after a wait, so that a resize is
// seen where no SIGWINCH tells of it (a stop, setsid).
#include "screen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <string>
#include <term.h>

#include "decoder.h"
#include "i_terminal.h"

namespace {

// What the keyboard sends for Ctrl-D: the program quits.
constexpr int END_OF_TRANSMISSION = 4;
// The pause of the keyboard that ends an escape sequence, unless ESCDELAY says
// otherwise (the decoder allows twice as much): curses' own default of a second would
// make Escape feel broken.
constexpr int DEFAULT_ESCAPE_DELAY_MS = 25;
constexpr int LONGEST_ESCAPE_DELAY_MS = 10'000;
// Bracketed paste, for a terminal whose entry does not name it: a terminal without
// the mode ignores the request.
constexpr const char* PASTE_MODE_ON = "\033[?2004h";
constexpr const char* PASTE_MODE_OFF = "\033[?2004l";

// Bytes read at a time: a screenful of typing, or a good piece of a paste.
constexpr std::size_t TYPED_ROOM = 4096;

struct Terminal {
    bool open = false; // curses has the terminal
    // The terminal has an alternate screen, which takes the game's frames away at the
    // end; one without is cleared instead, so that the shell does not start on a frame.
    bool alternate = false;
    int escape_delay_ms = DEFAULT_ESCAPE_DELAY_MS; // ESCDELAY, or the default
    std::string paste_off;                         // what turns bracketed paste off
    std::array<unsigned char, TYPED_ROOM> typed{}; // read, and not all taken yet
    std::size_t next = 0;                          // the next byte of `typed` to take
    std::size_t end = 0;                           // the end of what `typed` holds
};
Terminal terminal;

// ESCDELAY from the environment, as curses reads it, when it is a number of milliseconds.
int escape_delay_from_environment() {
    const char* text = std::getenv("ESCDELAY");
    if (text == nullptr || *text == '\0') {
        return DEFAULT_ESCAPE_DELAY_MS;
    }
    char* end = nullptr;
    const long delay = std::strtol(text, &end, 10);
    if (*end != '\0' || delay < 0 || delay > LONGEST_ESCAPE_DELAY_MS) {
        return DEFAULT_ESCAPE_DELAY_MS;
    }
    return static_cast<int>(delay);
}

// A terminfo string without its padding (`$<5>`), which only curses' own output
// honours, or "" when the terminal has none.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr says "not a string capability" with the address -1.
    if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) {
        return "";
    }
    std::string text(value);
    for (std::size_t pad = text.find("$<"); pad != std::string::npos; pad = text.find("$<")) {
        const std::size_t end = text.find('>', pad);
        text.erase(pad, end == std::string::npos ? std::string::npos : end - pad + 1);
    }
    return text;
}

std::string capability_or(const char* name, const char* otherwise) {
    const std::string text = capability(name);
    return text.empty() ? otherwise : text;
}

// Whether TERM names a terminal that can be drawn on: known to terminfo, with a
// cursor that can be placed. Checked before curses starts, so nothing is drawn on one
// that cannot.
bool terminal_can_draw(std::string& problem) {
    const char* name = std::getenv("TERM");
    const std::string term = name == nullptr ? "" : name;
    int error = 0;
    if (term.empty() || setupterm(nullptr, 1, &error) != OK) {
        problem = "the terminal type '" + term + "' is unknown";
        return false;
    }
    const bool placeable = !capability("cup").empty() && tigetflag("hc") <= 0;
    del_curterm(cur_term);
    if (!placeable) {
        problem = "the terminal '" + term + "' cannot place its cursor";
        return false;
    }
    return true;
}

// Writes `text` to the terminal at once (curses' putp goes through stdio's buffer).
void write_now(const std::string& text) {
    putp(text.c_str());
    std::fflush(stdout);
}

bool has_typed() {
    return terminal.next < terminal.end;
}

// Reads what has been typed, once a wait said it can be; false when the terminal has gone.
bool read_more() {
    const long count = read_typed(terminal.typed.data(), terminal.typed.size());
    terminal.next = 0;
    terminal.end = count > 0 ? static_cast<std::size_t>(count) : 0;
    return count >= 0;
}

// True when the terminal's size is not the screen's any more, which is then made to
// match: curses hears of a resize only by SIGWINCH, which a stopped program or one
// without a controlling terminal does not get.
bool follow_size() {
    int height = 0;
    int width = 0;
    if (!terminal_size(height, width) || (height == LINES && width == COLS)) {
        return false;
    }
    resize_term(height, width);
    clearok(curscr, TRUE);
    return true;
}

} // namespace

bool open_screen(std::string& problem) {
    if (!is_terminal()) {
        problem = "standard input and output must be a terminal (play spellduel instead)";
        return false;
    }
    if (!terminal_can_draw(problem)) {
        return false;
    }
    hold_signals();
    remember_found_settings();
    // The size is the terminal's own: LINES and COLUMNS cannot make a small one pass.
    use_env(FALSE);
    use_tioctl(TRUE);
    if (newterm(nullptr, stdout, stdin) == nullptr) {
        let_signals_through();
        problem = "the terminal cannot be set up";
        return false;
    }
    cbreak();
    noecho();
    // Keypad mode on, for the keypad's keys in application mode; curses reads no key.
    keypad(stdscr, TRUE);
    curs_set(0);
    terminal.escape_delay_ms = escape_delay_from_environment();
    start_drawing();
    // A paste comes marked, so that it is dropped whole rather than typed.
    const std::string paste_on = capability_or("BE", PASTE_MODE_ON);
    terminal.paste_off = capability_or("BD", PASTE_MODE_OFF);
    write_now(paste_on);
    guard_terminal(capability("smcup") + capability("smkx") + capability("civis") + paste_on,
                   terminal.paste_off + capability("sgr0") + capability("cnorm") +
                       capability("rmkx") + capability("rmcup"));
    terminal.open = true;
    terminal.alternate = !capability("smcup").empty();
    // A program that ends on its own (std::exit, when chance cannot be had) gives the
    // terminal back too, and what it told standard error meanwhile is shown after the
    // screen is gone: stdio flushes its buffers after the atexit handlers.
    std::atexit(close_screen);
    std::setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);
    return true;
}

void close_screen() {
    if (terminal.open) {
        terminal.open = false;
        release_terminal([] {
            drop_waiting_keys();
            write_now(terminal.paste_off);
            if (!terminal.alternate) {
                erase();
                refresh();
            }
            endwin();
        });
    }
}

int next_code(int milliseconds) {
    const int wait = milliseconds == SEQUENCE_PAUSE ? 2 * terminal.escape_delay_ms : milliseconds;
    for (;;) {
        if (resumed()) {
            follow_size();
            clearok(curscr, TRUE);
            return KEY_RESIZE;
        }
        if (has_typed()) {
            return terminal.typed[terminal.next++];
        }
        switch (wait_for_input(wait)) {
        case Waking::key:
            if (!read_more()) {
                return END_OF_TRANSMISSION;
            }
            // Typed after a wait: the window may have changed meanwhile, untold.
            if (has_typed() && wait != 0 && follow_size()) {
                return KEY_RESIZE;
            }
            break;
        case Waking::signal:
            if (follow_size()) {
                return KEY_RESIZE;
            }
            break;
        case Waking::hang_up:
            return END_OF_TRANSMISSION;
        case Waking::time_out:
            return NO_CODE;
        }
    }
}

bool key_waiting() {
    if (!has_typed() && key_typed()) {
        read_more();
    }
    return has_typed();
}

void drop_waiting_keys() {
    terminal.next = terminal.end = 0;
    flushinp();
}
