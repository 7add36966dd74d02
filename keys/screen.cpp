// The full screen. Left, the hero and the enemies; right, the spell book and the log;
// at the bottom, a line for what a key was refused for or how an encounter ended, and
// the prompt. Once the hero has fallen, its screen takes the right-hand side, the panels
// on the left showing how the encounter ended. Everything on it is the core's frame,
// laid into the layout's areas in cells and colours; only the size that a window too
// small lacks is this file's own to say.
//
//   ┌─ Zorv le dieu ───────────────────────┐┌─ Spell book ─────────────────────────┐
//   │ Mage · Xp 0 · Speed 0/10 · now       ││   Spell        Keys    Dmg Mana Hits │
//   │ Health 50/50   █████████████████████ ││   Fire Ball    ↑ → ↑    10    5  all │
//   │ ...                                  ││ ...                                  │
//
// Under a locale that is not UTF-8 every text is drawn in ASCII stand-ins; without
// colour (NO_COLOR, or a terminal without it) the bars and the highlight still read,
// by their characters and reverse video.
#include "screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <curses.h>
#include <iterator>
#include <string_view>
#include <utility>

#include "i_terminal.h"
#include "interfaces.h"

namespace {

constexpr int STAT_LABEL = 7; // "Health "
constexpr int STAT_VALUE = 8; // "100/100 "

enum Pair : short {
    HEALTH_HIGH_PAIR = 1,
    HEALTH_MIDDLE_PAIR,
    HEALTH_LOW_PAIR,
    SHIELD_PAIR,
    MANA_PAIR,
    HIGHLIGHT_PAIR,
    GOOD_PAIR,
    BAD_PAIR,
    REFUSAL_PAIR
};

// What the screen needs to know beyond curses' own state.
struct Display {
    bool utf8 = false;   // the locale draws UTF-8
    bool colour = false; // colours are wanted and the terminal has them
};
Display display;

// ---- Text ----

// `text` after a space, appended: GCC 12 at -O2 warns falsely of an overlap in " " + text.
std::string after_space(std::string_view text) {
    std::string spaced(1, ' ');
    spaced += text;
    return spaced;
}

void put(int y, int x, std::string_view text, int width, attr_t attributes = A_NORMAL) {
    attron(attributes);
    mvaddstr(y, x, fitted(as_shown(text), width).c_str());
    attroff(attributes);
}

// `text` as shown, cut to end in "…" where it is wider than `width`.
std::string shortened(std::string_view text, int width) {
    return shown_within(text, width, !display.utf8);
}

attr_t coloured(Pair pair, attr_t otherwise = A_NORMAL) {
    return display.colour ? COLOR_PAIR(pair) : otherwise;
}

// ---- Panels ----

// `piece` `count` times over.
std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int time = 0; time < count; ++time) {
        text += piece;
    }
    return text;
}

// The box's border, drawn as characters rather than with curses' line-drawing set: a
// terminal that does not honour that set would show its letters ("lqqk") instead. Returns
// the room inside the borders, a space kept on either side.
Area framed(const Area& box, std::string_view title) {
    const std::string line = repeated("─", box.width - 2);
    put(box.y, box.x, "┌" + line + "┐", box.width);
    for (int y = box.y + 1; y < box.y + box.height - 1; ++y) {
        put(y, box.x, "│", 1);
        put(y, box.x + box.width - 1, "│", 1);
    }
    put(box.y + box.height - 1, box.x, "└" + line + "┘", box.width);
    const std::string label = after_space(title) + ' ';
    put(box.y, box.x + 2, label, std::min(cells(as_shown(label)), box.width - 4), A_BOLD);
    return {box.y + 1, box.x + 2, box.height - 2, box.width - 4};
}

// The colour pair of a stat's bar; a health bar's is green, then yellow below two
// thirds, red below a third.
Pair pair_of(const Row& row) {
    if (row.tint != Tint::health) {
        return row.tint == Tint::shield ? SHIELD_PAIR : MANA_PAIR;
    }
    return row.band == Band::high     ? HEALTH_HIGH_PAIR
           : row.band == Band::middle ? HEALTH_MIDDLE_PAIR
                                      : HEALTH_LOW_PAIR;
}

