#include "layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "text.h"

namespace {

// The hero's panel: its name on the border, then class, the three bars and the odds.
constexpr int HERO_ROWS = 7;
// The book around its spells: the borders, the column heads and the legend.
constexpr int BOOK_FRAME_ROWS = 4;
// The book holds at least as many rows as the built-in one needs.
constexpr int MIN_BOOK_ROWS = 10;
// The best run's panel: its borders and two lines.
constexpr int BEST_RUN_ROWS = 4;
// Rows the log keeps however long the book is.
constexpr int MIN_LOG_ROWS = 12;
constexpr int PROMPT_ROWS = 2;
constexpr int BORDER_ROWS = 2;
constexpr int ENEMY_ROWS = 5;
// A panel's border and the space inside it, on either side.
constexpr int PANEL_SIDE = 2;

// A list's markers, each one format string: a literal as short as " more" added on its
// own, GCC 12 writes as two immediates, " mor" and "e", which lintian reads as a
// misspelt word; a format string stays whole in the binary.
constexpr const char* ABOVE_MARKER = "▴ %d more";
constexpr const char* BELOW_MARKER = "▾ %d more";
// Room for either marker with the longest count.
constexpr std::size_t MARKER_ROOM = 32;

// `marker` with `count` in it.
std::string count_marker(const char* marker, int count) {
    std::array<char, MARKER_ROOM> text{};
    const int written = std::snprintf(text.data(), text.size(), marker, count);
    return {text.data(), static_cast<std::size_t>(std::max(0, written))};
}

// How many items fit in `rows`.
int fitting(const ListShape& shape, int rows) {
    return std::max(0, (rows + shape.gap) / (shape.item_rows + shape.gap));
}

// How many items the panel shows at a time: all of them, or as many as leave the
// marker its row (one at least, so that scrolling goes somewhere).
int room_for(const ListShape& shape) {
    if (fitting(shape, shape.rows) >= shape.items) {
        return shape.items;
    }
    return std::min(shape.items, std::max(1, fitting(shape, shape.rows - 1)));
}

int last_scroll(const ListShape& shape) {
    return std::max(0, shape.items - room_for(shape));
}

} // namespace

Layout layout_of(int width, int height, int book_rows) {
    const int left = width / 2;
    const int right = width - left;
    const int body = height - PROMPT_ROWS;
    const int book = std::clamp(book_rows + BOOK_FRAME_ROWS, MIN_BOOK_ROWS,
                                std::max(MIN_BOOK_ROWS, body - MIN_LOG_ROWS));
    return {{0, 0, HERO_ROWS, left},
            {HERO_ROWS, 0, body - HERO_ROWS, left},
            {0, left, book, right},
            {book, left, body - book, right},
            body,
            {}};
}

Area fallen_area(const Layout& layout) {
    return {0, layout.book.x, layout.notice_y, layout.book.width};
}

Area help_area(const Layout& layout) {
    return {0, 0, layout.notice_y, layout.book.x + layout.book.width};
}

bool hides(const Area& over, const Area& panel) {
    return over.x < panel.x + panel.width && panel.x < over.x + over.width &&
           over.y < panel.y + panel.height && panel.y < over.y + over.height;
}

int bar_cells(int current, int maximum, int room) {
    if (maximum <= 0 || current <= 0 || room <= 0) {
        return 0;
    }
    if (current >= maximum) {
        return room;
    }
    const auto nearest =
        static_cast<int>(std::lround(static_cast<double>(room) * current / maximum));
    return std::clamp(nearest, 1, std::max(1, room - 1));
}

ListShape book_list(const Layout& layout, int spells, int item_rows) {
    return {spells, std::max(1, item_rows), 0, layout.book.height - BOOK_FRAME_ROWS};
}

BookColumns book_columns(const std::vector<std::string>& names,
                         const std::vector<std::string>& keys, const std::vector<int>& numbers,
                         int width) {
    // A name is never squeezed below this, however narrow the book.
    constexpr int NARROWEST_NAME = 8;
    const auto widest = [](const std::vector<std::string>& texts) {
        int most = 0;
        for (const std::string& text : texts) {
            most = std::max(most, cells(text));
        }
        return most;
    };
    const auto number = [&](std::size_t column) {
        return column < numbers.size() ? numbers[column] : 0;
    };
    BookColumns columns;
    columns.keys = widest(keys) + 1;
    columns.damage = number(0);
    columns.mana = number(1) + 1;
    columns.hits = number(2) + 1;
    const int longest = widest(names) + 1;
    const auto rest = [&] {
        return columns.mark + columns.keys + columns.damage + columns.mana + columns.hits;
    };
    if (rest() + longest > width) {
        columns.hits = 0;
    }
    columns.name = std::max(NARROWEST_NAME, std::min(longest, width - rest()));
    for (const std::string& name : names) {
        columns.item_rows =
            std::max(columns.item_rows, static_cast<int>(wrapped(name, columns.name - 1).size()));
    }
    return columns;
}

