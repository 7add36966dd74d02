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
#include <cstring>
#include <curses.h>
#include <string>
#include <string_view>
#include <term.h>

#include "decoder.h"
#include "i_terminal.h"
#include "options.h"

namespace {

// Bracketed paste, for an ANSI terminal whose entry does not name it (its cursor is
// placed by ESC [): one without the mode ignores the request. Any other would show it.
constexpr const char* PASTE_MODE_ON = "\033[?2004h";
constexpr const char* PASTE_MODE_OFF = "\033[?2004l";
constexpr std::string_view ANSI_CONTROL = "\033[";
// What a bracketed paste begins with.
constexpr std::string_view PASTE_START_MARK = "\033[200~";

// Bytes read at a time: a screenful of typing, or a good piece of a paste.
constexpr std::size_t TYPED_ROOM = 4096;

struct Terminal {
    bool open = false; // curses has the terminal
    // The terminal has an alternate screen, which takes the game's frames away at the
    // end; one without is cleared instead, so that the shell does not start on a frame.
    bool alternate = false;
    int escape_delay_ms = 0; // ESCDELAY, or its default
    std::string paste_off;   // what turns bracketed paste off, if the terminal has it
    // Read, and not all taken yet; with room before a paste's start to put its mark back.
    std::array<unsigned char, TYPED_ROOM + PASTE_START_MARK.size()> typed{};
    std::size_t next = 0; // the next byte of `typed` to take
    std::size_t end = 0;  // the end of what `typed` holds
};
Terminal terminal;

// A terminfo string without its padding (`$<5>`), which only curses' own output
// honours, or `otherwise` when the terminal has none.
std::string capability(const char* name, const char* otherwise = "") {
    const char* value = tigetstr(name);
    // tigetstr says "not a string capability" with the address -1.
    if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) {
        return otherwise;
    }
    std::string text(value);
    for (std::size_t pad = text.find("$<"); pad != std::string::npos; pad = text.find("$<")) {
        const std::size_t end = text.find('>', pad);
        text.erase(pad, end == std::string::npos ? std::string::npos : end - pad + 1);
    }
    return text.empty() ? otherwise : text;
}

// Whether TERM names a terminal that can be drawn on: known to terminfo, with a
// cursor that can be placed. Checked before curses starts, so nothing is drawn on one
// that cannot.
bool terminal_can_draw(std::string& problem) {
    const char* name = std::getenv("TERM");
    const std::string term = name == nullptr ? "" : name;
    if (term.empty()) {
        problem = "TERM is not set: the terminal's type is unknown";
        return false;
    }
    int error = 0;
    if (setupterm(nullptr, 1, &error) != OK) {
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
    const long count = read_typed(terminal.typed.data(), TYPED_ROOM);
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

// Keeps what `typed` holds from its byte `rest` on, after the mark of a paste's start.
void keep_paste_from(std::size_t rest) {
    const std::size_t kept = terminal.end - rest;
    std::memmove(terminal.typed.data() + PASTE_START_MARK.size(), terminal.typed.data() + rest,
                 kept);
    std::memcpy(terminal.typed.data(), PASTE_START_MARK.data(), PASTE_START_MARK.size());
    terminal.next = 0;
    terminal.end = PASTE_START_MARK.size() + kept;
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
    terminal.escape_delay_ms = escape_delay_of(std::getenv("ESCDELAY"));
    start_drawing();
    // A paste comes marked, so that it is dropped whole rather than typed: by the
    // terminal's own strings for bracketed paste, or the usual ones where its controls
    // are ANSI; by none where they are not (a VT52's).
    const bool ansi = capability("cup").rfind(ANSI_CONTROL, 0) == 0;
    const std::string paste_on = capability("BE", ansi ? PASTE_MODE_ON : "");
    terminal.paste_off = capability("BD", ansi ? PASTE_MODE_OFF : "");
    write_now(paste_on);
    terminal.alternate = !capability("smcup").empty();
    // Without an alternate screen, the frame is cleared on the way out, so that the
    // shell does not write over it.
    const std::string clear_frame = terminal.alternate ? "" : capability("clear");
    guard_terminal(capability("smcup") + capability("smkx") + capability("civis") + paste_on,
                   terminal.paste_off + capability("sgr0") + clear_frame + capability("cnorm") +
                       capability("rmkx") + capability("rmcup"));
    terminal.open = true;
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
            // Every key typed and not read yet is dropped, the terminal's and the system's.
            terminal.next = terminal.end = 0;
            flushinp();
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
        // Continued in the background: nothing is drawn, and no size followed, until fg.
        if (!terminal_held()) {
            wait_for_foreground();
        }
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
            if (has_typed() && wait != 0 && terminal_held() && follow_size()) {
                return KEY_RESIZE;
            }
            break;
        case Waking::signal:
            if (terminal_held() && follow_size()) {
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
    // Read to the end of what has come, not flushed: the start of a paste may be among
    // it, and the rest of that paste may come later.
    std::size_t matched = 0;
    for (;;) {
        for (; terminal.next < terminal.end; ++terminal.next) {
            const char byte = static_cast<char>(terminal.typed[terminal.next]);
            matched = byte == PASTE_START_MARK[matched] ? matched + 1
                                                        : (byte == PASTE_START_MARK[0] ? 1 : 0);
            if (matched == PASTE_START_MARK.size()) {
                keep_paste_from(terminal.next + 1);
                return;
            }
        }
        if (!key_typed() || !read_more()) {
            break;
        }
    }
    terminal.next = terminal.end = 0;
}
