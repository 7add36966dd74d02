// The full screen. Left, the hero and the enemies; right, the spell book and the log;
// at the bottom, a line for what a key was refused for or how an encounter ended, and
// the prompt. Once the hero has fallen, its screen takes the right-hand side, the panels
// on the left showing how the encounter ended. Everything on it comes from the model of the
// watcher's reports (the hero's book among them) and the front's state.
//
//   ┌ Zorv le dieu ─────────────────────┐┌ Spell book ─────────────────────────┐
//   │ Mage · Xp 0                        ││   Spell        Keys       Dmg Mana  │
//   │ Health 50/50 ████████████████████ ││ ▸ Fire Ball    ↑ → ↑       10    5 …│
//   │ ...                                ││ ...                                 │
//
// Under a locale that is not UTF-8 every text is drawn in ASCII stand-ins; without
// colour (NO_COLOR, or a terminal without it) the bars and the highlight still read,
// by their characters and reverse video.
#include "screen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <string_view>
#include <utility>

#include "decoder.h"
#include "i_terminal.h"
#include "interfaces.h"
#include "layout.h"
#include "panels.h"
#include "readings.h"
#include "tally.h"
#include "text.h"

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

// `text` as this terminal can show it.
std::string shown(std::string_view text) {
    return display.utf8 ? std::string(text) : in_ascii(text);
}

// `text` as shown, cut or padded with spaces to `width` cells.
std::string fitted(std::string_view text, int width) {
    std::string fit = shown(text);
    int count = 0;
    std::size_t at = 0;
    while (at < fit.size() && count < width) {
        at += code_point(fit, at).second;
        ++count;
    }
    fit.resize(at);
    fit.append(static_cast<std::size_t>(std::max(0, width - count)), ' ');
    return fit;
}

// `text` after a space, appended: GCC 12 at -O2 warns falsely of an overlap in " " + text.
std::string after_space(std::string_view text) {
    std::string spaced(1, ' ');
    spaced += text;
    return spaced;
}

void put(int y, int x, std::string_view text, int width, attr_t attributes = A_NORMAL) {
    attron(attributes);
    mvaddstr(y, x, fitted(text, width).c_str());
    attroff(attributes);
}

attr_t coloured(Pair pair, attr_t otherwise = A_NORMAL) {
    return display.colour ? COLOR_PAIR(pair) : otherwise;
}

// ---- Panels ----

// The room inside a panel's borders, a space kept on either side.
int inner_width(const Area& box) {
    return box.width - 4;
}

// `piece` `count` times over.
std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int time = 0; time < count; ++time) {
        text += piece;
    }
    return text;
}

// The box's border, drawn as characters rather than with curses' line-drawing set: a
// terminal that does not honour that set would show its letters ("lqqk") instead.
void frame(const Area& box, std::string_view title) {
    const std::string line = repeated("─", box.width - 2);
    put(box.y, box.x, "┌" + line + "┐", box.width);
    for (int y = box.y + 1; y < box.y + box.height - 1; ++y) {
        put(y, box.x, "│", 1);
        put(y, box.x + box.width - 1, "│", 1);
    }
    put(box.y + box.height - 1, box.x, "└" + line + "┘", box.width);
    const std::string label = after_space(title) + ' ';
    put(box.y, box.x + 2, label, std::min(cells(shown(label)), box.width - 4), A_BOLD);
}

// The colour pair of a health bar: green, then yellow below two thirds, red below a
// third.
Pair health_pair(std::int32_t current, std::int32_t maximum) {
    switch (health_band(current, maximum)) {
    case HealthBand::high:
        return HEALTH_HIGH_PAIR;
    case HealthBand::middle:
        return HEALTH_MIDDLE_PAIR;
    case HealthBand::low:
        break;
    }
    return HEALTH_LOW_PAIR;
}

