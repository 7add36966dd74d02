/*
 * Measures, pads, cuts and wraps UTF-8 text in screen cells, counting one cell for each code
 * point. Cutting and wrapping share one helper that turns a count of cells into a byte offset, so
 * a cut falls between code points, not inside one.
 */
#include "text.h"

#include <algorithm>
#include <cstddef>

namespace {

// UTF-8 continuation bytes have 10 as their top two bits; any other byte starts a code point.
bool begins_code_point(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0U) != 0x80U;
}

// Where the first `count` code points of `text` end, in bytes.
std::size_t end_of_cells(std::string_view text, int count) {
    std::size_t end = 0;
    for (int kept = 0; end < text.size(); ++end) {
        // Stops at the start of the code point after the last one kept, so its continuation bytes
        // stay: "é!" with count 1 gives 2.
        if (begins_code_point(text[end]) && kept++ == count) {
            break;
        }
    }
    return end;
}

std::string spaces(int count) {
    return std::string(static_cast<std::size_t>(std::max(0, count)), ' ');
}

} // namespace

int cells(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), begins_code_point));
}

std::string padded(std::string_view text, int width) {
    return std::string(text) + spaces(width - cells(text));
}

std::string right_aligned(std::string_view text, int width) {
    return spaces(width - cells(text)) + std::string(text);
}

std::string ellipsized(std::string_view text, int width) {
    if (cells(text) <= width) {
        return std::string(text);
    }
    if (width <= 0) {
        return "";
    }
    return std::string(text.substr(0, end_of_cells(text, width - 1))) + "…";
}

// The tail is never cut: width 10 with a tail of 3 leaves 6 cells for the text, but a tail wider
// than `width` overruns it.
std::string with_tail(std::string_view text, std::string_view tail, int width) {
    // A space at least between the two.
    const int room = std::max(0, width - cells(tail) - 1);
    return padded(ellipsized(text, room), width - cells(tail)) + std::string(tail);
}

std::vector<std::string> broken_at_spaces(std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string line;
    // At least one cell, or the loop that cuts long words would remove nothing and never end.
    const int room = std::max(1, width);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t space = text.find(' ', at);
        std::string word(text.substr(at, space == std::string_view::npos ? space : space - at));
        at = space == std::string_view::npos ? text.size() : space + 1;
        while (cells(word) > room) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            const std::size_t cut = end_of_cells(word, room);
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        // The 1 is the joining space; a long word's remainder can share its line with the next
        // word.
        if (!line.empty() && cells(line) + 1 + cells(word) > room) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}
