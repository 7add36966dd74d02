// spellduel-keys: the game itself, in this process, played full screen with real keys.
#include <clocale>
#include <cstdio>
#include <string>

#include "key_streams.h"
#include "screen.h"

namespace {

constexpr int CANNOT_PLAY = 2;

} // namespace

int main() {
    std::setlocale(LC_ALL, "");
    std::string problem;
    if (!open_screen(problem)) {
        std::fprintf(stderr, "spellduel-keys: %s\n", problem.c_str());
        return CANNOT_PLAY;
    }
    const int status = play_with_keys();
    close_screen();
    return status;
}