// The colour pair of a stat's bar.
Pair pair_of(const Row& row) {
    switch (row.tint) {
    case Tint::health:
        return health_pair(row.current, row.maximum);
    case Tint::shield:
        return SHIELD_PAIR;
    default:
        return MANA_PAIR;
    }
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
    const int filled = row.maximum <= 0
                           ? 0
                           : std::clamp(static_cast<int>(std::lround(static_cast<double>(room) *
                                                                     row.current / row.maximum)),
                                        0, room);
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

void draw_hero(const Area& box, const Model& model) {
    const Panel panel = hero_panel(model);
    frame(box, panel.title);
    int y = box.y + 1;
    for (const Block& block : panel.blocks) {
        for (const Row& row : block.rows) {
            draw_row(y++, box.x + 2, inner_width(box), row, A_NORMAL);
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
    frame(box, panel.title);
    const int x = box.x + 2;
    const int width = inner_width(box);
    // Every block when they all fit; otherwise as many of the tallest as fit, from the
    // scroll on, the highlight always among them, and the marker on the last row.
    ListRows rows{0, static_cast<int>(panel.blocks.size()), 0, 0, false};
    if (rows_taken(panel.blocks) > box.height - 2) {
        const auto chosen = std::find_if(panel.blocks.begin(), panel.blocks.end(),
                                         [](const Block& block) { return block.chosen; });
        rows =
            list_rows(shape, chosen == panel.blocks.end()
                                 ? scroll
                                 : scroll_showing(shape, scroll,
                                                  static_cast<int>(chosen - panel.blocks.begin())));
    }
    int y = box.y + 1;
    for (int place = rows.first; place < rows.first + rows.shown; ++place) {
        const Block& block = panel.blocks[static_cast<std::size_t>(place)];
        // The chosen enemy's name takes the highlight's colour, the rest of it reverse
        // video, so that its bars keep their own colours.
        const attr_t highlight = block.chosen ? A_REVERSE | A_BOLD : A_NORMAL;
        for (const Row& row : block.rows) {
            draw_row(y++, x, width, row,
                     &row == &block.rows.front() && block.chosen
                         ? coloured(HIGHLIGHT_PAIR, A_REVERSE) | A_BOLD
                         : highlight);
        }
        ++y;
    }
    draw_marker(box.y + box.height - 2, x, width, rows, key_name(ENEMIES_KEY));
}

void draw_book(const Area& box, const Model& model, const Front& front, const ListShape& shape,
               int scroll) {
    const std::vector<Spell>& book = model.hero.spells;
    frame(box, "Spell book");
    const int x = box.x + 2;
    const int width = inner_width(box);
    constexpr int MARK = 2;
    constexpr int NAME = 13;
    constexpr int KEYS = 8;
    constexpr int DAMAGE = 3;
    constexpr int COST = 5;
    // The columns stay together on a wide screen, the room left after them.
    const int hits = std::min(width - MARK - NAME - KEYS - DAMAGE - COST, 5);
    const auto row = [&](int y, const std::string& mark, const std::string& name,
                         const std::string& keys, const std::string& damage,
                         const std::string& cost, const std::string& target, attr_t attributes) {
        int column = x;
        for (const auto& [text, room] : {std::pair{mark, MARK},
                                         {name, NAME},
                                         {keys, KEYS},
                                         {right_aligned(damage, DAMAGE), DAMAGE},
                                         {right_aligned(cost, COST), COST},
                                         {right_aligned(target, hits), hits}}) {
            put(y, column, text, room, attributes);
            column += room;
        }
    };
    row(box.y + 1, "", "Spell", "Keys", "Dmg", "Mana", "Hits", A_UNDERLINE);
    const ListRows rows = list_rows(shape, scroll);
    int y = box.y + 2;
    for (int place = rows.first; place < rows.first + rows.shown; ++place) {
        const Spell& spell = book[static_cast<std::size_t>(place)];
        const bool affordable = can_pay(model.hero, spell);
        const bool composing = front.mode == Mode::composing || front.mode == Mode::targeting;
        const bool possible = composing && is_still_possible(front, spell);
        attr_t attributes = A_NORMAL;
        if (!affordable) {
            attributes = coloured(BAD_PAIR, A_DIM);
        } else if (possible) {
            attributes = coloured(GOOD_PAIR, A_NORMAL) | A_BOLD;
        } else if (composing) {
            attributes = A_DIM;
        }
        row(y,
            !affordable ? "✗"
            : possible  ? "▸"
                        : "",
            spell.name, keys_text(book, spell), std::to_string(spell.damage),
            std::to_string(spell.mana_cost), spell.zone ? "all" : "one", attributes);
        ++y;
    }
    draw_marker(box.y + box.height - 3, x, width, rows, key_name(BOOK_KEY));
    put(box.y + box.height - 2, x, "↵ Enter ends it · ✗ short of mana", width, A_DIM);
}

// `line` cut at spaces into pieces of at most `width` cells; a word longer than that
// is cut where the width ends. Every piece after the first is indented by two.
std::vector<std::string> wrapped(const std::string& line, int width) {
    constexpr std::string_view HANG = "  ";
    std::vector<std::string> pieces;
    std::string rest = shown(line);
    if (width <= static_cast<int>(HANG.size())) {
        return {rest};
    }
    while (cells(rest) > width) {
        std::size_t cut = 0;
        std::size_t space = std::string::npos;
        for (int count = 0; cut < rest.size() && count < width; ++count) {
            cut += code_point(rest, cut).second;
            if (cut < rest.size() && rest[cut] == ' ') {
                space = cut;
            }
        }
        const std::size_t end = space != std::string::npos && space > HANG.size() ? space : cut;
        pieces.push_back(rest.substr(0, end));
        rest = std::string(HANG) + rest.substr(end + (end == space ? 1 : 0));
    }
    pieces.push_back(rest);
    return pieces;
}

// The colour of a log line of `meaning`, or without colour the attributes it is drawn
// with (its mark says the rest).
attr_t log_attributes(Meaning meaning) {
    switch (meaning) {
    case Meaning::hero_hurt:
        return coloured(BAD_PAIR, A_BOLD);
    case Meaning::enemy_hurt:
        return coloured(GOOD_PAIR);
    case Meaning::miss:
        return coloured(HEALTH_MIDDLE_PAIR, A_DIM);
    case Meaning::refusal:
        return coloured(REFUSAL_PAIR);
    case Meaning::round_start:
        return A_DIM;
    case Meaning::other:
        break;
    }
    return A_NORMAL;
}

void draw_log(const Area& box, const Model& model) {
    const History& log = model.log;
    frame(box, is_scrolled(log) ? "Log · " + std::to_string(log.back) + " back · PgDn"
                                : "Log · PgUp back");
    const int rows = box.height - 2;
    const int width = inner_width(box);
    // From the newest line shown back, as many as fill the box, each wrapped to its
    // width; without colour each begins with its meaning's mark.
    std::vector<std::pair<std::string, attr_t>> shown_rows;
    const std::vector<LogLine> kept = visible_lines(log, static_cast<std::size_t>(rows));
    for (auto line = kept.rbegin();
         line != kept.rend() && static_cast<int>(shown_rows.size()) < rows; ++line) {
        const std::string text =
            display.colour ? line->text : meaning_mark(line->meaning) + line->text;
        std::vector<std::pair<std::string, attr_t>> pieces;
        for (std::string& piece : wrapped(text, width)) {
            pieces.emplace_back(std::move(piece), log_attributes(line->meaning));
        }
        shown_rows.insert(shown_rows.begin(), pieces.begin(), pieces.end());
    }
    const std::size_t first =
        shown_rows.size() - std::min(shown_rows.size(), static_cast<std::size_t>(rows));
    int y = box.y + 1;
    for (std::size_t row = first; row < shown_rows.size(); ++row) {
        put(y++, box.x + 2, shown_rows[row].first, width, shown_rows[row].second);
    }
}

void draw_prompt(int y, const Model& model, const Front& front, const Layer& layer) {
    put(y, 0, after_space(notice_of(model, front)), COLS,
        front.notice.empty() ? A_BOLD : coloured(BAD_PAIR) | A_BOLD);
    // The prompt, ended in "…" where it would reach "? help", which stays whole.
    constexpr std::string_view HELP_KEY = "? help ";
    const std::string line =
        with_tail(shown(after_space(prompt_line(model, front, layer))), HELP_KEY, COLS);
    const int tail = cells(HELP_KEY);
    put(y + 1, 0, line, COLS - tail, A_REVERSE);
    put(y + 1, COLS - tail, HELP_KEY, tail, A_REVERSE);
}

// A panel over the screen, its lines wrapped to it.
void draw_over(const Area& box, std::string_view title,
               const std::vector<std::string>& paragraphs) {
    for (int y = box.y; y < box.y + box.height; ++y) {
        put(y, box.x, "", box.width);
    }
    frame(box, title);
    int y = box.y + 1;
    for (const std::string& paragraph : paragraphs) {
        for (const std::string& piece : wrapped(paragraph, inner_width(box))) {
            if (y < box.y + box.height - 1) {
                put(y++, box.x + 2, piece, inner_width(box));
            }
        }
    }
}

// Too small a window: what it takes, wrapped to the window, the way out first so that
// it stays in sight however small the window is.
void draw_too_small(const Front& front) {
    const std::string way_out = front.mode == Mode::confirming_quit
                                    ? prompt_of(Model{}, front)
                                    : "Make the window larger to play on; " + key_name(QUIT_KEY) +
                                          " quits (asking), Ctrl-D at once.";
    const std::string need = "spellduel-keys needs at least " + std::to_string(MIN_COLUMNS) + "×" +
                             std::to_string(MIN_LINES) + "; this one is " + std::to_string(COLS) +
                             "×" + std::to_string(LINES) + ".";
    const int width = std::max(COLS, 1);
    std::vector<std::string> told = broken_at_spaces(way_out, width);
    for (std::string& line : broken_at_spaces(need, width)) {
        told.push_back(std::move(line));
    }
    const int shown = std::min(static_cast<int>(told.size()), std::max(LINES, 1));
    const int top = std::max(0, (LINES - shown) / 2);
    for (int row = 0; row < shown; ++row) {
        put(top + row, 0, told[static_cast<std::size_t>(row)], width, row == 0 ? A_BOLD : A_NORMAL);
    }
}

// ---- Setting up ----

bool no_colour_wanted() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color != nullptr && *no_color != '\0';
}

void start_colours() {
    display.colour = has_colors() && !no_colour_wanted();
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

bool screen_fits() {
    return COLS >= MIN_COLUMNS && LINES >= MIN_LINES;
}

std::string as_shown(std::string_view text) {
    return shown(text);
}

ScreenSize screen_size() {
    return {COLS, LINES};
}

void draw_screen(const Model& model, const Front& front, const Layer& layer) {
    erase();
    if (!screen_fits()) {
        draw_too_small(front);
        refresh();
        return;
    }
    const auto spells = static_cast<int>(model.hero.spells.size());
    const Layout layout = layout_of(COLS, LINES, spells);
    draw_hero(layout.hero, model);
    const Panel enemies = enemies_panel(model, front);
    draw_enemies(layout.enemies, enemies,
                 enemy_list(layout, static_cast<int>(enemies.blocks.size())), layer.enemy_scroll);
    if (is_hero_fallen(model)) {
        draw_over(fallen_area(layout), "The run's end", fallen_lines(model.tally, model.main_menu));
    } else {
        draw_book(layout.book, model, front, book_list(layout, spells), layer.book_scroll);
        draw_log(layout.log, model);
    }
    if (layer.help) {
        draw_over(
            help_area(layout), "Help",
            help_lines(help_topic_of(model, front), numbered_question(model), model.hero.spells));
    }
    draw_prompt(layout.notice_y, model, front, layer);
    refresh();
}