ListShape enemy_list(const Layout& layout, int enemies) {
    return {enemies, ENEMY_ROWS, 1, layout.enemies.height - BORDER_ROWS};
}

ListRows list_rows(const ListShape& shape, int scroll) {
    const int room = room_for(shape);
    const int first = std::clamp(scroll, 0, last_scroll(shape));
    return {first, room, first, shape.items - first - room, room < shape.items};
}

int scroll_showing(const ListShape& shape, int scroll, int item) {
    const int room = std::max(1, room_for(shape));
    const int kept = std::clamp(scroll, 0, last_scroll(shape));
    if (item < kept) {
        return std::max(0, item);
    }
    if (item >= kept + room) {
        return std::min(last_scroll(shape), item - room + 1);
    }
    return kept;
}

std::string marker_text(const ListRows& rows, const std::string& key) {
    std::string text;
    if (rows.above > 0) {
        text += count_marker(ABOVE_MARKER, rows.above);
    }
    if (rows.below > 0) {
        text += (text.empty() ? "" : " · ") + count_marker(BELOW_MARKER, rows.below);
    }
    return text.empty() ? text : text + " · " + key + " scrolls";
}

BookColumns columns_of(const Book& book, int width, bool utf8) {
    const auto shown = [utf8](const std::string& text) { return shown_as(text, !utf8); };
    std::vector<std::string> names = {shown(book.heads.name)};
    std::vector<std::string> keys = {shown(book.heads.keys)};
    std::vector<int> numbers = {cells(book.heads.damage), cells(book.heads.mana),
                                cells(book.heads.hits)};
    for (const BookRow& row : book.rows) {
        names.push_back(shown(row.name));
        keys.push_back(shown(row.keys));
        numbers[0] = std::max(numbers[0], cells(row.damage));
        numbers[1] = std::max(numbers[1], cells(row.mana));
        numbers[2] = std::max(numbers[2], cells(row.hits));
    }
    return book_columns(names, keys, numbers, width);
}

int book_width(int columns) {
    return layout_of(columns, MIN_LINES, 0).book.width - 2 * PANEL_SIDE;
}

Layout layout_for(int columns, int lines, const Book& book, bool utf8, bool best_run) {
    const int item_rows = columns_of(book, book_width(columns), utf8).item_rows;
    Layout layout = layout_of(columns, lines, static_cast<int>(book.rows.size()) * item_rows);
    if (best_run) {
        // The best run's small panel goes under the enemies, its rows taken from theirs.
        const int rows = std::min(BEST_RUN_ROWS, layout.enemies.height);
        layout.enemies.height -= rows;
        layout.best_run = {layout.enemies.y + layout.enemies.height, layout.enemies.x, rows,
                           layout.enemies.width};
    }
    return layout;
}

Room room_for(int columns, int lines, const Book& book, int enemies, bool colour, bool utf8,
              bool best_run) {
    Room room;
    room.too_small = columns < MIN_COLUMNS || lines < MIN_LINES;
    room.marks = !colour;
    room.ascii = !utf8;
    if (room.too_small) {
        return room;
    }
    const int spells = static_cast<int>(book.rows.size());
    const int item_rows = columns_of(book, book_width(columns), utf8).item_rows;
    const Layout layout = layout_for(columns, lines, book, utf8, best_run);
    room.book_shown = list_rows(book_list(layout, spells, item_rows), 0).shown;
    room.enemies_shown = list_rows(enemy_list(layout, enemies), 0).shown;
    room.log_rows = layout.log.height - BORDER_ROWS;
    room.log_width = layout.log.width - 2 * PANEL_SIDE;
    room.help_rows = help_area(layout).height - BORDER_ROWS;
    room.help_width = help_area(layout).width - 2 * PANEL_SIDE;
    return room;
}
