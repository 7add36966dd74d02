// The shipped program: the game on the process's own standard streams.
#include <unistd.h>

#include <iostream>

#include "line_buffer.h"
#include "main.h"
#include "stream_guard.h"

int main() {
    // std::cin on a buffer of its own instead of on C's stdio: each character read comes
    // from the buffer instead of a call to getc. Only here, before any reading or
    // writing: whoever else plays the game puts buffers of its own on the streams, which
    // this would replace.
    std::ios::sync_with_stdio(false);
    // std::cout on the least a flushed line needs, one write(2) of exactly what was put:
    // the file buffer that sync_with_stdio leaves there spends about twice as long on a
    // line, the write aside (bench/replay_baseline.cpp). The old buffer is put back
    // before this one goes out of scope, so that std::cout's last flush, after main,
    // finds a buffer that is still there.
    LineBuffer screen(STDOUT_FILENO);
    const StreamGuard lines(std::cout, &screen);
    return spellduel_main();
}
