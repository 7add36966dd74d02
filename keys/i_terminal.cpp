// The terminal. Key mode turns off line editing and echo and keeps ISIG, so Ctrl-C,
// Ctrl-Z and Ctrl-\ still send their signals. The settings found at the start are given
// back on every way out: a normal end (also std::exit, through atexit), a signal that
// ends the program (given back, then the signal raised again with its default action,
// so the exit status still tells), and a stop (given back, stopped, key mode again on
// SIGCONT), a line left open by the keys of a cast ended first. Only the foreground
// sets the terminal: in the background (after `bg`) it is left as a stop gave it
// back. The handlers call only async-signal-safe functions.
#include "i_terminal.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The signals whose default action ends the program: interactive, hang-up, a closed
// pipe on standard output, timers, limits, the user's own, and the fatal faults.
constexpr std::array<int, 19> ENDING_SIGNALS = {
    SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP, SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL};

// Read by the signal handlers, hence at namespace scope.
termios found_settings{};
termios key_settings{};
volatile std::sig_atomic_t in_key_mode = 0;
// Whether the last byte written left a line open (the keys of a cast so far).
volatile std::sig_atomic_t line_open = 0;

// What the shell writes next starts on a line of its own.
void end_open_line() {
    if (line_open != 0) {
        const ssize_t written = write(STDOUT_FILENO, "\n", 1);
        line_open = written == 1 ? 0 : 1;
    }
}

// Only the terminal's foreground process group may set it: from the background the
// call would stop the program (SIGTTOU), even in a handler of SIGTERM, and forcing it
// through would clobber the settings of whatever runs in the foreground. Nothing is
// lost: a stop has already given the settings back, and `fg` makes this group the
// foreground one before it sends SIGCONT.
void set_terminal(const termios& settings) {
    if (tcgetpgrp(STDIN_FILENO) != getpgrp()) {
        return;
    }
    // A signal arriving during the call would otherwise leave the terminal unchanged.
    while (tcsetattr(STDIN_FILENO, TCSANOW, &settings) == -1 && errno == EINTR) {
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
    if (in_key_mode != 0) {
        set_terminal(found_settings);
    }
    end_open_line();
    // The handler was reset to the default on entry (SA_RESETHAND): the signal raised
    // again ends the program once this handler returns, as it would have without it.
    raise(signal_number);
    errno = saved_errno;
}

void resume_key_mode(int /*signal_number*/) {
    const int saved_errno = errno;
    if (in_key_mode != 0) {
        set_terminal(key_settings);
    }
    errno = saved_errno;
}

void give_back_and_stop(int signal_number) {
    const int saved_errno = errno;
    if (in_key_mode != 0) {
        set_terminal(found_settings);
    }
    end_open_line();
    install(signal_number, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal_number);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(signal_number);
    // Continued, or never stopped (an orphaned process group discards the stop): key
    // mode again either way, and the next stop goes the same way.
    if (in_key_mode != 0) {
        set_terminal(key_settings);
    }
    install(signal_number, give_back_and_stop, SA_RESTART);
    errno = saved_errno;
}

bool is_ignored(int signal_number) {
    struct sigaction current {};
    sigaction(signal_number, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

// After a failed read or write: true when it is worth trying again. A signal cuts a
// call short; a descriptor left non-blocking by an earlier program (the flag belongs to
// the terminal's open file, shared with the shell) would take "not yet" for the end,
// so it waits until the descriptor is ready instead.
bool is_retried(int descriptor, short ready) {
    if (errno == EINTR) {
        return true;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
        return false;
    }
    pollfd waiting{descriptor, ready, 0};
    while (poll(&waiting, 1, -1) == -1) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

void leave_at_exit() {
    leave_key_mode();
}

} // namespace

bool is_terminal_input() {
    return isatty(STDIN_FILENO) == 1;
}

bool enter_key_mode() {
    if (tcgetattr(STDIN_FILENO, &found_settings) == -1) {
        return false;
    }
    key_settings = found_settings;
    key_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
    key_settings.c_cc[VMIN] = 1;
    key_settings.c_cc[VTIME] = 0;
    // A signal that the caller ignores (nohup, a background job) stays ignored.
    for (const int signal_number : ENDING_SIGNALS) {
        if (!is_ignored(signal_number)) {
            install(signal_number, give_back_and_end, SA_RESETHAND);
        }
    }
    if (!is_ignored(SIGTSTP)) {
        install(SIGTSTP, give_back_and_stop, SA_RESTART);
    }
    install(SIGCONT, resume_key_mode, SA_RESTART);
    std::atexit(leave_at_exit);
    in_key_mode = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &key_settings) == -1) {
        in_key_mode = 0;
        return false;
    }
    return true;
}

void leave_key_mode() {
    // A handler run between the restore and the flag would see one without the other:
    // key mode taken up again over the settings given back (SIGCONT), or the terminal
    // left raw (the flag cleared first, then a fatal signal).
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal_number : ENDING_SIGNALS) {
        sigaddset(&handled, signal_number);
    }
    sigaddset(&handled, SIGTSTP);
    sigaddset(&handled, SIGCONT);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &handled, &previous);
    if (in_key_mode != 0) {
        set_terminal(found_settings);
        in_key_mode = 0;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

std::size_t read_keys(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (!is_retried(STDIN_FILENO, POLLIN)) {
            return 0;
        }
    }
}

bool keys_arrive_within(std::int32_t milliseconds) {
    pollfd waiting{STDIN_FILENO, POLLIN, 0};
    int ready = 0;
    while ((ready = poll(&waiting, 1, milliseconds)) == -1 && errno == EINTR) {
    }
    return ready > 0;
}

bool write_screen(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && is_retried(STDOUT_FILENO, POLLOUT)) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        line_open = bytes[static_cast<std::size_t>(written) - 1] == '\n' ? 0 : 1;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool is_line_open() {
    return line_open != 0;
}
