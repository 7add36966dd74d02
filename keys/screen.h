// The screen of spellduel-keys: the terminal taken with curses and its keyboard read
// (curses_terminal), and the frame laid into its cells (screen). These and i_terminal's
// are the only functions that touch the terminal, so that a test can link a scripted
// screen in their place.
#pragma once

#include <string>
#include <string_view>

#include "frame.h"
#include "layout.h"

// What next_code returns when no key came in time.
constexpr int NO_CODE = -1;
// For next_code: wait until a key comes.
constexpr int WAIT_FOR_KEY = -1;
// For next_code: wait as long as the keyboard may pause inside one key's sequence, twice
// ESCDELAY (25 ms unless set), so that a sequence slowed by the link is still one key.
constexpr int SEQUENCE_PAUSE = -2;

// Takes the terminal: the whole screen, keys one at a time, the terminal given back
// on every way out. False, with the reason in `problem`, when it cannot be played in;
// nothing has been drawn then.
bool open_screen(std::string& problem);
// Gives the terminal back exactly as it was found, dropping the keys typed ahead.
void close_screen();
// The next code from the keyboard, a byte, or NO_CODE when none
// came within `milliseconds` (WAIT_FOR_KEY: however long it takes; 0: only a code
// already typed). After a resize or a return from a stop, KEY_RESIZE: the screen is
// then drawn anew.
int next_code(int milliseconds);
// True when a key has been typed and not read yet: the screen is drawn once those are
// all taken, not once a key.
bool key_waiting();
// Drops the keys typed and not read yet, up to the start of a paste among them: that
// paste and what follows it are kept, so that the decoder drops the paste whole however
// much of it is still to come, and the keys typed after it count.
void drop_waiting_keys();
// Sets up the drawing on the screen that open_screen took: its characters and colours.
void start_drawing();
// `text` as this terminal shows it: in ASCII stand-ins under a locale that is not UTF-8.
std::string as_shown(std::string_view text);

// The room the screen has now for `model`'s frame, the best run's panel in it when
// `best_run`.
Room room_of(const Model& model, bool best_run);
// Draws `frame` on the whole screen.
void draw_frame(const Frame& frame);
