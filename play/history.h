// The log's history: what happened, newest last, kept for as far back as the player
// may scroll, each line with what it means for the player so that a front end can
// colour it (or mark it, without colour). The oldest lines go once there are too many,
// and a marker takes their place, so memory stays flat over any run. A view of it
// scrolls by the rows its lines wrap to at the log's width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// What a line of the log means for the player.
enum class Meaning : std::uint8_t {
    other,       // turns, encounters, escapes
    hero_hurt,   // the hero lost health or shield
    enemy_hurt,  // an enemy lost health or shield
    miss,        // a cast that missed
    refusal,     // a cast the game refused
    round_start, // where a round begins
};

struct LogLine {
    std::string text;                 // the front end's words
    Meaning meaning = Meaning::other; //
};

// The lines kept: at least this many, the newest.
constexpr std::size_t HISTORY_LINES = 1000;

struct History {
    std::deque<LogLine> lines; // oldest first, at most HISTORY_LINES
    std::size_t dropped = 0;   // lines older than the first one, gone
};

// Adds `line` as the newest.
void add_line(History& history, LogLine line);
// The words of every line kept, oldest first.
std::vector<std::string> texts_of(const History& history);
// The line that stands for the dropped ones: "… 12 older lines dropped".
std::string dropped_text(std::size_t dropped);

// One row of the log as shown at a width: a piece of a line, or the dropped marker.
struct LogRow {
    std::string text;                 // the piece, its hang included
    Meaning meaning = Meaning::other; // its line's
    std::size_t line = 0;             // its line's number, counted from the first ever
    bool first = true;                // the line's first row
    bool marker = false;              // it stands for the dropped lines
};

// Where a view of the log stands: at the newest row, or scrolled back with a given row
// at its bottom. A row is named by its line's number, which new lines do not change.
struct LogView {
    bool newest = true;   // follows the newest row
    std::size_t line = 0; // (scrolled) the line of the bottom row
    std::size_t row = 0;  // (scrolled) which of that line's rows
};

// Every row of the history at `width` cells (0: a line a row, unwrapped), the marker of
// the dropped lines first; without colour (`marks`) each line begun with its meaning's
// mark, and for a front end that shows ASCII alone in its stand-ins.
std::vector<LogRow> log_rows(const History& history, int width, bool marks, bool ascii);
// The rows a view of `height` rows shows, oldest first.
std::vector<LogRow> rows_in_view(const std::vector<LogRow>& rows, const LogView& view,
                                 std::size_t height);
// The view a page back, or on, from `view`: `height` rows less one, so that one row of
// the last page stays in sight; on past the newest, the view follows it again.
LogView page_back(const std::vector<LogRow>& rows, const LogView& view, std::size_t height);
LogView page_on(const std::vector<LogRow>& rows, const LogView& view, std::size_t height);
// The view of the oldest rows: the marker first, when lines were dropped.
LogView oldest_view(const std::vector<LogRow>& rows, std::size_t height);
// The view of the newest rows, held there as if scrolled: the log brought back in sight
// where something else stood in its stead (the fallen hero's screen).
LogView newest_held(const std::vector<LogRow>& rows);
// How many rows newer than those a view of `height` rows shows there are.
std::size_t rows_back(const std::vector<LogRow>& rows, const LogView& view, std::size_t height);
// Whether `view` is scrolled back.
bool is_scrolled(const LogView& view);

// Without colour: the mark that begins a line of each meaning, two cells wide.
std::string meaning_mark(Meaning meaning);
