// The in-process figures of `make bench`: whole sessions through the game's own entry,
// the reader on a long line, and the long session's rolls, all with real chance. The
// process-level figures, start-up and the long session against their baselines, are
// hyperfine's (see the Makefile).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "enemy_turn_rolls.h"
#include "interfaces.h"
#include "main.h"
#include "runs.h"
#include "stream_guard.h"

namespace {

// Output that goes nowhere, counting its lines.
struct Discard : std::streambuf {
    std::int64_t lines = 0;

    int_type overflow(int_type c) override {
        lines += c == '\n' ? 1 : 0;
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        for (std::streamsize at = 0; at < count; ++at) {
            lines += text[at] == '\n' ? 1 : 0;
        }
        return count;
    }
};

// Each encounter is entered with 1 and left with 4 at the hero's first turn, which
// comes whether the hero is alive or not: the session lasts the same whatever chance
// does. 2 then ends the game.
std::string session_input(std::int64_t encounters) {
    std::string text;
    for (std::int64_t encounter = 0; encounter < encounters; ++encounter) {
        text += "1\n4\n";
    }
    return text + "2\n";
}

// A whole game from start-up to the main menu's "2", reported per output line.
void session(benchmark::State& state) {
    const std::string input = session_input(state.range(0));
    Discard output;
    for (auto _ : state) {
        std::stringbuf keys(input);
        const StreamGuard keyboard(std::cin, &keys);
        const StreamGuard screen(std::cout, &output);
        benchmark::DoNotOptimize(spellduel_main());
    }
    state.SetItemsProcessed(output.lines);
    state.counters["per_line"] =
        benchmark::Counter(static_cast<double>(output.lines),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(session)->Arg(1'000)->Unit(benchmark::kMillisecond);

// One read of a line of `state.range(0)` bytes: digits, which saturate, or text,
// which is dropped.
void read_long_line(benchmark::State& state, char filler) {
    const auto length = static_cast<std::size_t>(state.range(0));
    std::stringbuf line(std::string(length - 1, filler) + "\n");
    Discard output;
    const StreamGuard keyboard(std::cin, &line);
    const StreamGuard screen(std::cout, &output);
    for (auto _ : state) {
        line.pubseekpos(0, std::ios::in);
        benchmark::DoNotOptimize(read_number());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(read_long_line, digits, '7')->Arg(1 << 20);
BENCHMARK_CAPTURE(read_long_line, text, 'x')->Arg(1 << 20);

// The rolls of `state.range(0)` enemy turns, two each, from a fresh device and generator
// each, as the game makes them: the long session's rolls alone, and their cost each.
void enemy_turn_rolls(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int64_t turn = 0; turn < state.range(0); ++turn) {
            benchmark::DoNotOptimize(roll_enemy_turn());
        }
    }
    state.counters["per_roll"] = benchmark::Counter(static_cast<double>(2 * state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(enemy_turn_rolls)->Arg(10'000)->Unit(benchmark::kMillisecond);

// spellduel-keys at start-up, before its main menu: a runs file of `state.range(0)`
// runs read, each with a few spells, and the best ten of them picked.
void runs_at_start_up(benchmark::State& state) {
    Run run;
    run.when = "2025-06-01T18:04:59Z";
    run.program = "1.0.0";
    run.cast = {{"Fire Ball", 12}, {"Tailwind CSS", 3}, {"Rolling Rock", 5}, {"Lightning", 1}};
    std::string file_text;
    for (std::int64_t at = 0; at < state.range(0); ++at) {
        run.encounters = static_cast<std::int32_t>(at % 40);
        run.enemies_fallen = static_cast<std::int32_t>(at % 7);
        run.damage_dealt = static_cast<std::int32_t>(at % 1'000);
        run.damage_taken = static_cast<std::int32_t>(at % 333);
        file_text += run_line(run);
    }
    for (auto _ : state) {
        const RunsRead read = parse_runs(file_text);
        benchmark::DoNotOptimize(best_runs(read.runs, 10));
    }
}
BENCHMARK(runs_at_start_up)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
