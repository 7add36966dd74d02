// The signals. Every signal whose default action ends the program is handled, so that
// none leaves the terminal raw: all of them but the few whose default is to ignore
// (SIGCHLD, SIGURG, SIGWINCH, SIGCONT), to stop (SIGTSTP, SIGTTIN, SIGTTOU, handled as
// stops), or that cannot be caught. Curses' own handlers for SIGINT and SIGTERM end with
// status 1 and skip SIGHUP and SIGQUIT, so these replace them; curses keeps SIGWINCH.
//
// Only the terminal's foreground process group may set it: from the background the
// call would stop the program (SIGTTOU), and would clobber the settings of whatever runs
// in the foreground. Nothing is lost: a stop has given the terminal back already, and
// `fg` makes this group the foreground one before it sends SIGCONT. A terminal that is
// not the controlling one (setsid) has no foreground group and is always set.
//
// The handlers call only async-signal-safe functions.
#include "i_terminal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// No SA_RESTART for the handlers of stops and continues: a read that a stop cut short
// returns instead of starting again. After `bg` the program stops in a read (SIGTTIN);
// restarted after `fg`, that read would wait for a key before the screen is drawn anew.
constexpr int RESUMING_FLAGS = 0;
// Room for a terminal's name, "/dev/pts/12".
constexpr std::size_t TERMINAL_NAME_ROOM = 256;
// Room for the strings of leaving or entering full-screen mode.
constexpr std::size_t STRING_ROOM = 256;

struct TerminalString {
    std::array<char, STRING_ROOM> bytes{};
    std::size_t size = 0;
};

// Read by the signal handlers, hence at namespace scope.
termios found_settings{};
termios game_settings{};
TerminalString leave_string;
TerminalString enter_string;
// 1 while the terminal is the game's: set for it, full screen.
volatile std::sig_atomic_t terminal_taken = 0;
// 1 while the handlers are installed.
volatile std::sig_atomic_t guarding = 0;
// Set by a handler, taken by resumed(): a lock-free atomic, safe in both.
std::atomic<int> resumed_flag = 0;
// The signal mask from before hold_signals, put back by guard_terminal.
sigset_t mask_before_hold;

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

// All of `string`, or as much as the terminal takes: a descriptor left non-blocking by
// an earlier program (the flag belongs to the terminal's open file, shared with the
// shell) is waited on rather than given up on halfway.
void write_string(const TerminalString& string) {
    std::size_t done = 0;
    while (done < string.size) {
        const ssize_t written =
            write(STDOUT_FILENO, string.bytes.data() + done, string.size - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            return;
        }
        if (errno != EINTR) {
            pollfd ready{STDOUT_FILENO, POLLOUT, 0};
            poll(&ready, 1, -1);
        }
    }
}

void set_terminal(const termios& settings) {
    // A signal arriving during the call would otherwise leave the terminal unchanged.
    while (tcsetattr(STDIN_FILENO, TCSADRAIN, &settings) == -1 && errno == EINTR) {
    }
}

// True when the terminal was the game's and is given back now.
bool give_back() {
    if (terminal_taken == 0 || !is_foreground()) {
        return false;
    }
    write_string(leave_string);
    set_terminal(found_settings);
    terminal_taken = 0;
    return true;
}

void take_again() {
    if (terminal_taken == 0 && guarding != 0 && is_foreground()) {
        set_terminal(game_settings);
        write_string(enter_string);
        terminal_taken = 1;
        resumed_flag.store(1);
    }
}

void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

void give_back_and_end(int signal_number) {
    const int saved_errno = errno;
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
    // Continued: in the foreground the game takes the terminal again, in the background
    // it waits until it reads, which stops it again until `fg`.
    take_again();
    errno = saved_errno;
}

void on_continue(int /*signal_number*/) {
    const int saved_errno = errno;
    take_again();
    errno = saved_errno;
}

bool is_ignored(int signal_number) {
    struct sigaction current {};
    return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void keep(TerminalString& kept, const std::string& text) {
    kept.size = std::min(text.size(), kept.bytes.size());
    std::memcpy(kept.bytes.data(), text.data(), kept.size);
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
    sigset_t every;
    sigfillset(&every);
    sigprocmask(SIG_BLOCK, &every, &mask_before_hold);
}

void let_signals_through() {
    sigprocmask(SIG_SETMASK, &mask_before_hold, nullptr);
}

void remember_found_settings() {
    tcgetattr(STDIN_FILENO, &found_settings);
}

void guard_terminal(const std::string& enter, const std::string& leave) {
    keep(enter_string, enter);
    keep(leave_string, leave);
    tcgetattr(STDIN_FILENO, &game_settings);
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
    let_signals_through();
}

bool is_terminal_gone() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool resumed() {
    return resumed_flag.exchange(0) != 0;
}

void release_terminal(void (*leave_screen)()) {
    // With every signal blocked, no handler sees the terminal given back without the
    // flags, or the flags without the terminal; a signal that came meanwhile then finds
    // nothing to give back.
    sigset_t every;
    sigfillset(&every);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &every, &previous);
    terminal_taken = 0;
    guarding = 0;
    leave_screen();
    if (is_foreground()) {
        set_terminal(found_settings);
        tcflush(STDIN_FILENO, TCIFLUSH);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}
