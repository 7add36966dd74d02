// The run's tally: what the player did and met from the start to the end, as the
// fallen hero's screen shows it and as the summary printed after the terminal is given
// back says it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interfaces.h"

// Where the hero fell, once it did.
struct Fall {
    std::int32_t encounter = 0; // which encounter, counted from 1
    std::string enemy;          // the enemy whose hit took it to 0
    std::string spell;          // and its spell
};

struct Tally {
    std::string hero;            // the hero's name
    std::int32_t encounters = 0; // encounters met
    std::vector<std::pair<std::string, std::int32_t>>
        cast;                        // spells cast, by spell, first cast first
    std::int32_t damage_dealt = 0;   // health and shield taken off enemies
    std::int32_t damage_taken = 0;   // health and shield the hero lost
    std::int32_t enemies_fallen = 0; //
    std::int32_t escapes_tried = 0;  //
    std::int32_t escapes_made = 0;   //
    bool fell = false;               // the hero has fallen in this run
    Fall fall;                       // where, if it has
};

// How the player ended the run.
enum class LeftBy : std::uint8_t {
    quit_key,     // q, then y
    menu_quit,    // the main menu's Quit, then y: the game's own way out
    end_of_input, // Ctrl-D
};

// Counts what `happening` adds to the run.
void tally_happening(Tally& tally, const Happening& happening);

// Counts one cast of `spell`.
void count_cast(Tally& tally, const std::string& spell);
// Every spell cast, added up.
std::int32_t casts_in_all(const Tally& tally);

// The fallen hero's screen: who fell, where and to what, the tally, and that the game
// goes on, a new encounter beginning at 0 health, started by `menu`'s number when the
// main menu has been asked. Each entry is a paragraph, "" a gap.
std::vector<std::string> fallen_lines(const Tally& tally, const std::optional<MainMenuAsked>& menu);
// The run's name, as the summary's heading gives it: "Zorv le dieu's run".
std::string run_title(const Tally& tally);
// The summary printed when the player leaves, `in_encounter` or between encounters: a
// title, the tally, and how it ended.
std::vector<std::string> summary_lines(const Tally& tally, bool in_encounter);
