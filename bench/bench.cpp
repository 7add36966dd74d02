// The benchmarks of `make bench`. Each figure sets the game beside the least a program
// can do for the same work, measured in the same run, and is given as a ratio:
//
//   start-up      the game on input "2" against a program that writes the same three
//                 lines the same way;
//   session       a long session of real play, real chance included, against a program
//                 that replays its transcript with one flushed write per line, as time
//                 per output line;
//   write calls   the output system calls of such a session per output line (strace);
//   peak memory   a session a hundred times longer against a short one.
//
// Timings are medians of runs that alternate game and baseline, so that a slow moment
// of the machine weighs on both. A figure that misses its goal is reported, not
// failed; the exit status is non-zero only when a run itself goes wrong.
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Settings {
    int startup_pairs = 300;
    int session_pairs = 7;
    int session_encounters = 10'000;
    int memory_short = 1'000;
    int memory_long = 100'000;
    bool quick = false;
};

struct Run {
    bool ok = false;
    double seconds = 0.0;
};

struct Row {
    std::string figure;
    std::string measured;
    std::string baseline;
    std::string ratio;
    std::string goal;
    std::string verdict;
};

// Runs `argv` (looked up on PATH) with standard input read from `input` and standard
// output written to `output`; measures its wall time.
Run run_program(std::vector<std::string> argv, const fs::path& input, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);

    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return run;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

std::int64_t count_lines(const fs::path& path) {
    const std::string text = read_file(path);
    return std::count(text.begin(), text.end(), '\n');
}

// Input for a session of `encounters` encounters that lasts the same whatever chance
// does: each encounter is entered with 1 and left with 4 at the hero's first turn,
// which comes whether the hero is alive or not; 2 then ends the game.
std::string session_input(int encounters) {
    std::string text;
    for (int encounter = 0; encounter < encounters; ++encounter) {
        text += "1\n4\n";
    }
    return text + "2\n";
}

bool on_path(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path == nullptr ? "" : path);
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        if (!directory.empty() && fs::exists(fs::path(directory) / program)) {
            return true;
        }
    }
    return false;
}

// Sums the calls of every output system call in a summary written by `strace -c`,
// whose rows read: % time, seconds, usecs/call, calls, [errors,] syscall.
std::optional<std::int64_t> output_calls_in(const fs::path& summary) {
    std::ifstream file(summary);
    std::string line;
    std::int64_t calls = 0;
    bool found = false;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        const std::vector<std::string> fields{std::istream_iterator<std::string>(words),
                                              std::istream_iterator<std::string>()};
        if (fields.size() < 5) {
            continue;
        }
        const std::string& name = fields.back();
        if (name != "write" && name != "writev" && name != "pwrite64" && name != "pwritev" &&
            name != "pwritev2") {
            continue;
        }
        std::int64_t value = 0;
        const std::string& count = fields[3];
        const auto parsed = std::from_chars(count.data(), count.data() + count.size(), value);
        if (parsed.ec != std::errc{}) {
            return std::nullopt;
        }
        calls += value;
        found = true;
    }
    if (!found) {
        return std::nullopt;
    }
    return calls;
}

std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << value;
    return text.str();
}

std::string verdict(bool met) {
    return met ? "met" : "MISSED";
}

[[noreturn]] void fail(const std::string& why) {
    std::cerr << "bench: " << why << '\n';
    std::exit(EXIT_FAILURE);
}

