#include "runs_file.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* UNDER_STATE_HOME = "/spellduel/runs";
constexpr const char* UNDER_HOME = "/.local/state/spellduel/runs";
constexpr mode_t FOLDER_MODE = 0700;
constexpr mode_t FILE_MODE = 0600;
constexpr std::size_t READ_CHUNK = 64 * 1024;

bool is_absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string failed(const std::string& what, const std::string& path) {
    return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

// Closes `descriptor`, keeping the errno of what failed before.
void close_keeping_errno(int descriptor) {
    const int kept = errno;
    close(descriptor);
    errno = kept;
}

bool lock(int descriptor, int how) {
    while (flock(descriptor, how) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Whether the file at `descriptor` has text whose last byte is no newline, in `torn`;
// false when that cannot be read.
bool ends_torn(int descriptor, bool& torn) {
    struct stat status {};
    char last = '\n';
    if (fstat(descriptor, &status) != 0 ||
        (status.st_size > 0 && pread(descriptor, &last, 1, status.st_size - 1) != 1)) {
        return false;
    }
    torn = last != '\n';
    return true;
}

bool write_whole(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Makes the folder `path` is in, and every missing folder above it, each with mode 0700;
// returns why it could not, or "" when the folder is there.
std::string make_folder_of(const std::string& path) {
    const std::size_t end = path.rfind('/');
    if (end == std::string::npos || end == 0) {
        return "";
    }
    // Each folder from the top down: those there already are left as they are.
    for (std::size_t at = path.find('/', 1); at != std::string::npos && at <= end;
         at = path.find('/', at + 1)) {
        const std::string folder = path.substr(0, at);
        if (mkdir(folder.c_str(), FOLDER_MODE) != 0 && errno != EEXIST) {
            return failed("make the folder", folder);
        }
    }
    return "";
}

} // namespace

RunsPlace runs_place(const char* state_home, const char* home) {
    if (is_absolute(state_home)) {
        return {std::string(state_home) + UNDER_STATE_HOME, ""};
    }
    if (is_absolute(home)) {
        return {std::string(home) + UNDER_HOME, ""};
    }
    return {"", "neither XDG_STATE_HOME nor HOME is set to an absolute path"};
}

RunsPlace runs_place_here() {
    return runs_place(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::string append_run(const std::string& path, const Run& run) {
    if (std::string reason = make_folder_of(path); !reason.empty()) {
        return reason;
    }
    // Read as well as written: the last byte is looked at under the lock.
    const int descriptor = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, FILE_MODE);
    if (descriptor < 0) {
        return failed("open", path);
    }
    bool torn = false;
    if (!lock(descriptor, LOCK_EX) || !ends_torn(descriptor, torn)) {
        close_keeping_errno(descriptor);
        return failed("read the end of", path);
    }
    // The newline a torn line lacks goes with the new line, in the same write.
    std::string text(torn ? 1 : 0, '\n');
    text += run_line(run);
    if (!write_whole(descriptor, text)) {
        close_keeping_errno(descriptor);
        return failed("write to", path);
    }
    if (close(descriptor) != 0) {
        return failed("write to", path);
    }
    return "";
}

std::string record_run(const Run& run) {
    const RunsPlace place = runs_place_here();
    return place.path.empty() ? place.reason : append_run(place.path, run);
}

std::string read_runs_file(const std::string& path, std::string& text) {
    text.clear();
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno == ENOENT ? "" : failed("open", path);
    }
    // Shared, so that a line being appended is read whole or not at all.
    if (!lock(descriptor, LOCK_SH)) {
        close_keeping_errno(descriptor);
        return failed("read", path);
    }
    std::array<char, READ_CHUNK> chunk{};
    for (;;) {
        const ssize_t count = read(descriptor, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            close_keeping_errno(descriptor);
            text.clear();
            return failed("read", path);
        }
        if (count == 0) {
            break;
        }
        text.append(chunk.data(), static_cast<std::size_t>(count));
    }
    close(descriptor);
    return "";
}

std::string read_runs_here(std::string& text) {
    const RunsPlace place = runs_place_here();
    return place.path.empty() ? place.reason : read_runs_file(place.path, text);
}

std::string utc_now() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    std::array<char, sizeof "2025-06-01T18:04:59Z"> text{};
    if (gmtime_r(&now, &utc) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) {
        return "1970-01-01T00:00:00Z";
    }
    return text.data();
}
