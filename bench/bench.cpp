// The benchmarks of `make bench`, on Google Benchmark. Each figure sets the game beside
// the least a program can do for the same work, measured in the same run, and is given
// as a ratio:
//
//   start-up      the game on input "2" against a program that writes the same three
//                 lines the same way;
//   session       a long session of real play, real chance included, against a program
//                 that replays its transcript with one flushed write per line, as time
//                 per output line;
//   write calls   the output system calls of such a session per output line (strace);
//   peak memory   a session a hundred times longer against a short one.
//
// Every timed benchmark runs one child process per iteration, timed by hand as wall
// time, and is repeated; its figure is the median of the repetitions. The repetitions
// of game and baseline are interleaved in a random order, so that a slow moment of the
// machine weighs on both. After the benchmarks one table sums the figures up. A figure
// that misses its goal is reported, not failed; the exit status is non-zero only when a
// run itself goes wrong.
#include <benchmark/benchmark.h>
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
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Settings {
    int startup_repetitions = 300;
    int session_repetitions = 7;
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

// The inputs every benchmark reads and the screens they are checked against, made once
// before the benchmarks run.
struct Workspace {
    fs::path directory;
    fs::path quit_input;
    fs::path startup_screen;
    fs::path session_input;
    fs::path transcript;
};

// What went wrong in the runs, each told once.
struct Failures {
    std::set<std::string> messages;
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

void skip(benchmark::State& state, Failures& failures, const std::string& why) {
    failures.messages.insert(why);
    state.SkipWithError(why.c_str());
}

// One child process per iteration: `program` reading `input` and writing `output`.
struct Timed {
    const char* program;
    fs::path input;
    fs::path output;
    // The screen the output must match, when it cannot vary.
    std::optional<fs::path> expected;
    // Whether to count the time per output line, for outputs that vary in length.
    bool per_line = false;
};

void time_program(benchmark::State& state, const Timed& timed, Failures& failures) {
    double micros_per_line = 0.0;
    double lines = 0.0;
    for (auto _ : state) {
        const Run run = run_program({timed.program}, timed.input, timed.output);
        if (!run.ok) {
            skip(state, failures, std::string(timed.program) + " failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        if (timed.per_line) {
            const auto written = static_cast<double>(count_lines(timed.output));
            micros_per_line += run.seconds * 1e6 / written;
            lines += written;
        }
        if (timed.expected && read_file(timed.output) != read_file(*timed.expected)) {
            skip(state, failures, std::string(timed.program) + " did not write the game's output");
            return;
        }
    }
    if (timed.per_line) {
        state.counters["lines"] = benchmark::Counter(lines, benchmark::Counter::kAvgIterations);
        state.counters["us_per_line"] =
            benchmark::Counter(micros_per_line, benchmark::Counter::kAvgIterations);
    }
}

void count_write_calls(benchmark::State& state, const Workspace& workspace) {
    const fs::path transcript = workspace.directory / "traced-game.txt";
    const fs::path summary = workspace.directory / "strace-summary.txt";
    for (auto _ : state) {
        // Tracing may be missing or forbidden here; the timed runs show the game works.
        if (!on_path("strace")) {
            state.SetLabel("no strace");
            continue;
        }
        const Run traced =
            run_program({"strace", "-f", "-c", "-o", summary.string(), "-e",
                         "trace=write,writev,pwrite64,pwritev,pwritev2", SPELLDUEL_GAME},
                        workspace.session_input, transcript);
        state.SetIterationTime(traced.seconds);
        const std::optional<std::int64_t> calls = output_calls_in(summary);
        if (!traced.ok || !calls) {
            state.SetLabel("strace failed");
            continue;
        }
        state.counters["write_calls"] = static_cast<double>(*calls);
        state.counters["lines"] = static_cast<double>(count_lines(transcript));
    }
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

void measure_peak(benchmark::State& state, const fs::path& input) {
    for (auto _ : state) {
        const long peak = traced_peak_kib(SPELLDUEL_GAME, input);
        // As above, tracing may be forbidden here.
        if (peak <= 0) {
            state.SetLabel("tracing failed");
            continue;
        }
        state.counters["peak_memory"] =
            benchmark::Counter(static_cast<double>(peak) * 1024, benchmark::Counter::kDefaults,
                               benchmark::Counter::OneK::kIs1024);
    }
}

void register_benchmarks(const Settings& settings, const Workspace& workspace, Failures& failures) {
    const auto timed = [&failures](const char* name, const Timed& what, int repetitions,
                                   benchmark::TimeUnit unit) {
        benchmark::RegisterBenchmark(
            name,
            [what, &failures](benchmark::State& state) { time_program(state, what, failures); })
            ->UseManualTime()
            ->Unit(unit)
            ->Iterations(1)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true);
    };
    const fs::path& dir = workspace.directory;
    timed(
        "startup/game",
        {SPELLDUEL_GAME, workspace.quit_input, dir / "startup-game.txt", workspace.startup_screen},
        settings.startup_repetitions, benchmark::kMicrosecond);
    timed("startup/baseline",
          {SPELLDUEL_MENU_BASELINE, workspace.quit_input, dir / "startup-baseline.txt",
           workspace.startup_screen},
          settings.startup_repetitions, benchmark::kMicrosecond);
    timed("session/game",
          {SPELLDUEL_GAME, workspace.session_input, dir / "session-game.txt", std::nullopt, true},
          settings.session_repetitions, benchmark::kMillisecond);
    timed("session/baseline",
          {SPELLDUEL_REPLAY_BASELINE, workspace.transcript, dir / "session-baseline.txt",
           workspace.transcript, true},
          settings.session_repetitions, benchmark::kMillisecond);

    benchmark::RegisterBenchmark(
        "write_calls",
        [&workspace](benchmark::State& state) { count_write_calls(state, workspace); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    for (const int encounters : {settings.memory_short, settings.memory_long}) {
        const fs::path input = dir / ("memory-" + std::to_string(encounters) + ".txt");
        write_file(input, session_input(encounters));
        benchmark::RegisterBenchmark(
            ("peak_memory/" + std::to_string(encounters)).c_str(),
            [input](benchmark::State& state) { measure_peak(state, input); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

// Google Benchmark's own console report, keeping for the table the figure of each
// benchmark: the median of its repetitions, or its one run, or that it failed.
class Collector : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, as Google Benchmark's own report does.
    Collector() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            // A failed run stays on record unless a median of good ones comes.
            if (run.error_occurred) {
                figures.insert({run.run_name.function_name, run});
            } else if (median || single) {
                figures.insert_or_assign(run.run_name.function_name, run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Run> figures;
};

using Figures = std::map<std::string, benchmark::BenchmarkReporter::Run>;

const benchmark::BenchmarkReporter::Run* find(const Figures& figures, const std::string& name) {
    const auto found = figures.find(name);
    return found == figures.end() ? nullptr : &found->second;
}

std::optional<double> counter(const Figures& figures, const std::string& name,
                              const std::string& counter_name) {
    const benchmark::BenchmarkReporter::Run* run = find(figures, name);
    if (run == nullptr || run->error_occurred) {
        return std::nullopt;
    }
    const auto found = run->counters.find(counter_name);
    if (found == run->counters.end()) {
        return std::nullopt;
    }
    return found->second.value;
}

std::optional<double> seconds(const Figures& figures, const std::string& name) {
    const benchmark::BenchmarkReporter::Run* run = find(figures, name);
    if (run == nullptr || run->error_occurred) {
        return std::nullopt;
    }
    return run->GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run->time_unit);
}

// Why a figure has no value: that its benchmark failed, the label it gave, or that it
// did not run.
std::string missing(const Figures& figures, const std::string& name) {
    const benchmark::BenchmarkReporter::Run* run = find(figures, name);
    if (run == nullptr) {
        return "not run";
    }
    if (run->error_occurred) {
        return "failed";
    }
    return run->report_label.empty() ? "not run" : run->report_label;
}

std::string missing(const Figures& figures, const std::string& game, const std::string& base) {
    const std::string why = missing(figures, game);
    return why == "not run" ? missing(figures, base) : why;
}

Row unmeasured(const std::string& figure, const std::string& goal, const std::string& why) {
    return {figure, "n/a", "n/a", "n/a", goal, why};
}

Row startup_row(const Figures& figures) {
    const std::string figure = "start-up, input \"2\"";
    const std::optional<double> game = seconds(figures, "startup/game");
    const std::optional<double> base = seconds(figures, "startup/baseline");
    if (!game || !base) {
        return unmeasured(figure, "<= 1.10", missing(figures, "startup/game", "startup/baseline"));
    }
    const double ratio = *game / *base;
    return {
        figure,    fixed(*game * 1e3, 3) + " ms", fixed(*base * 1e3, 3) + " ms", fixed(ratio, 2),
        "<= 1.10", verdict(ratio <= 1.10)};
}

Row session_row(const Settings& settings, const Figures& figures) {
    const std::string figure =
        "session of " + std::to_string(settings.session_encounters) + " encounters, per line";
    const std::optional<double> game = counter(figures, "session/game", "us_per_line");
    const std::optional<double> base = counter(figures, "session/baseline", "us_per_line");
    if (!game || !base) {
        return unmeasured(figure, "<= 1.50", missing(figures, "session/game", "session/baseline"));
    }
    const double ratio = *game / *base;
    return {figure,    fixed(*game, 3) + " us", fixed(*base, 3) + " us", fixed(ratio, 2),
            "<= 1.50", verdict(ratio <= 1.50)};
}

Row write_calls_row(const Settings& settings, const Figures& figures) {
    const std::string figure = "write calls per output line";
    const std::optional<double> calls = counter(figures, "write_calls", "write_calls");
    const std::optional<double> lines = counter(figures, "write_calls", "lines");
    if (!calls || !lines) {
        return unmeasured(figure, "= 1.00", missing(figures, "write_calls"));
    }
    const auto whole_calls = static_cast<std::int64_t>(*calls);
    const auto whole_lines = static_cast<std::int64_t>(*lines);
    return {figure + " (" + std::to_string(settings.session_encounters) + ")",
            std::to_string(whole_calls) + " calls",
            std::to_string(whole_lines) + " lines",
            fixed(*calls / *lines, 2),
            "= 1.00",
            verdict(whole_calls == whole_lines)};
}

Row memory_row(const Settings& settings, const Figures& figures) {
    const std::string short_name = "peak_memory/" + std::to_string(settings.memory_short);
    const std::string long_name = "peak_memory/" + std::to_string(settings.memory_long);
    const std::string figure = "peak memory, " + std::to_string(settings.memory_long) + " vs " +
                               std::to_string(settings.memory_short) + " encounters";
    const std::optional<double> short_peak = counter(figures, short_name, "peak_memory");
    const std::optional<double> long_peak = counter(figures, long_name, "peak_memory");
    if (!short_peak) {
        return unmeasured(figure, "<= 1.05", missing(figures, short_name));
    }
    if (!long_peak) {
        return unmeasured(figure, "<= 1.05", missing(figures, long_name));
    }
    const double ratio = *long_peak / *short_peak;
    constexpr double mebibyte = 1024.0 * 1024.0;
    return {figure,
            fixed(*long_peak / mebibyte, 2) + " MiB",
            fixed(*short_peak / mebibyte, 2) + " MiB",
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

// The game's own start-up screen and session transcript, which the baselines must
// write again; the first runs of the game also warm the caches for the timed ones.
Workspace prepare(const Settings& settings, const fs::path& directory, const fs::path& saved) {
    Workspace workspace{directory, directory / "quit.txt", directory / "startup-screen.txt",
                        directory / "session-input.txt", saved};
    write_file(workspace.quit_input, "2\n");
    write_file(workspace.session_input, session_input(settings.session_encounters));
    if (!run_program({SPELLDUEL_GAME}, workspace.quit_input, workspace.startup_screen).ok) {
        fail("the game failed to start");
    }
    if (!run_program({SPELLDUEL_GAME}, workspace.session_input, workspace.transcript).ok) {
        fail("the game failed to play a session");
    }
    return workspace;
}

// Google Benchmark's options, with the interleaving of repetitions on unless asked
// otherwise, and the program's own option, `--quick`.
Settings settings_from(std::vector<char*>& arguments) {
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    Settings settings;
    for (int position = 1; position < count; ++position) {
        if (std::string_view(arguments[static_cast<std::size_t>(position)]) == "--quick") {
            // A check that the benchmarks still run, not a measurement.
            settings = {20, 1, 1'000, 100, 10'000, true};
        } else {
            fail("usage: spellduel_bench [--quick] [Google Benchmark options]");
        }
    }
    return settings;
}

} // namespace

int main(int argc, char** argv) {
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments{argv[0], interleave.data()};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    const Settings settings = settings_from(arguments);

    std::string pattern = (fs::temp_directory_path() / "spellduel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        fail("cannot make a working directory");
    }
    const fs::path saved = SPELLDUEL_BENCH_TRANSCRIPT;
    const Workspace workspace = prepare(settings, pattern, saved);
    Failures failures;
    register_benchmarks(settings, workspace, failures);

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    fs::remove_all(workspace.directory);

    std::cout << "\nspellduel against the least a program can do for the same work"
              << (settings.quick ? " (quick run, not a measurement)" : "") << "; medians of "
              << settings.startup_repetitions << " start-up and " << settings.session_repetitions
              << " session runs\n\n";
    std::vector<Row> rows{startup_row(collector.figures), session_row(settings, collector.figures),
                          write_calls_row(settings, collector.figures),
                          memory_row(settings, collector.figures)};
    if (settings.quick) {
        // So few runs show that the figures can be measured, not what they are.
        for (Row& row : rows) {
            if (row.verdict == verdict(true) || row.verdict == verdict(false)) {
                row.verdict = "not judged";
            }
        }
    }
    print_table(rows);
    std::cout << "\nsession transcript: " << saved.string() << '\n';
    for (const std::string& message : failures.messages) {
        std::cerr << "bench: " << message << '\n';
    }
    return failures.messages.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
