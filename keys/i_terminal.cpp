// The signals. Every signal whose default action ends the program is handled, so that
// none leaves the terminal raw: all of them but the few whose default is to ignore
// (SIGCHLD, SIGURG, SIGWINCH, SIGCONT), to stop (SIGTSTP, SIGTTIN, SIGTTOU, handled as
// stops), or that cannot be caught. Curses' own handlers for SIGINT and SIGTERM end with
// status 1 and skip SIGHUP and SIGQUIT, so these replace them. SIGWINCH wakes the wait
// for a key, where the new size is read.
//
// Only the terminal's foreground process group may set it: from the background the
// call would stop the program (SIGTTOU), and would clobber the settings of whatever runs
// in the foreground. Nothing is lost: a stop has given the terminal back already, and
// `fg` makes this group the foreground one before it sends SIGCONT. A terminal that is
// not the controlling one (setsid) has no foreground group and is always set.
//
// The handlers call only async-signal-safe functions (ioctl's terminal requests among
// them, as tcsetattr is).
#include "i_terminal.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// No SA_RESTART for the handlers of stops and continues: a read that a stop cut short
// returns instead of starting again. After `bg` the program stops in a read (SIGTTIN);
// restarted after `fg`, that read would wait for a key before the screen is drawn anew.
constexpr int RESUMING_FLAGS = 0;
// Room for a terminal's name, "/dev/pts/12".
constexpr std::size_t TERMINAL_NAME_ROOM = 256;
// How long the terminal may take to accept the leave string and let its settings be set
// when it is given back: output stopped by Ctrl-S, or a terminal nobody reads, takes
// for ever, and the program must still end.
constexpr long GIVE_BACK_NS = 500'000'000;
// Between two looks at whether the terminal has taken its output.
constexpr long DRAIN_LOOK_NS = 1'000'000;
constexpr long NS_PER_MS = 1'000'000;
// Between two looks at whether a background program is in the foreground yet, where no
// stop can wait for it (SIGTTOU ignored, or a group without a shell, whose stops the
// system discards).
constexpr long FOREGROUND_LOOK_NS = 100'000'000;
constexpr long NS_PER_S = 1'000'000'000;

// Read by the signal handlers, hence at namespace scope. The strings are set before
// any handler is installed, and never changed after.
termios found_settings{};
termios game_settings{};
std::string leave_string;
std::string enter_string;
// 1 while the terminal is the game's: set for it, full screen.
volatile std::sig_atomic_t terminal_taken = 0;
// 1 while the handlers are installed.
volatile std::sig_atomic_t guarding = 0;
// 1 once an ending signal has begun giving the terminal back: nothing takes it again.
volatile std::sig_atomic_t ending = 0;
// Set by a handler, taken by resumed(): a lock-free atomic, safe in both.
std::atomic<int> resumed_flag = 0;
// The signal mask from before hold_signals, put back by guard_terminal.
sigset_t mask_before_hold;
// A byte written here by a handler ends wait_for_input, even when the signal landed
// just before the wait began. Both ends are non-blocking.
std::array<int, 2> wake_pipe = {-1, -1};

bool is_stop(int signal_number) {
    return signal_number == SIGTSTP || signal_number == SIGTTIN || signal_number == SIGTTOU;
}

// The signals whose default is not to end the program, or that cannot be caught.
bool is_left_alone(int signal_number) {
    return signal_number == SIGCHLD || signal_number == SIGURG || signal_number == SIGWINCH ||
           signal_number == SIGCONT || signal_number == SIGKILL || signal_number == SIGSTOP;
}

bool is_foreground() {
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground == -1 || foreground == getpgrp();
}

void wake_the_wait() {
    const char byte = 0;
    // A full pipe already wakes the wait.
    [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &byte, 1);
}

timespec now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time;
}

// Milliseconds left before `deadline`, at least 0.
int milliseconds_to(const timespec& deadline) {
    const timespec from = now();
    const long long left = (static_cast<long long>(deadline.tv_sec) - from.tv_sec) * NS_PER_S +
                           deadline.tv_nsec - from.tv_nsec;
    return left <= 0 ? 0 : static_cast<int>(left / NS_PER_MS) + 1;
}

timespec after(long nanoseconds) {
    timespec deadline = now();
    deadline.tv_nsec += nanoseconds;
    deadline.tv_sec += deadline.tv_nsec / NS_PER_S;
    deadline.tv_nsec %= NS_PER_S;
    return deadline;
}

