// Where each panel of the screen goes, and which rows of a list a panel has room for.
// Pure arithmetic over counts and sizes, so that a table can check any screen size:
// every item of a list is shown, or a marker row says how many are not and which key
// scrolls to them.
#pragma once

#include <string>
#include <vector>

#include "frame.h"

// A panel's place on the screen, its borders included.
struct Area {
    int y = 0;      // its top row
    int x = 0;      // its left column
    int height = 0; // rows, both borders included
    int width = 0;  // columns, both borders included
};

// The screen's panels: left, the hero over the enemies; right, the spell book over the
// log; under them the notice line and the prompt line.
struct Layout {
    Area hero;        //
    Area enemies;     //
    Area book;        //
    Area log;         //
    int notice_y = 0; // the notice line; the prompt line is the one under it
    Area best_run;    // the best run's small panel, under the enemies (no rows: none)
};

// The smallest window the screen is drawn in.
constexpr int MIN_COLUMNS = 80;
constexpr int MIN_LINES = 24;

// The panels of a window `width` cells wide and `height` high (at least the smallest),
// for a book of `book_rows` rows of spells: the book grows to hold every spell while the
// log keeps its room.
Layout layout_of(int width, int height, int book_rows);

// How many of a bar's `room` cells `current` of `maximum` fills: none only at 0 and all
// only when full, so that a bar never looks emptier or fuller than it is.
int bar_cells(int current, int maximum, int room);

// The spell book's columns, in cells, each but the mark's and the damage's with the gap
// after it: sized to what they hold. When the names do not fit beside the rest, the
// Hits column gives way, and when they still do not, each name wraps over `item_rows`
// rows.
struct BookColumns {
    int mark = 2;      // ▸, ✗
    int name = 0;      //
    int keys = 0;      //
    int damage = 0;    // right-aligned after the keys' gap
    int mana = 0;      // right-aligned, a space before
    int hits = 0;      // right-aligned, a space before; 0 when it gave way
    int item_rows = 1; // rows each spell takes
};
// The columns for `names` (the heading's first) and `keys` (likewise), `numbers` the
// widest of the damage, mana and hits columns' entries and heads, in `width` cells.
BookColumns book_columns(const std::vector<std::string>& names,
                         const std::vector<std::string>& keys, const std::vector<int>& numbers,
                         int width);

// Where the fallen hero's screen goes: in the stead of the book and the log, so that the
// hero's and the enemies' panels go on showing how the encounter ended.
Area fallen_area(const Layout& layout);
// Where the help goes: over every panel.
Area help_area(const Layout& layout);
// Whether `over`, drawn on top, hides any of `panel`.
bool hides(const Area& over, const Area& panel);

// A list drawn in a panel: `items` of `item_rows` rows each, `gap` rows between two.
struct ListShape {
    int items = 0;     // how many there are
    int item_rows = 1; // the rows each takes
    int gap = 0;       // the rows left empty after each but the last
    int rows = 0;      // the rows the panel has for the list
};

// Which items a panel shows, and how many it leaves out on either side.
struct ListRows {
    int first = 0;       // the first item shown
    int shown = 0;       // how many are shown, from `first` on
    int above = 0;       // items before `first`, not shown
    int below = 0;       // items after the last shown, not shown
    bool marker = false; // some are not shown: the list's last row is the marker's
};

// The book's spells in `layout`, `item_rows` rows each, between the column heads and the
// legend.
ListShape book_list(const Layout& layout, int spells, int item_rows);
// The enemies in `layout`: a name, two bars and two lines of numbers each, a gap
// between two.
ListShape enemy_list(const Layout& layout, int enemies);

// The items of `shape` shown from item `scroll` on (kept within the list). When not
// every item fits, one row is kept for the marker.
ListRows list_rows(const ListShape& shape, int scroll);
// The scroll nearest `scroll` that shows `item`: the panel follows a highlight.
int scroll_showing(const ListShape& shape, int scroll, int item);
// The marker's text: "▾ 2 more · e scrolls", "▴ 1 more · ▾ 2 more · e scrolls", `key`
// being the scroll key.
std::string marker_text(const ListRows& rows, const std::string& key);

// The columns of `book`'s rows, its heads among them, in `width` cells, its text as
// shown (in ASCII stand-ins unless `utf8`).
BookColumns columns_of(const Book& book, int width, bool utf8);
// The width inside the book's panel of a window `columns` wide.
int book_width(int columns);
// The layout of a window of `columns` × `lines` for `book`, with the best run's panel
// when `best_run`.
Layout layout_for(int columns, int lines, const Book& book, bool utf8, bool best_run);
// The room such a window has for the frame, `enemies` met, the best run's panel shown
// when `best_run`: what the player's side pages and scrolls by.
Room room_for(int columns, int lines, const Book& book, int enemies, bool colour, bool utf8,
              bool best_run);
