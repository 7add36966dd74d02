// The player's side: what the player is doing, in one record, and the one function that
// takes a key. A cast is composed here whole, its target chosen too, before the game
// gets any of it: a key that no spell continues, a combination left unfinished, a spell
// beyond the hero's mana or a cancelled cast hand the game nothing, so no turn passes
// for them. The rules are the game's own (cast_step, ends_as_spell, can_pay, the hero's
// book), and so are the numbers handed: each comes from the question it answers, as the
// game asks it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history.h"
#include "keys.h"
#include "model.h"
#include "spells.h"
#include "tally.h"

// What the player is doing at the game's question.
enum class Doing : std::uint8_t {
    answering, // a menu of the game, answered by one key
    composing, // the arrows of a cast
    targeting, // the enemy a single-target spell goes to
};

// A menu's number, and the question it answers.
struct Handed {
    Asking question = Asking::none;
    std::int32_t number = 0;
};

// What the player's keys have given the game: taken at its questions as it asks them.
struct Due {
    std::optional<Handed> menu;         // the number for the menu asked now
    bool cast = false;                  // a cast composed whole, answering:
    bool cast_chosen = false;           // the combat menu's cast, once handed
    std::vector<std::int32_t> keys;     // each arrow of the cast, UP_ARROW ..., numbered as asked
    std::size_t keys_handed = 0;        // how many of them the game has taken
    bool end_key = false;               // the end key after them: they begin a longer spell
    std::optional<std::int32_t> target; // the enemy, as its place among those standing
};

// What the front end has room for, as it reports it with every key.
struct Room {
    bool too_small = false; // nothing can be shown: only quitting counts
    int book_shown = 0;     // spells the book shows at once (0: all)
    int enemies_shown = 0;  // enemies their panel shows at once (0: all)
    int log_rows = 0;       // rows the log shows at once (0: every row, the front end scrolls)
    int log_width = 0;      // the log's width in cells (0: a line a row)
    int help_rows = 0;      // rows the help shows at once (0: all, the front end scrolls it)
    int help_width = 0;     // the help's width in cells, its paragraphs wrapped to it
    bool marks = false;     // without colour: each log line begins with its meaning's mark
    bool ascii = false;     // the front end shows ASCII alone: the log is wrapped as it shows
};

struct Side {
    Doing doing = Doing::answering;
    std::vector<std::int32_t> keys; // the cast's keys so far, as the game numbers them
    Spell spell;                    // the spell they name, once they do (targeting)
    bool ended_by_enter = false;    // its keys also begin a longer spell's
    std::int32_t target = 0;        // the enemy highlighted, as its place among those standing
    // A key that cannot be taken back, waiting for yes: q, the main menu's quit, l.
    std::optional<Key> confirming;
    bool help = false;         // the help is over the screen (over a question too)
    int help_scroll = 0;       // the help's first row shown
    bool enemy_spells = false; // the enemies' spells are over the screen
    bool runs = false;         // the table of the best runs is over the screen (main menu)
    bool too_small = false;    // the room is too small to show anything
    LogView log;               // where the log is scrolled to
    int book_scroll = 0;       // the first spell the book shows
    int enemy_scroll = 0;      // the first enemy their panel shows
    std::string notice;        // what the last key was refused for, if it was
    // How the player chose to quit, once they have: q then y, or Ctrl-D. The main menu's
    // Quit is handed to the game as its number instead, and the game ends by itself.
    std::optional<LeftBy> quitting;
    Due due; // what the game is to get
};

// Takes `key` with the game at `model` and the front end's room as `room`; `runs_kept`
// when the game keeps a record of its runs (the help then names `r`).
void take_key(Side& side, const Model& model, const Key& key, const Room& room,
              bool runs_kept = false);
// The number due at the question `model` asks, taken from `side.due`; none when the
// player's keys have given none. The game going another way than a cast expected voids
// the rest of the cast. At a combat menu with no enemy standing there is nothing to
// fight, so the encounter is left without a key.
std::optional<std::int32_t> answer_due(Side& side, const Model& model);
// The side as an encounter's end leaves it: whatever was under way was meant for the
// encounter, and never acts after it.
void end_encounter(Side& side);

// Whether the keys composed so far can still become `spell`.
bool is_still_possible(const Side& side, const Spell& spell);
// Whether `confirming` is a quit waiting for yes (q, or the main menu's quit).
bool confirms_quit(const std::optional<Key>& confirming);
// Whether the fallen hero's screen stands in the log's stead: until the log is scrolled.
bool fallen_screen_shown(const Model& model, const Side& side);