// "Health 50/50 ████░░░░", the bar as long as the room left, in its pair's colour;
// `attributes` (the highlight) go to the label and the numbers only, so that the bar
// keeps its colour. Without colour a low health's bar begins with "!".
void stat_bar(int y, int x, int width, const Row& row, attr_t attributes) {
    put(y, x, row.text, STAT_LABEL, attributes);
    put(y, x + STAT_LABEL, format_stat("", row.current, row.maximum), STAT_VALUE, attributes);
    const Pair pair = pair_of(row);
    int room = width - STAT_LABEL - STAT_VALUE;
    int bar_x = x + STAT_LABEL + STAT_VALUE;
    if (pair == HEALTH_LOW_PAIR && !display.colour) {
        put(y, bar_x, "!", 1, A_BOLD);
        ++bar_x;
        --room;
    }
    const int filled = bar_cells(row.current, row.maximum, room);
    put(y, bar_x, repeated("█", filled), filled, coloured(pair, A_BOLD) | A_BOLD);
    put(y, bar_x + filled, repeated("░", room - filled), room - filled, A_DIM);
}

void draw_row(int y, int x, int width, const Row& row, attr_t attributes) {
    const int left = x + row.indent;
    const int room = width - row.indent;
    if (row.stat) {
        stat_bar(y, left, room, row, attributes);
    } else {
        put(y, left, row.text, room, attributes | (row.bold ? A_BOLD : A_NORMAL));
    }
}

void draw_hero(const Area& box, const Panel& panel) {
    const Area inside = framed(box, panel.title);
    int y = inside.y;
    for (const Block& block : panel.blocks) {
        for (const Row& row : block.rows) {
            draw_row(y++, inside.x, inside.width, row, A_NORMAL);
        }
    }
}

// A list's marker row, when some of it is off the panel.
void draw_marker(int y, int x, int width, const ListRows& rows, const std::string& key) {
    if (rows.marker) {
        put(y, x, marker_text(rows, key), width, A_BOLD);
    }
}

// The rows `blocks` take, a gap after each but the last.
int rows_taken(const std::vector<Block>& blocks) {
    int rows = 0;
    for (const Block& block : blocks) {
        rows += static_cast<int>(block.rows.size()) + 1;
    }
    return std::max(0, rows - 1);
}

void draw_enemies(const Area& box, const Panel& panel, const ListShape& shape, int scroll) {
    const Area inside = framed(box, panel.title);
    // Every block when they all fit; otherwise as many of the tallest as fit, from the
    // scroll on, the highlight always among them, and the marker on the last row.
    ListRows rows{0, static_cast<int>(panel.blocks.size()), 0, 0, false};
    if (rows_taken(panel.blocks) > inside.height) {
        const auto chosen = std::find_if(panel.blocks.begin(), panel.blocks.end(),
                                         [](const Block& block) { return block.chosen; });
        rows =
            list_rows(shape, chosen == panel.blocks.end()
                                 ? scroll
                                 : scroll_showing(shape, scroll,
                                                  static_cast<int>(chosen - panel.blocks.begin())));
    }
    int y = inside.y;
    for (int place = rows.first; place < rows.first + rows.shown; ++place) {
        const Block& block = panel.blocks[static_cast<std::size_t>(place)];
        // The chosen enemy's name takes the highlight's colour, the rest of it reverse
        // video, so that its bars keep their own colours.
        const attr_t highlight = block.chosen ? A_REVERSE | A_BOLD : A_NORMAL;
        for (const Row& row : block.rows) {
            draw_row(y++, inside.x, inside.width, row,
                     &row == &block.rows.front() && block.chosen
                         ? coloured(HIGHLIGHT_PAIR, A_REVERSE) | A_BOLD
                         : highlight);
        }
        ++y;
    }
    draw_marker(inside.y + inside.height - 1, inside.x, inside.width, rows, key_name(ENEMIES_KEY));
}

// One spell's row, or the heads: its name wrapped over the rows the columns give it.
void draw_book_row(int y, int x, const BookColumns& columns, const BookRow& row,
                   std::string_view mark, attr_t attributes) {
    const std::vector<std::string> name = wrapped(as_shown(row.name), columns.name - 1);
    int column = x;
    for (const auto& [text, room] : {std::pair{std::string(mark), columns.mark},
                                     {name.front(), columns.name},
                                     {row.keys, columns.keys},
                                     {right_aligned(row.damage, columns.damage), columns.damage},
                                     {right_aligned(row.mana, columns.mana), columns.mana},
                                     {right_aligned(row.hits, columns.hits), columns.hits}}) {
        if (room > 0) {
            put(y, column, text, room, attributes);
        }
        column += room;
    }
    for (std::size_t piece = 1; piece < name.size() && static_cast<int>(piece) < columns.item_rows;
         ++piece) {
        put(y + static_cast<int>(piece), x + columns.mark, name[piece], columns.name, attributes);
    }
}

