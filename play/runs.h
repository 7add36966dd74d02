// The runs a player has ended, one text line each, as the runs file keeps them; a run as
// the tally counted it; which run is best; and the table of the best ones. Text in, text
// out: where the file is and how it is written belongs to the front end that keeps it.
//
// A line (format 1) is twelve fields or more, separated by one tab, and ends in a
// newline:
//   1  the format: 1
//   2  when the run ended, in UTC: 2025-06-01T18:04:59Z
//   3  the program's version: 1.0.0
//   4  encounters met
//   5  damage dealt
//   6  damage taken
//   7  enemies fallen
//   8  escapes tried
//   9  escapes made
//   10 the encounter the hero fell in, counted from 1; 0 when it did not fall
//   11 1 when the run ended during an encounter, 0 between encounters
//   12 how the player ended it: quit (q, then y), menu (the main menu's Quit), eof (Ctrl-D)
//   13 on: the spells cast, two fields each, the spell's name then its count, in the
//      order each was first cast
// Inside a field a backslash is written \\, a tab \t and a newline \n; a backslash
// before anything else makes the line one that is not understood. Numbers are decimal
// digits alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tally.h"

// The line format this program writes, and the only one it reads.
inline constexpr std::int32_t RUNS_FORMAT = 1;

// One run, as a line holds it.
struct Run {
    std::int32_t format = RUNS_FORMAT; // the line format's version
    std::string when;                  // when it ended, UTC, as 2025-06-01T18:04:59Z
    std::string program;               // the version of the program that played it
    std::int32_t encounters = 0;       // encounters met
    std::vector<std::pair<std::string, std::int32_t>>
        cast;                          // spells cast, by spell, first cast first
    std::int32_t damage_dealt = 0;     // health and shield taken off enemies
    std::int32_t damage_taken = 0;     // health and shield the hero lost
    std::int32_t enemies_fallen = 0;   //
    std::int32_t escapes_tried = 0;    //
    std::int32_t escapes_made = 0;     //
    bool fell = false;                 // the hero fell in this run
    std::int32_t fell_in = 0;          // in which encounter, counted from 1, if it did
    bool in_encounter = false;         // the run ended during an encounter
    LeftBy left_by = LeftBy::quit_key; // how the player ended it
};

// What a runs file's text holds.
struct RunsRead {
    std::vector<Run> runs;   // every line understood, in the file's order
    std::size_t skipped = 0; // lines torn (no newline at the end) or not understood
};

// The run as one line of the file, its newline included.
std::string run_line(const Run& run);
// Every run of a runs file's text; a line torn or not understood is counted and passed
// over, and the lines after it still count.
RunsRead parse_runs(std::string_view file_text);

// True when `a` is a better run than `b`: more enemies fallen, then more damage dealt,
// then less damage taken. Neither is better than the other when all three are equal.
bool better_run(const Run& a, const Run& b);
// The best `count` runs (fewer when there are fewer), best first; of runs equally good,
// the earlier in `runs` first.
std::vector<Run> best_runs(const std::vector<Run>& runs, std::size_t count);

// The place `run` takes among `runs`, as best_runs orders them, after those as good: 1
// when none is better.
std::size_t place_among(const Run& run, const std::vector<Run>& runs);
// A place as words say it: "1st", "2nd", "3rd", "11th", "22nd".
std::string place_text(std::size_t place);

// The run as `tally` counted it, ended `in_encounter` or between encounters, left as
// `left_by` says, at `when`, by `program`.
Run run_of(const Tally& tally, bool in_encounter, LeftBy left_by, std::string when,
           std::string program);

// The table of the best ten runs of `read`: a title that names the order, a heading,
// one row per run with its date (UTC) and figures, and how many lines were skipped, if
// any. Each entry is one line, at most 80 columns.
std::vector<std::string> runs_table(const RunsRead& read);
