/*
 * Keeps a bounded log and works out which part of it is on screen. The view is stored as back, its
 * distance from the newest line, so adding a line, dropping one and scrolling all have to keep
 * that distance in step. visible_lines then derives the rows to show from it.
 */
#include "history.h"

#include <algorithm>
#include <utility>

namespace {

// Whether the rows hold the marker of the dropped lines: scrolled to the oldest kept.
bool shows_dropped_marker(const History& history, std::size_t rows) {
    return history.dropped > 0 && history.back + rows > history.lines.size();
}

// How far back the view may go with `rows` on screen: to the oldest line kept, with a
// row for the marker of those dropped.
std::size_t farthest_back(const History& history, std::size_t rows) {
    const std::size_t total = history.lines.size() + (history.dropped > 0 ? 1 : 0);
    // With 1000 lines kept, some dropped and 20 rows, the limit is 1001 - 20 = 981: the marker and
    // the 19 oldest lines.
    return total > rows ? total - rows : 0;
}

} // namespace

void add_line(History& history, LogLine line) {
    history.lines.push_back(std::move(line));
    // The new line moves the newest end by one, so back grows by one to keep the same lines in
    // view.
    if (history.back > 0) {
        ++history.back;
    }
    if (history.lines.size() > HISTORY_LINES) {
        history.lines.pop_front();
        ++history.dropped;
        history.back = std::min(history.back, history.lines.size());
    }
}

void scroll_back(History& history, std::size_t rows, std::size_t rows_shown) {
    history.back = std::min(history.back + rows, farthest_back(history, rows_shown));
}

void scroll_on(History& history, std::size_t rows) {
    // Taking off at most back itself keeps the unsigned value from wrapping: 3 back and 10 rows on
    // gives 0.
    history.back -= std::min(history.back, rows);
}

void scroll_to_newest(History& history) {
    history.back = 0;
}

bool is_scrolled(const History& history) {
    return history.back > 0;
}

std::vector<LogLine> visible_lines(const History& history, std::size_t rows) {
    const std::size_t back = std::min(history.back, history.lines.size());
    const std::size_t end = history.lines.size() - back;
    const bool marker = shows_dropped_marker(history, rows);
    const std::size_t room = marker ? rows - 1 : rows;
    // With 50 lines, 20 rows and 5 back, end is 45 and begin 25. A log shorter than the room
    // starts at 0 and gives fewer rows.
    const std::size_t begin = end > room ? end - room : 0;
    std::vector<LogLine> shown;
    if (marker && rows > 0) {
        shown.push_back(
            {"… " + std::to_string(history.dropped) + " older lines dropped", Meaning::other});
    }
    for (std::size_t at = begin; at < end; ++at) {
        shown.push_back(history.lines[at]);
    }
    return shown;
}

std::vector<std::string> texts_of(const History& history) {
    std::vector<std::string> texts;
    texts.reserve(history.lines.size());
    for (const LogLine& line : history.lines) {
        texts.push_back(line.text);
    }
    return texts;
}

std::string meaning_mark(Meaning meaning) {
    switch (meaning) {
    case Meaning::hero_hurt:
        return "! ";
    case Meaning::enemy_hurt:
        return "+ ";
    case Meaning::miss:
        return "~ ";
    case Meaning::refusal:
        return "x ";
    case Meaning::round_start:
    case Meaning::other:
        break;
    }
    return "  ";
}