Row measure_startup(const Settings& settings, const fs::path& work) {
    const fs::path input = work / "quit.txt";
    write_file(input, "2\n");
    const fs::path game_out = work / "startup-game.txt";
    const fs::path base_out = work / "startup-baseline.txt";
    std::vector<double> game;
    std::vector<double> base;
    for (int pair = 0; pair < settings.startup_pairs; ++pair) {
        const Run g = run_program({SPELLDUEL_GAME}, input, game_out);
        const Run b = run_program({SPELLDUEL_MENU_BASELINE}, input, base_out);
        if (!g.ok || !b.ok) {
            fail("a start-up run failed");
        }
        game.push_back(g.seconds);
        base.push_back(b.seconds);
    }
    if (read_file(game_out) != read_file(base_out)) {
        fail("the game and the start-up baseline wrote different screens");
    }
    const double ratio = median(game) / median(base);
    return {"start-up, input \"2\"",
            fixed(median(game) * 1e3, 3) + " ms",
            fixed(median(base) * 1e3, 3) + " ms",
            fixed(ratio, 2),
            "<= 1.10",
            verdict(ratio <= 1.10)};
}

Row measure_session(const Settings& settings, const fs::path& work, const fs::path& saved) {
    const fs::path input = work / "session-input.txt";
    write_file(input, session_input(settings.session_encounters));
    const fs::path transcript = work / "session-game.txt";
    const fs::path replayed = work / "session-baseline.txt";
    std::vector<double> game;
    std::vector<double> base;
    for (int pair = 0; pair < settings.session_pairs; ++pair) {
        const Run g = run_program({SPELLDUEL_GAME}, input, transcript);
        const Run b = run_program({SPELLDUEL_REPLAY_BASELINE}, transcript, replayed);
        if (!g.ok || !b.ok) {
            fail("a session run failed");
        }
        const auto lines = static_cast<double>(count_lines(transcript));
        if (read_file(replayed) != read_file(transcript)) {
            fail("the replay baseline did not write the game's transcript");
        }
        game.push_back(g.seconds / lines);
        base.push_back(b.seconds / lines);
    }
    fs::copy_file(transcript, saved, fs::copy_options::overwrite_existing);
    const double ratio = median(game) / median(base);
    return {"session of " + std::to_string(settings.session_encounters) + " encounters, per line",
            fixed(median(game) * 1e6, 3) + " us",
            fixed(median(base) * 1e6, 3) + " us",
            fixed(ratio, 2),
            "<= 1.50",
            verdict(ratio <= 1.50)};
}

Row measure_write_calls(const Settings& settings, const fs::path& work) {
    const std::string figure = "write calls per output line";
    if (!on_path("strace")) {
        return {figure, "n/a", "n/a", "n/a", "= 1.00", "no strace"};
    }
    const fs::path input = work / "session-input.txt";
    const fs::path transcript = work / "traced-game.txt";
    const fs::path summary = work / "strace-summary.txt";
    const Run traced = run_program({"strace", "-f", "-c", "-o", summary.string(), "-e",
                                    "trace=write,writev,pwrite64,pwritev,pwritev2", SPELLDUEL_GAME},
                                   input, transcript);
    const std::optional<std::int64_t> calls = output_calls_in(summary);
    // Tracing may be forbidden here; the timed runs have already shown the game works.
    if (!traced.ok || !calls) {
        return {figure, "n/a", "n/a", "n/a", "= 1.00", "strace failed"};
    }
    const std::int64_t lines = count_lines(transcript);
    return {figure + " (" + std::to_string(settings.session_encounters) + ")",
            std::to_string(*calls) + " calls",
            std::to_string(lines) + " lines",
            fixed(static_cast<double>(*calls) / static_cast<double>(lines), 2),
            "= 1.00",
            verdict(*calls == lines)};
}

// The VmHWM line of /proc/<pid>/status, in KiB, or -1.
long high_water_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long kib = -1;
            fields >> kib;
            return kib;
        }
    }
    return -1;
}

// The peak resident memory of the game's own address space, in KiB, or -1. The rusage
// of a child is no use here: it also counts the memory of the process it was forked
// from. So the game runs traced, and its VmHWM is read while the kernel holds it at
// the brink of exit, its memory still in place.
long traced_peak_kib(const char* program, const fs::path& input) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            _exit(127);
        }
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        return -1;
    }
    long peak = -1;
    int status = 0;
    // The first stop comes right after exec.
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        return -1;
    }
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    int pass_on = 0;
    for (;;) {
        ptrace(PTRACE_CONT, pid, nullptr, pass_on);
        if (waitpid(pid, &status, 0) != pid) {
            return -1;
        }
        if (WIFEXITED(status)) {
            return WEXITSTATUS(status) == 0 ? peak : -1;
        }
        if (WIFSIGNALED(status)) {
            return -1;
        }
        pass_on = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            peak = high_water_kib(pid);
        } else {
            pass_on = WSTOPSIG(status);
        }
    }
}

