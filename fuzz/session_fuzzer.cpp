// One fuzz input plays one whole game, from start-up to the end of the main menu, in
// this process. Layout of an input:
//
//   byte 0       when not 0, standard output fails once 8 * byte 0 lines have been written
//   byte 1       k, the number of chance bytes that follow
//   k bytes      the outcomes of the game's rolls and draws, used in turn, over and over
//   the rest     standard input, as typed
//
// A session fails the run when it writes anything to standard error, when it goes on
// past a bound on its length (see StepBound): every read either takes input or finds
// input ended, and once input has ended (or output has failed) every screen winds down
// within a few reads, so a session longer than the bound is a session that hangs; and
// when a line it writes breaks one of the rules that hold for every game with the
// built-in hero, enemies and spell book (see check_line).
//
// With SPELLDUEL_FUZZ_ECHO set in the environment, the session's screens also go to
// the harness's own standard output, to see what an input plays.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "fuzzed_chance.h"
#include "main.h"
#include "player.h"
#include "spells.h"
#include "stream_guard.h"

namespace {

// What one read can bring about, with the built-in hero, enemies and spell book: the
// spell book (six blocks, under 50 lines), the turns of both enemies until the hero is
// due again (each acts at most once in the hero's period, two lines each), the combat
// screen (under 40 lines) or the main menu. 128 lines leaves room; the draws are one
// escape roll and two draws per enemy turn, in the same span.
constexpr std::size_t LINES_PER_READ = 128;
constexpr std::size_t DRAWS_PER_READ = 16;
// Reads that take no input: the one that meets the end, then at most a combat-menu
// choice, four keys of a cast and a target, and the main menu.
constexpr std::size_t READS_WITHOUT_INPUT = 8;

constexpr std::size_t HEADER = 2;
constexpr std::size_t LINES_PER_OUTPUT_UNIT = 8;

[[noreturn]] void fail(std::string_view why, std::string_view line = {}) {
    std::fprintf(stderr, "session_fuzzer: %.*s\n", static_cast<int>(why.size()), why.data());
    if (!line.empty()) {
        std::fprintf(stderr, "  at the line: %.*s\n", static_cast<int>(line.size()), line.data());
    }
    __builtin_trap();
}

// The built-in hero, spell book included, as the game itself builds it: so the rules
// hold for whatever the book holds, and a new spell or cost is no false finding.
const Player& built_in_hero() {
    static const Player hero = [] {
        Player built;
        init_default_mage(built);
        return built;
    }();
    return hero;
}

// What the lines so far make the next ones owe.
struct SessionChecks {
    std::string acting;                            // the enemy whose turn the last line announced
    bool in_hero_block = false;                    // between the hero's name and the block's end
    std::int64_t hero_mana = built_in_hero().mana; // what its next status block must show
};

std::int64_t number_in(std::string_view text, std::string_view line) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        fail("a status line does not read current/maximum", line);
    }
    return value;
}

// For a status line "<label>current/maximum", checks that current is within 0..maximum
// and returns it; -1 for a line of any other kind.
std::int64_t checked_stat(std::string_view line, std::string_view label) {
    if (!line.starts_with(label)) {
        return -1;
    }
    const std::string_view stat = line.substr(label.size());
    const std::size_t slash = stat.find('/');
    const std::int64_t current = number_in(stat.substr(0, slash), line);
    const std::int64_t maximum =
        number_in(slash == std::string_view::npos ? "" : stat.substr(slash + 1), line);
    if (current < 0 || current > maximum) {
        fail("a status line is out of its range", line);
    }
    return current;
}

std::int64_t mana_cost_of(std::string_view spell, std::string_view line) {
    for (const Spell& known : built_in_hero().spells) {
        if (known.name == spell) {
            return known.mana_cost;
        }
    }
    fail("the hero cast a spell that is not in its book", line);
}

