#include "history.h"

#include <algorithm>
#include <utility>

#include "text.h"

namespace {

// A wrapped line's rows after its first are indented by this much.
constexpr int HANG = 2;

// The place in `rows` of the view's bottom row.
std::size_t bottom_of(const std::vector<LogRow>& rows, const LogView& view) {
    if (rows.empty()) {
        return 0;
    }
    if (view.newest) {
        return rows.size() - 1;
    }
    // The first row of the line named, or of the oldest kept when that line is gone.
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [&](const LogRow& row) { return row.line >= view.line; });
    if (at == rows.end()) {
        return rows.size() - 1;
    }
    auto place = static_cast<std::size_t>(at - rows.begin());
    if (at->line != view.line) {
        return place;
    }
    for (std::size_t step = 0; step < view.row && place + 1 < rows.size() && !rows[place + 1].first;
         ++step) {
        ++place;
    }
    return place;
}

// The view held with rows[place] at its bottom, whatever comes after it.
LogView held_at(const std::vector<LogRow>& rows, std::size_t place) {
    std::size_t row = 0;
    for (std::size_t before = place; !rows[before].first; --before) {
        ++row;
    }
    return {false, rows[place].line, row};
}

// The view whose bottom row is rows[place]; at the newest row or past it, the view
// that follows the newest.
LogView view_at(const std::vector<LogRow>& rows, std::size_t place) {
    if (rows.empty() || place + 1 >= rows.size()) {
        return {};
    }
    return held_at(rows, place);
}

// `text` begun with the mark of `meaning` when `marks` are wanted. (Appended: GCC 12 at
// -O2 warns falsely of an overlap in mark + text.)
std::string marked(bool marks, Meaning meaning, const std::string& text) {
    std::string line = marks ? meaning_mark(meaning) : std::string();
    line += text;
    return line;
}

} // namespace

void add_line(History& history, LogLine line) {
    history.lines.push_back(std::move(line));
    if (history.lines.size() > HISTORY_LINES) {
        history.lines.pop_front();
        ++history.dropped;
    }
}

std::vector<std::string> texts_of(const History& history) {
    std::vector<std::string> texts;
    texts.reserve(history.lines.size());
    for (const LogLine& line : history.lines) {
        texts.push_back(line.text);
    }
    return texts;
}

std::string dropped_text(std::size_t dropped) {
    return "… " + std::to_string(dropped) + " older lines dropped";
}

std::vector<LogRow> log_rows(const History& history, int width, bool marks, bool ascii) {
    std::vector<LogRow> rows;
    const auto add = [&](const std::string& words, Meaning meaning, std::size_t line, bool marker) {
        const std::string text = shown_as(words, ascii);
        if (width <= 0) {
            rows.push_back({text, meaning, line, true, marker});
            return;
        }
        bool first = true;
        for (std::string& piece : wrapped(text, width, HANG)) {
            rows.push_back({std::move(piece), meaning, line, first, marker});
            first = false;
        }
    };
    if (history.dropped > 0) {
        // The marker is numbered as the newest dropped line: it stands in their place.
        add(marked(marks, Meaning::other, dropped_text(history.dropped)), Meaning::other,
            history.dropped - 1, true);
    }
    std::size_t number = history.dropped;
    for (const LogLine& line : history.lines) {
        add(marked(marks, line.meaning, line.text), line.meaning, number++, false);
    }
    return rows;
}

std::vector<LogRow> rows_in_view(const std::vector<LogRow>& rows, const LogView& view,
                                 std::size_t height) {
    if (rows.empty() || height == 0) {
        return {};
    }
    const std::size_t bottom = rows.size() - 1 - rows_back(rows, view, height);
    const std::size_t top = bottom + 1 > height ? bottom + 1 - height : 0;
    return {rows.begin() + static_cast<std::ptrdiff_t>(top),
            rows.begin() + static_cast<std::ptrdiff_t>(bottom + 1)};
}

LogView page_back(const std::vector<LogRow>& rows, const LogView& view, std::size_t height) {
    // Where every row fits, the bottom row is at least the newest: the view follows it.
    height = std::max<std::size_t>(1, height);
    const std::size_t step = std::max<std::size_t>(1, height - 1);
    const std::size_t bottom = bottom_of(rows, view);
    return view_at(rows, std::max(height - 1, bottom > step ? bottom - step : 0));
}

LogView page_on(const std::vector<LogRow>& rows, const LogView& view, std::size_t height) {
    height = std::max<std::size_t>(1, height);
    const std::size_t step = std::max<std::size_t>(1, height - 1);
    const std::size_t bottom =
        std::max(bottom_of(rows, view), std::min(rows.size(), height) - 1) + step;
    return view_at(rows, bottom);
}

LogView oldest_view(const std::vector<LogRow>& rows, std::size_t height) {
    return view_at(rows, std::max<std::size_t>(1, height) - 1);
}

LogView newest_held(const std::vector<LogRow>& rows) {
    return rows.empty() ? LogView{} : held_at(rows, rows.size() - 1);
}

std::size_t rows_back(const std::vector<LogRow>& rows, const LogView& view, std::size_t height) {
    if (rows.empty() || height == 0) {
        return 0;
    }
    return rows.size() - 1 - std::max(bottom_of(rows, view), std::min(rows.size(), height) - 1);
}

bool is_scrolled(const LogView& view) {
    return !view.newest;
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