attr_t book_attributes(const BookRow& row) {
    switch (row.mark) {
    case SpellMark::short_of_mana:
        return coloured(BAD_PAIR, A_DIM);
    case SpellMark::possible:
        return coloured(GOOD_PAIR, A_NORMAL) | A_BOLD;
    case SpellMark::none:
        break;
    }
    return row.dim ? A_DIM : A_NORMAL;
}

void draw_book(const Area& box, const Book& book, const BookColumns& columns,
               const ListShape& shape) {
    const Area inside = framed(box, book.title);
    draw_book_row(inside.y, inside.x, columns, book.heads, "", A_UNDERLINE);
    const ListRows rows = list_rows(shape, book.first);
    int y = inside.y + 1;
    for (int place = rows.first; place < rows.first + rows.shown; ++place) {
        const BookRow& row = book.rows[static_cast<std::size_t>(place)];
        draw_book_row(y, inside.x, columns, row, mark_text(row.mark), book_attributes(row));
        y += columns.item_rows;
    }
    draw_marker(inside.y + inside.height - 2, inside.x, inside.width, rows, key_name(BOOK_KEY));
    put(inside.y + inside.height - 1, inside.x, book.legend, inside.width, A_DIM);
}

// The colour of a log row of `meaning`, or without colour the attributes it is drawn
// with (its mark says the rest).
attr_t log_attributes(Meaning meaning) {
    switch (meaning) {
    case Meaning::hero_hurt:
        return coloured(BAD_PAIR, A_BOLD);
    case Meaning::enemy_hurt:
        return coloured(GOOD_PAIR);
    case Meaning::miss:
        return A_DIM;
    case Meaning::refusal:
        return coloured(REFUSAL_PAIR, A_BOLD);
    case Meaning::round_start:
        return A_BOLD;
    case Meaning::other:
        break;
    }
    return A_NORMAL;
}

void draw_log(const Area& box, const Log& log) {
    const Area inside = framed(box, log.title);
    int y = inside.y;
    for (const LogRow& row : log.rows) {
        if (y < inside.y + inside.height) {
            put(y++, inside.x, row.text, inside.width, log_attributes(row.meaning));
        }
    }
}

void draw_prompt(int y, const Frame& frame) {
    put(y, 0, shortened(after_space(frame.notice), COLS), COLS,
        frame.notice_is_refusal ? coloured(BAD_PAIR) | A_BOLD : A_BOLD);
    // The prompt, ended in "…" where it would reach its tail, which stays whole, a space
    // at least between the two.
    const std::string tail = frame.prompt_tail + ' ';
    const int room = cells(tail);
    put(y + 1, 0, shortened(after_space(frame.prompt), COLS - room - 1), COLS - room, A_REVERSE);
    put(y + 1, COLS - room, tail, room, A_REVERSE);
}

// `paragraphs` as shown, each wrapped to `width` and continued at its own indent.
std::vector<std::string> wrapped_rows(const std::vector<std::string>& paragraphs, int width) {
    return wrapped_paragraphs(paragraphs, width, 0, !display.utf8);
}

// A panel over the screen, from its first row as scrolled; a marker row says what is
// above and below when not all of it fits.
void draw_over(const Area& box, const Over& over) {
    for (int y = box.y; y < box.y + box.height; ++y) {
        put(y, box.x, "", box.width);
    }
    const Area inside = framed(box, over.title);
    const std::vector<std::string> rows = wrapped_rows(over.paragraphs, inside.width);
    const ListShape shape{static_cast<int>(rows.size()), 1, 0, inside.height};
    const ListRows shown_rows = list_rows(shape, over.first);
    int y = inside.y;
    for (int row = shown_rows.first; row < shown_rows.first + shown_rows.shown; ++row) {
        put(y++, inside.x, rows[static_cast<std::size_t>(row)], inside.width);
    }
    draw_marker(inside.y + inside.height - 1, inside.x, inside.width, shown_rows, "PgDn PgUp");
}

