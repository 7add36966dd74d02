// Platform code of spellduel-keys: what curses cannot do for it. The terminal is given
// back exactly as it was found on every way out, a signal's included, and taken again
// after a stop; signal handlers may not call curses, so they write the terminal's own
// strings for leaving and entering full-screen mode, worked out before any signal can
// need them, and set the terminal's settings themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// True when standard input and standard output are one and the same terminal.
bool is_terminal();
// True when the locale's characters are UTF-8 (setlocale has been called).
bool is_utf8_locale();
// The exit status of a program whose terminal hung up, as SIGHUP would have ended it:
// also where no SIGHUP comes (setsid, or SIGHUP ignored).
constexpr int HUNG_UP_STATUS = 129;

// Waits, stopped as a background job is by its first read (SIGTTIN), until the program
// is in the terminal's foreground; then blocks every signal until guard_terminal is done,
// so that none comes while the terminal is half taken. let_signals_through ends that
// where the terminal is not taken.
void hold_signals();
void let_signals_through();
// Remembers the terminal's settings as found, before curses changes them.
void remember_found_settings();
// From now on every signal whose default action ends or stops the program gives the
// terminal back first: `leave` is written and the found settings set. An ending signal
// then drops the keys typed ahead and ends the program by that same signal; once it has
// begun giving the terminal back, nothing takes it again, and no wait of it lasts: a
// terminal whose output is stopped (Ctrl-S) or not read still lets the program end; a
// stop restarts that output too. A stop stops it, and on every return to the foreground
// (a SIGCONT) the terminal's settings as they are now are set again, `enter` is written
// if a stop wrote `leave`, and resumed() says so. Signals the caller ignores stay
// ignored. Then lets the signals held through again.
void guard_terminal(const std::string& enter, const std::string& leave);
// What ended a wait_for_input.
enum class Waking : std::uint8_t {
    key,      // a key can be read
    signal,   // a signal was handled: a resize, or a return from a stop
    hang_up,  // the terminal has gone: no key can come any more
    time_out, // nothing came in time
};
// Waits, without waking in between, until a key can be read, a signal is handled, the
// terminal hangs up, or `milliseconds` have passed (-1: however long it takes). A signal
// that lands just before the wait still ends it. A terminal that is not the controlling
// one sends no SIGHUP when it goes: its hang-up shows here.
Waking wait_for_input(int milliseconds);
// True when the terminal has hung up: no key can come any more, and nothing written
// is seen.
bool is_terminal_gone();
// True when a key can be read now: wait_for_input(0) for keys alone, which leaves a
// signal that came for the next wait.
bool key_typed();
// Reads into `bytes` what has been typed, at most `room` bytes, once wait_for_input has
// said a key can be read: the count, 0 when nothing came after all (a signal, a read
// from the background that a stop cut short), -1 when the terminal has gone.
long read_typed(unsigned char* bytes, std::size_t room);
// The terminal's size as the system has it now, whatever LINES and COLUMNS say; false,
// both left as they were, when it cannot be had.
bool terminal_size(int& height, int& width);
// True once after each return from a stop: the screen is to be drawn anew.
bool resumed();
// True while the terminal is the game's: taken, and not given back by a stop. A program
// continued in the background (bg) has it not: it may draw nothing.
bool terminal_held();
// Stops the program until `fg`, as a background job that reads is stopped (SIGTTIN),
// when it is in the background; the terminal is taken again on the way back. At once in
// the foreground.
void wait_for_foreground();
// Gives the terminal back for good: output stopped by Ctrl-S is restarted, then
// `leave_screen` (curses' own end) is called, an ending signal still let through (its
// handler gives the terminal back, within its bounds), then with every signal blocked
// the found settings are set once more and the keys typed ahead dropped. The handlers
// stay, with nothing left to give back.
void release_terminal(void (*leave_screen)());
