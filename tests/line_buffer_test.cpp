// The shipped program's buffer under std::cout, on a small pipe that a slow reader
// empties while a timer keeps interrupting the writer: a write that blocks is then cut
// short, or interrupted before it wrote anything. Every byte must still arrive, in
// order, and every flush must report success.
#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "line_buffer.h"

namespace {

volatile std::sig_atomic_t interruptions = 0;

void count_interruption(int /*signal*/) {
    interruptions = interruptions + 1;
}

// Everything the pipe's reading end `descriptor` yields until it is closed, read a
// little at a time, with pauses, so that the writer keeps finding the pipe full.
std::string read_slowly(int descriptor) {
    std::string text;
    char chunk[512];
    ssize_t got = 0;
    while ((got = ::read(descriptor, chunk, sizeof chunk)) != 0) {
        if (got > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    return text;
}

// Lines of many lengths, up to past the buffer's room: only a write longer than a pipe's
// atomic size can be cut short, and a line longer than the room goes out in pieces.
std::string lines_to_write() {
    std::string text;
    for (int line = 0; line < 100; ++line) {
        const auto length = static_cast<std::size_t>((line * 977) % 20000);
        text += std::string(length, static_cast<char>('a' + line % 26)) + '\n';
    }
    return text;
}

TEST(LineBuffer, EveryByteArrivesThroughShortAndInterruptedWrites) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The smallest pipe, a page: most writes find it full and block.
    ::fcntl(ends[1], F_SETPIPE_SZ, 4096);

    // The reader never sees the timer's signal: only the writer is interrupted.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &alarm, nullptr), 0);
    std::string received;
    std::thread reader([&] { received = read_slowly(ends[0]); });
    ASSERT_EQ(pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr), 0);

    // No SA_RESTART: a blocked write returns early instead of going on by itself.
    struct sigaction action {};
    action.sa_handler = count_interruption;
    sigemptyset(&action.sa_mask);
    struct sigaction saved {};
    ASSERT_EQ(sigaction(SIGALRM, &action, &saved), 0);
    const itimerval often{{0, 200}, {0, 200}};
    ASSERT_EQ(setitimer(ITIMER_REAL, &often, nullptr), 0);

    const std::string expected = lines_to_write();
    int failed_flushes = 0;
    {
        LineBuffer buffer(ends[1]);
        std::size_t start = 0;
        while (start < expected.size()) {
            const std::size_t end = expected.find('\n', start) + 1;
            const auto length = static_cast<std::streamsize>(end - start);
            const bool taken = buffer.sputn(expected.data() + start, length) == length;
            failed_flushes += !taken || buffer.pubsync() != 0 ? 1 : 0;
            start = end;
        }
    }

    const itimerval stopped{};
    setitimer(ITIMER_REAL, &stopped, nullptr);
    sigaction(SIGALRM, &saved, nullptr);
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_GT(interruptions, 0);
    EXPECT_EQ(failed_flushes, 0);
    EXPECT_TRUE(received == expected) << received.size() << " bytes arrived of " << expected.size();
}

} // namespace
