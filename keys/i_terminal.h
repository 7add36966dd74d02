// Platform code of spellduel-keys: what curses cannot do for it. The terminal is given
// back exactly as it was found on every way out, a signal's included, and taken again
// after a stop; signal handlers may not call curses, so they write the terminal's own
// strings for leaving and entering full-screen mode, worked out before any signal can
// need them, and set the terminal's settings themselves.
#pragma once

#include <string>

// True when standard input and standard output are one and the same terminal.
bool is_terminal();
// True when the locale's characters are UTF-8 (setlocale has been called).
bool is_utf8_locale();
// Blocks every signal until guard_terminal is done, so that none comes while the
// terminal is half taken; let_signals_through ends that where the terminal is not taken.
void hold_signals();
void let_signals_through();
// Remembers the terminal's settings as found, before curses changes them.
void remember_found_settings();
// From now on every signal whose default action ends or stops the program gives the
// terminal back first: `leave` is written and the found settings set. An ending signal
// then drops the keys typed ahead and ends the program as it would have (status
// 128+n); a stop stops it, and on return to the foreground the terminal's settings
// as they are now are set again, `enter` is written, and resumed() says so. Signals the
// caller ignores stay ignored. Then lets the signals held through again.
void guard_terminal(const std::string& enter, const std::string& leave);
// True when the terminal has hung up: no key can come any more. A terminal that is not
// the controlling one sends no SIGHUP when it goes.
bool is_terminal_gone();
// True once after each return from a stop: the screen is to be drawn anew.
bool resumed();
// Gives the terminal back for good: `leave_screen` (curses' own end) is called with
// every signal blocked, then the found settings are set once more and the keys typed
// ahead dropped. The handlers stay, with nothing left to give back.
void release_terminal(void (*leave_screen)());