// As much of `string` as the terminal takes before `deadline`. The descriptor is made
// non-blocking for the while, so that a terminal that takes nothing cannot hold the
// program; its flags, shared with the shell through the open file, are put back after.
void write_string(const std::string& string, const timespec& deadline) {
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags != -1) {
        fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    }
    std::size_t done = 0;
    while (done < string.size()) {
        const ssize_t written = write(STDOUT_FILENO, string.data() + done, string.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            break;
        }
        const int left = milliseconds_to(deadline);
        if (left == 0) {
            break;
        }
        if (errno != EINTR) {
            pollfd ready{STDOUT_FILENO, POLLOUT, 0};
            poll(&ready, 1, left);
        }
    }
    if (flags != -1) {
        fcntl(STDOUT_FILENO, F_SETFL, flags);
    }
}

// Sets `settings` once the output written so far has gone, or at `deadline`.
void set_terminal(const termios& settings, const timespec& deadline) {
    int waiting = 0;
    while (ioctl(STDOUT_FILENO, TIOCOUTQ, &waiting) == 0 && waiting > 0 &&
           milliseconds_to(deadline) > 0) {
        const timespec look{0, DRAIN_LOOK_NS};
        nanosleep(&look, nullptr);
    }
    // A signal arriving during the call would otherwise leave the terminal unchanged.
    while (tcsetattr(STDIN_FILENO, TCSANOW, &settings) == -1 && errno == EINTR) {
    }
}

// Output stopped by Ctrl-S would hold the leave string for ever. TCOON alone restarts
// only what TCOOFF stopped; after a TCOOFF it restarts both.
void restart_output() {
    tcflow(STDOUT_FILENO, TCOOFF);
    tcflow(STDOUT_FILENO, TCOON);
}

// True when the terminal was the game's and is given back now.
bool give_back() {
    if (terminal_taken == 0 || !is_foreground()) {
        return false;
    }
    restart_output();
    const timespec deadline = after(GIVE_BACK_NS);
    write_string(leave_string, deadline);
    set_terminal(found_settings, deadline);
    terminal_taken = 0;
    return true;
}

// In the foreground, the terminal is set for the game and drawn anew: after a stop of
// its own, or after one it could not see (SIGSTOP), whose shell may have changed its
// settings. The enter string is written only where the leave string was: each of its
// modes pushed once (the title's stack among them) and popped once.
void take_again() {
    if (guarding != 0 && ending == 0 && is_foreground()) {
        const timespec deadline = after(GIVE_BACK_NS);
        set_terminal(game_settings, deadline);
        if (terminal_taken == 0) {
            write_string(enter_string, deadline);
        }
        terminal_taken = 1;
        resumed_flag.store(1);
        wake_the_wait();
    }
}

// Every handler runs with every signal blocked: none of them runs inside another, so a
// continue cannot take the terminal back halfway through an ending.
void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigfillset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

void give_back_and_end(int signal_number) {
    const int saved_errno = errno;
    ending = 1;
    if (give_back()) {
        tcflush(STDIN_FILENO, TCIFLUSH);
    }
    // The handler was reset to the default on entry (SA_RESETHAND): raised again, the
    // signal ends the program once this handler returns, as it would have without it.
    raise(signal_number);
    errno = saved_errno;
}

void give_back_and_stop(int signal_number);

void stop_now(int signal_number) {
    install(signal_number, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal_number);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(signal_number);
    // Blocked again before its handler is back: a second stop arriving now waits for
    // the handler instead of stopping the program with the terminal taken again.
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    install(signal_number, give_back_and_stop, RESUMING_FLAGS);
}

// In the foreground every stop takes the way of Ctrl-Z; in the background SIGTTIN and
// SIGTTOU keep their job-control meaning, and the terminal is not touched.
void give_back_and_stop(int signal_number) {
    const int saved_errno = errno;
    give_back();
    stop_now(signal_number);
    // Continued: in the foreground the game takes the terminal again; in the background
    // it leaves it alone, and stops again before it would draw (wait_for_foreground),
    // until `fg`. (A stop that the system discarded, in a process group without a
    // shell, is continued at once, and no SIGCONT comes.)
    take_again();
    errno = saved_errno;
}

void on_continue(int /*signal_number*/) {
    const int saved_errno = errno;
    take_again();
    errno = saved_errno;
}

void on_resize(int /*signal_number*/) {
    const int saved_errno = errno;
    wake_the_wait();
    errno = saved_errno;
}

