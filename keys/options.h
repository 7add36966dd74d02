// spellduel-keys' command line: --help and --version, as a GNU program has them, and
// nothing else. It is read before the terminal is looked at, so that both work in a
// pipe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the command line asks for.
enum class Wants : std::uint8_t { play, print, refuse };

struct Options {
    Wants wants = Wants::play; // play; or end, `text` printed (print) or told (refuse)
    std::string text;          // for standard output (print), or standard error (refuse)
    int status = 0;            // the exit status when not playing
};

// The options of `arguments` (without the program's name).
Options options_of(const std::vector<std::string>& arguments);