// Every status line shows health, shield and mana within 0..maximum; every "X's turn" is
// followed at once by X's cast or miss; and the hero's mana, as its status blocks show
// it, goes down by the cost of each spell it casts and by nothing else.
void check_line(SessionChecks& checks, std::string_view line) {
    if (!checks.acting.empty()) {
        if (!line.starts_with(checks.acting + " casts ") &&
            !line.starts_with(checks.acting + " fails ")) {
            fail("an enemy's turn is not followed by its cast", line);
        }
        checks.acting.clear();
    }
    constexpr std::string_view TURN = "'s turn";
    if (line.ends_with(TURN)) {
        checks.acting = line.substr(0, line.size() - TURN.size());
    }

    const std::string& hero = built_in_hero().name;
    if (line == hero) {
        checks.in_hero_block = true;
    } else if (line.empty()) {
        checks.in_hero_block = false;
    }
    checked_stat(line, "Health: ");
    checked_stat(line, "Shield: ");
    const std::int64_t mana = checked_stat(line, "Mana: ");
    if (checks.in_hero_block && mana >= 0 && mana != checks.hero_mana) {
        fail("the hero's mana changed by other than the cost of its casts", line);
    }

    constexpr std::string_view CASTS = " casts ";
    if (line.starts_with(hero) && line.substr(hero.size()).starts_with(CASTS)) {
        checks.hero_mana -= mana_cost_of(line.substr(hero.size() + CASTS.size()), line);
    }
}

struct StepBound {
    std::size_t lines = 0;
    std::size_t draws = 0;
};

// Each byte of input is at most one read.
StepBound bound_for(std::size_t input_size) {
    const std::size_t reads = input_size + READS_WITHOUT_INPUT;
    return StepBound{reads * LINES_PER_READ, reads * DRAWS_PER_READ};
}

// Standard input from the fuzz bytes, without a copy.
class BytesInput : public std::streambuf {
  public:
    BytesInput(const std::uint8_t* bytes, std::size_t size) {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes));
        setg(begin, begin, begin + size);
    }
};

// Standard output that keeps only the line being written, checks each whole line,
// counts lines, fails on request, and stops the run as soon as the session outgrows its
// bound.
class CountingOutput : public std::streambuf {
  public:
    CountingOutput(StepBound bound, std::size_t fail_after, std::FILE* echo)
        : bound_(bound), fail_after_(fail_after), echo_(echo) {}

  protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        for (std::streamsize position = 0; position < count; ++position) {
            if (overflow(traits_type::to_int_type(text[position])) == traits_type::eof()) {
                return position;
            }
        }
        return count;
    }

    int_type overflow(int_type c) override {
        if (fail_after_ != 0 && lines_ >= fail_after_) {
            return traits_type::eof();
        }
        if (c == '\n') {
            if (++lines_ > bound_.lines) {
                fail("the session wrote more lines than its input allows: it does not end");
            }
            check_line(checks_, line_);
            line_.clear();
        } else {
            line_ += traits_type::to_char_type(c);
        }
        if (fuzzed_chance::draws() > bound_.draws) {
            fail("the session drew chance more often than its input allows: it does not end");
        }
        if (echo_ != nullptr) {
            std::fputc(c, echo_);
        }
        return traits_type::not_eof(c);
    }

  private:
    StepBound bound_;
    std::size_t fail_after_;
    std::FILE* echo_;
    std::size_t lines_ = 0;
    std::string line_;
    SessionChecks checks_;
};

// The game never writes to standard error.
class ForbiddenOutput : public std::streambuf {
  protected:
    int_type overflow(int_type) override {
        fail("the session wrote to standard error");
    }
    std::streamsize xsputn(const char*, std::streamsize) override {
        fail("the session wrote to standard error");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < HEADER) {
        return -1; // not a session; keep it out of the corpus
    }
    const std::size_t fail_after = data[0] * LINES_PER_OUTPUT_UNIT;
    const std::size_t chance_size = std::min<std::size_t>(data[1], size - HEADER);
    const std::uint8_t* chance = data + HEADER;
    const std::uint8_t* typed = chance + chance_size;
    const std::size_t typed_size = size - HEADER - chance_size;

    fuzzed_chance::use(chance, chance_size);
    BytesInput input(typed, typed_size);
    CountingOutput output(bound_for(typed_size), fail_after,
                          std::getenv("SPELLDUEL_FUZZ_ECHO") != nullptr ? stdout : nullptr);
    ForbiddenOutput errors;
    {
        // Each stream starts the game clean and is left clean for the next input.
        const StreamGuard keyboard(std::cin, &input);
        const StreamGuard screen(std::cout, &output);
        const StreamGuard error_screen(std::cerr, &errors);
        if (spellduel_main() != 0) {
            fail("the game did not exit with status 0");
        }
    }
    if (fuzzed_chance::draws() > bound_for(typed_size).draws) {
        fail("the session drew chance more often than its input allows: it does not end");
    }
    return 0;
}