// The best run's small panel: each line cut to end in "…" where it would not fit.
void draw_best_run(const Area& box, const Over& best_run) {
    if (box.height <= 2) {
        return;
    }
    const Area inside = framed(box, best_run.title);
    int y = inside.y;
    for (const std::string& line : best_run.paragraphs) {
        if (y < inside.y + inside.height) {
            put(y++, inside.x, shortened(line, inside.width), inside.width);
        }
    }
}

// Too small a window: what it takes, wrapped to the window. In a window of a line or
// two the way out comes first, so that it stays in sight; otherwise the headline.
void draw_too_small(const Frame& frame) {
    const std::string need = "spellduel-keys needs at least " + std::to_string(MIN_COLUMNS) + "×" +
                             std::to_string(MIN_LINES) + "; this one is " + std::to_string(COLS) +
                             "×" + std::to_string(LINES) + ".";
    const int width = std::max(COLS, 1);
    constexpr int TINY = 2;
    std::vector<std::string> lines = frame.too_small_lines;
    lines.insert(LINES > TINY ? lines.begin() : lines.end(), need);
    const std::vector<std::string> told = wrapped_rows(lines, width);
    const int shown_rows = std::min(static_cast<int>(told.size()), std::max(LINES, 1));
    const int top = std::max(0, (LINES - shown_rows) / 2);
    for (int row = 0; row < shown_rows; ++row) {
        put(top + row, 0, told[static_cast<std::size_t>(row)], width, row == 0 ? A_BOLD : A_NORMAL);
    }
}

// ---- Setting up ----

void start_colours() {
    const char* no_color = std::getenv("NO_COLOR");
    display.colour = has_colors() && (no_color == nullptr || *no_color == '\0');
    if (!display.colour) {
        return;
    }
    start_color();
    use_default_colors();
    init_pair(HEALTH_HIGH_PAIR, COLOR_GREEN, -1);
    init_pair(HEALTH_MIDDLE_PAIR, COLOR_YELLOW, -1);
    init_pair(HEALTH_LOW_PAIR, COLOR_RED, -1);
    init_pair(SHIELD_PAIR, COLOR_CYAN, -1);
    init_pair(MANA_PAIR, COLOR_BLUE, -1);
    init_pair(HIGHLIGHT_PAIR, COLOR_BLACK, COLOR_YELLOW);
    init_pair(GOOD_PAIR, COLOR_GREEN, -1);
    init_pair(BAD_PAIR, COLOR_RED, -1);
    init_pair(REFUSAL_PAIR, COLOR_MAGENTA, -1);
}

} // namespace

void start_drawing() {
    display.utf8 = is_utf8_locale();
    start_colours();
}

std::string as_shown(std::string_view text) {
    return shown_as(text, !display.utf8);
}

Room room_of(const Model& model, bool best_run) {
    return room_for(COLS, LINES, book_of(model, Side{}), static_cast<int>(model.met.size()),
                    display.colour, display.utf8, best_run);
}

void draw_frame(const Frame& frame) {
    erase();
    if (frame.too_small) {
        draw_too_small(frame);
        refresh();
        return;
    }
    const int spells = static_cast<int>(frame.book.rows.size());
    const BookColumns columns = columns_of(frame.book, book_width(COLS), display.utf8);
    const Layout layout =
        layout_for(COLS, LINES, frame.book, display.utf8, frame.best_run.has_value());
    draw_hero(layout.hero, frame.hero);
    draw_enemies(layout.enemies, frame.enemies,
                 enemy_list(layout, static_cast<int>(frame.enemies.blocks.size())),
                 frame.enemy_first);
    if (frame.best_run) {
        draw_best_run(layout.best_run, *frame.best_run);
    }
    if (frame.fallen) {
        draw_over(fallen_area(layout), *frame.fallen);
    } else {
        draw_book(layout.book, frame.book, columns, book_list(layout, spells, columns.item_rows));
        draw_log(layout.log, frame.log);
    }
    if (frame.help) {
        draw_over(help_area(layout), *frame.help);
    }
    if (frame.runs) {
        draw_over(help_area(layout), *frame.runs);
    }
    draw_prompt(layout.notice_y, frame);
    refresh();
}
