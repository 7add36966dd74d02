// spellduel-keys' command line: --help and --version, as a GNU program has them, --runs
// and --no-record, one at a time. It is read before the terminal is looked at, so that
// --help, --version and --runs work in a pipe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the command line asks for.
enum class Wants : std::uint8_t { play, print, runs, refuse };

struct Options {
    Wants wants = Wants::play; // play; or end, `text` printed (print) or told (refuse), or
                               // the table of the best runs printed (runs)
    std::string text;          // for standard output (print), or standard error (refuse)
    int status = 0;            // the exit status when not playing
    bool record = true;        // the run is to be recorded in the runs file
};

// The options of `arguments` (without the program's name).
Options options_of(const std::vector<std::string>& arguments);

// The pause of the keyboard that ends an escape sequence, in milliseconds, from
// ESCDELAY's `text` as curses reads it: a number of milliseconds up to ten seconds;
// unset (nullptr), empty or anything else, 25 (curses' own default of a second would
// make Escape feel broken).
int escape_delay_of(const char* text);
