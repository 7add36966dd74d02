// Platform code of the keys front end: the terminal's modes, the signals that must give
// the terminal back, and plain reads and writes of the standard descriptors. The
// game's streams (key_streams) use only the reads and writes, so that a test can link
// a scripted terminal in place of this one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// True when standard input is a terminal.
bool is_terminal_input();
// Saves the terminal's settings, then puts it in key mode (each key delivered at once,
// no echo, signal keys still on) until leave_key_mode; every way out gives the saved
// settings back, signals and stops included. False when the terminal cannot be set.
bool enter_key_mode();
// Gives the terminal back the settings that enter_key_mode found.
void leave_key_mode();
// Waits for keys and stores what the terminal has, up to `size` bytes; returns how many,
// 0 once the terminal is gone or cannot be read.
std::size_t read_keys(char* buffer, std::size_t size);
// True when keys arrive within `milliseconds` (and can be read at once).
bool keys_arrive_within(std::int32_t milliseconds);
// Writes all of `bytes` to standard output; false when that fails.
bool write_screen(std::string_view bytes);
// True when the last byte written to standard output ended no line, and no signal has
// ended that line since.
bool is_line_open();
