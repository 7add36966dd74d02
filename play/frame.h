// The frame: what a front end draws, as one value built from the model and the player's
// side. It holds content (words, numbers and what they mean), not cells or colours: a
// terminal lays it into cells, a page into its own elements.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history.h"
#include "model.h"
#include "runs.h"
#include "side.h"
#include "text.h"

// How a health bar warns.
enum class Band : std::uint8_t {
    high,   // above two thirds
    middle, // down to a third
    low,    // below a third
};
// What a stat's bar shows.
enum class Tint : std::uint8_t { plain, health, shield, mana };

// One row of a combatant's panel: words, or a stat with its bar.
struct Row {
    std::string text;         // the words; for a stat, its label
    bool stat = false;        // a stat: its label, current/maximum, then a bar
    std::int32_t current = 0; // (a stat)
    std::int32_t maximum = 0; // (a stat)
    Tint tint = Tint::plain;  // (a stat)
    Band band = Band::high;   // (a stat of health)
    int indent = 0;           // cells before it
    bool bold = false;        //
};

// The rows of one combatant, or a line said in its stead.
struct Block {
    std::vector<Row> rows;
    bool chosen = false;     // the enemy highlighted as the target
    bool fallen = false;     // an enemy fallen in this encounter
    std::int32_t place = -1; // a standing enemy's place, as a pointer chooses it
};

struct Panel {
    std::string title;
    std::vector<Block> blocks;
};

// What a spell's row in the book is marked with.
enum class SpellMark : std::uint8_t {
    none,
    possible,      // the keys typed so far can still become it (▸)
    short_of_mana, // the hero cannot pay for it (✗)
};

struct BookRow {
    SpellMark mark = SpellMark::none;
    bool dim = false; // a cast is under way and this is not among its spells
    std::string name; //
    std::string keys; // its arrows, ↵ where Enter must end them
    std::string damage;
    std::string mana;
    std::string hits; // "all" or "one"
};

struct Book {
    std::string title;         // the panel's
    BookRow heads;             // the columns' names
    std::vector<BookRow> rows; // every spell, in book order
    int first = 0;             // the first one shown, as scrolled
    std::string legend;        // what the marks mean
};

struct Log {
    std::string title;        // says how far back it is scrolled, and how to scroll
    std::vector<LogRow> rows; // the rows in view, oldest first (every row when unpaged)
};

// A panel laid over the others: the help or the enemies' spells, the best runs, the
// fallen hero's screen, the small one of the best run, or the run's summary.
struct Over {
    std::string title;
    std::vector<std::string> paragraphs; // each wrapped to the panel; "" a gap
    int first = 0;                       // the first row shown, as scrolled
};

// A key the prompt offers, named as the prompt names it: a front end can show it as a
// button that hands the key as if it were typed.
struct Choice {
    Key key;           // what it hands the player's side
    std::string words; // as the prompt says them: "1 Search for enemies", "y", "? help"
};

struct Frame {
    bool too_small = false;                   // nothing but `too_small_lines` can be shown
    std::vector<std::string> too_small_lines; // the way out (the front end adds the size it needs)
    Panel hero;
    Panel enemies;
    int enemy_first = 0; // the first enemy block shown, as scrolled
    Book book;
    Log log;
    std::optional<Over> fallen; // in the stead of the book and the log
    std::optional<Over> help;   // the help, or the enemies' spells: over everything
    std::optional<Over> runs;   // the table of the best runs, over everything as the help
    // At the main menu of a game that keeps its runs, a small panel: the best run so far,
    // then this run's place among the runs once it has met an encounter.
    std::optional<Over> best_run;
    // The run's summary once the player has quit, in the stead of everything else, for
    // a front end that stays open after the run (summary_frame).
    std::optional<Over> summary;
    std::string notice; // what the last key was refused for, or how an encounter ended
    bool notice_is_refusal = false;
    std::string prompt;                 // what is asked, and which keys answer
    std::string prompt_tail = "? help"; // kept whole at the prompt's end
    std::vector<Choice> choices;        // the keys the prompt and its tail offer, in order
    // The keys a front end shows as buttons beside the arrows, as the prompts name them.
    std::string enter_name = name_of(Key{KeyKind::enter});
    std::string escape_name = name_of(Key{KeyKind::escape});
};

// The frame of `model` with the player's side at `side`, for a front end with `room`,
// the runs recorded before this one being `runs` (none: the game keeps no record).
Frame frame_of(const Model& model, const Side& side, const Room& room,
               const std::optional<RunsRead>& runs = std::nullopt);
// Whether the frame of `model` shows the best run, the runs being `runs`: at the main
// menu of a game that keeps them.
bool best_run_shown(const Model& model, const std::optional<RunsRead>& runs);

// The spell book's part of the frame.
Book book_of(const Model& model, const Side& side);
// The help's paragraphs at `model`, with `side` as it is; `runs_kept` when the game keeps
// a record of its runs, so that `r` shows them.
std::vector<std::string> help_lines(const Model& model, const Side& side, bool runs_kept);
// How many rows the help at `model` takes, in the width of `room` (its paragraphs as the
// front end shows them).
int help_rows_of(const Model& model, const Side& side, const Room& room, bool runs_kept);
// A row as text: a stat is "Health 50/50", without its bar.
std::string text_of(const Row& row);
// The panel as text: its title, then each row, one a line.
std::vector<std::string> text_of(const Panel& panel);
// How low a health is.
Band health_band(std::int32_t current, std::int32_t maximum);
// The band in words, for a front end that shows it beside its colour: "high", "middle",
// "low".
std::string band_text(Band band);
// The mark a spell's row begins with: "▸", "✗", or "" for none; the legend names them.
std::string mark_text(SpellMark mark);
// What the turn order says of an enemy that acts after `hero_turns` of the hero's turns
// (1: right after this one): "after you", "after your next turn", "in 3 turns", "never".
std::string when_acting(std::int32_t hero_turns);
