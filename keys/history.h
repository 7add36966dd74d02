// The log's history: what happened, newest last, kept for as far back as the player
// may scroll, each line with what it means for the player so that the screen can
// colour it (or mark it, without colour). The oldest lines go once there are too many,
// and a marker takes their place, so memory stays flat over any run.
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
    std::size_t back = 0;      // how far the view is scrolled back, in lines; 0 at the newest
};

// Adds `line` as the newest. A view scrolled back stays on the lines it shows.
void add_line(History& history, LogLine line);
// Scrolls `rows` lines back (to older ones) or on (to newer ones), within what is kept
// and with `rows_shown` on screen.
void scroll_back(History& history, std::size_t rows, std::size_t rows_shown);
void scroll_on(History& history, std::size_t rows);
// Back to the newest line.
void scroll_to_newest(History& history);
// True when the view is not at the newest line.
bool is_scrolled(const History& history);

// The lines of a view of `rows` rows, oldest first: the newest lines, or those the view
// is scrolled back to. Scrolled to the oldest kept, with older ones dropped, its first
// row says so.
std::vector<LogLine> visible_lines(const History& history, std::size_t rows);

// The words of every line kept, oldest first.
std::vector<std::string> texts_of(const History& history);

// Without colour: the mark that begins a line of each meaning, two cells wide.
std::string meaning_mark(Meaning meaning);
