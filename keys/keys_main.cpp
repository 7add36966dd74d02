// spellduel-keys: the game itself, played with real keys in a terminal, in this process
// (key_streams); here only the checks that the terminal can be played in, and the
// terminal given back at the end.
#include <cstdio>

#include "i_terminal.h"
#include "key_streams.h"

namespace {

constexpr int NOT_A_TERMINAL = 2;

} // namespace

int main() {
    if (!is_terminal_input()) {
        std::fputs("spellduel-keys: standard input is not a terminal (play spellduel instead)\n",
                   stderr);
        return NOT_A_TERMINAL;
    }
    if (!enter_key_mode()) {
        std::fputs("spellduel-keys: the terminal cannot be set to read single keys\n", stderr);
        return NOT_A_TERMINAL;
    }
    const int status = play_with_keys();
    leave_key_mode();
    return status;
}
