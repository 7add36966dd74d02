#include "layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

namespace {

// The hero's panel: its name on the border, then class, the three bars and the odds.
constexpr int HERO_ROWS = 7;
// The book around its spells: the borders, the column heads and the legend.
constexpr int BOOK_FRAME_ROWS = 4;
// The book holds at least as many rows as the built-in one needs.
constexpr int MIN_BOOK_ROWS = 10;
// Rows the log keeps however long the book is.
constexpr int MIN_LOG_ROWS = 12;
constexpr int PROMPT_ROWS = 2;
constexpr int BORDER_ROWS = 2;
constexpr int ENEMY_ROWS = 5;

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

Layout layout_of(int width, int height, int spells) {
    const int left = width / 2;
    const int right = width - left;
    const int body = height - PROMPT_ROWS;
    const int book = std::clamp(spells + BOOK_FRAME_ROWS, MIN_BOOK_ROWS,
                                std::max(MIN_BOOK_ROWS, body - MIN_LOG_ROWS));
    return {{0, 0, HERO_ROWS, left},
            {HERO_ROWS, 0, body - HERO_ROWS, left},
            {0, left, book, right},
            {book, left, body - book, right},
            body};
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

ListShape book_list(const Layout& layout, int spells) {
    return {spells, 1, 0, layout.book.height - BOOK_FRAME_ROWS};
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

int next_page(const ListShape& shape, int scroll) {
    const int kept = std::clamp(scroll, 0, last_scroll(shape));
    return kept >= last_scroll(shape) ? 0 : std::min(last_scroll(shape), kept + room_for(shape));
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