bool is_ignored(int signal_number) {
    struct sigaction current {};
    return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void open_wake_pipe() {
    if (wake_pipe[0] != -1 || pipe(wake_pipe.data()) != 0) {
        return;
    }
    for (const int end : wake_pipe) {
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
}

void empty_wake_pipe() {
    std::array<char, 64> bytes{};
    while (read(wake_pipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

} // namespace

bool is_terminal() {
    if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) {
        return false;
    }
    // Compared by name; /dev/tty names the controlling terminal, whichever it is, and a
    // system that cannot name them is taken at its word that both are terminals.
    std::array<char, TERMINAL_NAME_ROOM> input{};
    std::array<char, TERMINAL_NAME_ROOM> output{};
    if (ttyname_r(STDIN_FILENO, input.data(), input.size()) != 0 ||
        ttyname_r(STDOUT_FILENO, output.data(), output.size()) != 0) {
        return true;
    }
    constexpr const char* CONTROLLING = "/dev/tty";
    return std::strcmp(input.data(), output.data()) == 0 ||
           std::strcmp(input.data(), CONTROLLING) == 0 ||
           std::strcmp(output.data(), CONTROLLING) == 0;
}

bool is_utf8_locale() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void hold_signals() {
    for (;;) {
        wait_for_foreground();
        sigset_t every;
        sigfillset(&every);
        sigprocmask(SIG_BLOCK, &every, &mask_before_hold);
        // Sent to the background again meanwhile: the wait begins again.
        if (is_foreground()) {
            return;
        }
        let_signals_through();
    }
}

void wait_for_foreground() {
    while (!is_foreground()) {
        // With the handlers installed, the stop takes their way and the terminal is
        // taken again at `fg`.
        raise(SIGTTIN);
        if (!is_foreground()) {
            const timespec look{0, FOREGROUND_LOOK_NS};
            nanosleep(&look, nullptr);
        }
    }
}

bool terminal_held() {
    return terminal_taken != 0;
}

void let_signals_through() {
    sigprocmask(SIG_SETMASK, &mask_before_hold, nullptr);
}

void remember_found_settings() {
    tcgetattr(STDIN_FILENO, &found_settings);
}

void guard_terminal(const std::string& enter, const std::string& leave) {
    enter_string = enter;
    leave_string = leave;
    tcgetattr(STDIN_FILENO, &game_settings);
    open_wake_pipe();
    terminal_taken = 1;
    guarding = 1;
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        if (is_left_alone(signal_number) || is_ignored(signal_number)) {
            continue;
        }
        if (is_stop(signal_number)) {
            install(signal_number, give_back_and_stop, RESUMING_FLAGS);
        } else {
            install(signal_number, give_back_and_end, SA_RESETHAND);
        }
    }
    install(SIGCONT, on_continue, RESUMING_FLAGS);
    // In place of curses' own, which tells of a resize only at a read that fails: the
    // wait for a key wakes, and the size is read then.
    install(SIGWINCH, on_resize, SA_RESTART);
    let_signals_through();
}

Waking wait_for_input(int milliseconds) {
    std::array<pollfd, 2> watched = {{{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}}};
    const int ready = poll(watched.data(), wake_pipe[0] == -1 ? 1 : 2, milliseconds);
    if (ready == 0) {
        return Waking::time_out;
    }
    if (ready < 0 || watched[1].revents != 0) {
        empty_wake_pipe();
        return Waking::signal;
    }
    // A hung-up terminal also says it can be read; it has nothing to give.
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return Waking::hang_up;
    }
    return Waking::key;
}

bool is_terminal_gone() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool key_typed() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) == 1 && (input.revents & POLLIN) != 0;
}

long read_typed(unsigned char* bytes, std::size_t room) {
    const ssize_t count = read(STDIN_FILENO, bytes, room);
    if (count > 0) {
        return static_cast<long>(count);
    }
    // The end of input, or a terminal that hung up (EIO), gives nothing ever again.
    return count == 0 || errno == EIO ? -1 : 0;
}

bool terminal_size(int& height, int& width) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return false;
    }
    height = size.ws_row;
    width = size.ws_col;
    return true;
}

bool resumed() {
    return resumed_flag.exchange(0) != 0;
}

void release_terminal(void (*leave_screen)()) {
    // Nothing takes the terminal again; until it is given back, an ending signal's
    // handler still gives it back, so that curses' writes, which wait as long as output
    // is stopped, never wait with the signals held.
    guarding = 0;
    if (is_foreground()) {
        restart_output();
    }
    leave_screen();
    // With every signal blocked, no handler sees the flag without the settings, or the
    // settings without the flag; a signal that came meanwhile finds nothing to give back.
    sigset_t every;
    sigfillset(&every);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &every, &previous);
    terminal_taken = 0;
    if (is_foreground()) {
        set_terminal(found_settings, after(GIVE_BACK_NS));
        tcflush(STDIN_FILENO, TCIFLUSH);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}
