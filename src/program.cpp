// The shipped program: the game on the process's own standard streams.
#include <iostream>

#include "main.h"

int main() {
    // std::cin and std::cout on buffers of their own instead of on C's stdio: a flushed
    // line goes to its one write(2) without passing through stdio's buffer too, and each
    // character read comes from the buffer instead of a call to getc. Only here, before
    // any reading or writing: whoever else plays the game puts buffers of its own on the
    // streams, which this would replace.
    std::ios::sync_with_stdio(false);
    return spellduel_main();
}