long peak_of_session(int encounters, const fs::path& work) {
    const fs::path input = work / ("memory-" + std::to_string(encounters) + ".txt");
    write_file(input, session_input(encounters));
    return traced_peak_kib(SPELLDUEL_GAME, input);
}

Row measure_memory(const Settings& settings, const fs::path& work) {
    const long short_peak = peak_of_session(settings.memory_short, work);
    const long long_peak = peak_of_session(settings.memory_long, work);
    const std::string figure = "peak memory, " + std::to_string(settings.memory_long) + " vs " +
                               std::to_string(settings.memory_short) + " encounters";
    // As above, tracing may be forbidden here.
    if (short_peak <= 0 || long_peak <= 0) {
        return {figure, "n/a", "n/a", "n/a", "<= 1.05", "tracing failed"};
    }
    const double ratio = static_cast<double>(long_peak) / static_cast<double>(short_peak);
    return {figure,
            fixed(static_cast<double>(long_peak) / 1024, 2) + " MiB",
            fixed(static_cast<double>(short_peak) / 1024, 2) + " MiB",
            fixed(ratio, 2),
            "<= 1.05",
            verdict(ratio <= 1.05)};
}

void print_table(const std::vector<Row>& rows) {
    std::vector<Row> all{{"figure", "measured", "baseline", "ratio", "goal", "verdict"}};
    all.insert(all.end(), rows.begin(), rows.end());
    std::size_t widths[5] = {};
    for (const Row& row : all) {
        const std::string* cells[5] = {&row.figure, &row.measured, &row.baseline, &row.ratio,
                                       &row.goal};
        for (std::size_t column = 0; column < 5; ++column) {
            widths[column] = std::max(widths[column], cells[column]->size());
        }
    }
    for (const Row& row : all) {
        const std::string* cells[5] = {&row.figure, &row.measured, &row.baseline, &row.ratio,
                                       &row.goal};
        std::string line;
        for (std::size_t column = 0; column < 5; ++column) {
            line += *cells[column];
            line.append(widths[column] - cells[column]->size() + 2, ' ');
        }
        std::cout << line << row.verdict << '\n';
    }
}

Settings settings_from(int argc, char** argv) {
    Settings settings;
    for (int position = 1; position < argc; ++position) {
        if (std::string_view(argv[position]) == "--quick") {
            // A check that the benchmarks still run, not a measurement.
            settings = {20, 1, 1'000, 100, 10'000, true};
        } else {
            fail("usage: spellduel_bench [--quick]");
        }
    }
    return settings;
}

} // namespace

int main(int argc, char** argv) {
    const Settings settings = settings_from(argc, argv);
    std::string pattern = (fs::temp_directory_path() / "spellduel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        fail("cannot make a working directory");
    }
    const fs::path work = pattern;
    const fs::path saved = SPELLDUEL_BENCH_TRANSCRIPT;

    std::vector<Row> rows;
    rows.push_back(measure_startup(settings, work));
    rows.push_back(measure_session(settings, work, saved));
    rows.push_back(measure_write_calls(settings, work));
    rows.push_back(measure_memory(settings, work));
    fs::remove_all(work);

    std::cout << "spellduel against the least a program can do for the same work"
              << (settings.quick ? " (quick run, not a measurement)" : "") << "; medians of "
              << settings.startup_pairs << " start-up and " << settings.session_pairs
              << " session runs\n\n";
    print_table(rows);
    std::cout << "\nsession transcript: " << saved.string() << '\n';
    return 0;
}
