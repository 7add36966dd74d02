#include "text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <utility>

namespace {

// Latin-1's letters without their accents, from U+00C0 on, for terminals that show
// ASCII only.
constexpr std::string_view LATIN1_LETTERS =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";

struct StandIn {
    char32_t code;
    std::string_view ascii;
};
// Each of the screen's marks has a stand-in of its own, unlike any border's or arrow's
// and unlike the log's marks (! + ~ x), so that none reads as another.
constexpr std::array<StandIn, 21> STAND_INS = {{{U'↑', "^"},    {U'→', ">"}, {U'↓', "v"},
                                                {U'←', "<"},    {U'─', "-"}, {U'│', "|"},
                                                {U'┌', "+"},    {U'┐', "+"}, {U'└', "+"},
                                                {U'┘', "+"},    {U'█', "#"}, {U'░', "."},
                                                {U'↵', "E"},    // Enter ends a spell
                                                {U'▸', "*"},    // a spell still possible
                                                {U'▶', "@"},    // the chosen target
                                                {U'✗', "$"},    // short of mana
                                                {U'†', "%"},    // fallen
                                                {U'▴', "up"},   // more above
                                                {U'▾', "down"}, // more below
                                                {U'·', ":"},    // between items
                                                {U'…', "..."}}};

std::string_view stand_in(char32_t code) {
    constexpr char32_t FIRST_LATIN1_LETTER = 0xc0;
    if (code >= FIRST_LATIN1_LETTER && code < FIRST_LATIN1_LETTER + LATIN1_LETTERS.size()) {
        return LATIN1_LETTERS.substr(code - FIRST_LATIN1_LETTER, 1);
    }
    for (const StandIn& known : STAND_INS) {
        if (known.code == code) {
            return known.ascii;
        }
    }
    return "?";
}

bool begins_code_point(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0U) != 0x80U;
}

// Where the first `count` code points of `text` end, in bytes.
std::size_t end_of_cells(std::string_view text, int count) {
    std::size_t end = 0;
    for (int kept = 0; end < text.size(); ++end) {
        if (begins_code_point(text[end]) && kept++ == count) {
            break;
        }
    }
    return end;
}

std::string spaces(int count) {
    return std::string(static_cast<std::size_t>(std::max(0, count)), ' ');
}

// The code point at byte `at` of UTF-8 `text`, and how many bytes it takes.
std::pair<char32_t, std::size_t> code_point(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    if (at + length > text.size()) {
        return {U'?', text.size() - at};
    }
    char32_t code = length == 1 ? lead : lead & (0x7fU >> length);
    for (std::size_t next = 1; next < length; ++next) {
        code = (code << 6U) | (static_cast<unsigned char>(text[at + next]) & 0x3fU);
    }
    return {code, length};
}

} // namespace

std::string in_ascii(std::string_view text) {
    std::string ascii;
    for (std::size_t at = 0; at < text.size();) {
        const auto [code, length] = code_point(text, at);
        // An arrow between two numbers is a change ("60 → 50"); elsewhere it is a key.
        const bool between_numbers =
            code == U'→' && at >= 2 && at + length + 1 < text.size() &&
            std::isdigit(static_cast<unsigned char>(text[at - 2])) != 0 &&
            std::isdigit(static_cast<unsigned char>(text[at + length + 1])) != 0;
        ascii += code < 0x80 ? std::string(1, text[at])
                             : std::string(between_numbers ? "->" : stand_in(code));
        at += length;
    }
    return ascii;
}

std::string shown_as(std::string_view text, bool ascii) {
    return ascii ? in_ascii(text) : std::string(text);
}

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

std::string shown_within(std::string_view text, int width, bool ascii) {
    std::string whole = shown_as(text, ascii);
    if (cells(whole) <= width) {
        return whole;
    }
    // The cells the stand-in of "…" takes beyond the one of "…" itself.
    const int more = cells(shown_as("…", ascii)) - 1;
    return shown_as(ellipsized(whole, width - more), ascii);
}

std::string fitted(std::string_view text, int width) {
    const std::size_t end = end_of_cells(text, std::max(0, width));
    return padded(text.substr(0, end), width);
}

std::vector<std::string> wrapped(std::string_view text, int width, int hang) {
    const int room = std::max(1, width);
    // A line too narrow for the indent and a letter is not indented.
    const std::string indent = room > hang + 1 ? spaces(hang) : "";
    std::vector<std::string> lines;
    // The line under way, begun with the spaces the text begins with.
    const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
    std::string line(text.substr(0, lead));
    text.remove_prefix(lead);
    bool has_word = false; // it holds more than its indent
    const auto close_line = [&] {
        lines.push_back(line);
        line = indent;
        has_word = false;
    };
    for (std::size_t at = 0;;) {
        const std::size_t space = text.find(' ', at);
        std::string_view word =
            text.substr(at, space == std::string_view::npos ? space : space - at);
        if (has_word && cells(line) + 1 + cells(word) > room) {
            close_line();
        }
        if (has_word) {
            line += ' ';
        }
        while (cells(line) + cells(word) > room) {
            const std::size_t cut = end_of_cells(word, room - cells(line));
            line += word.substr(0, cut);
            word.remove_prefix(cut);
            close_line();
        }
        line += word;
        has_word = has_word || !word.empty();
        if (space == std::string_view::npos) {
            break;
        }
        at = space + 1;
    }
    lines.push_back(line);
    return lines;
}

std::vector<std::string> wrapped_paragraphs(const std::vector<std::string>& paragraphs, int width,
                                            int hang, bool ascii) {
    std::vector<std::string> rows;
    for (const std::string& words : paragraphs) {
        const std::string paragraph = shown_as(words, ascii);
        const std::size_t indent = paragraph.find_first_not_of(' ');
        const int own = indent == std::string::npos ? 0 : static_cast<int>(indent) + hang;
        for (std::string& row : wrapped(paragraph, width, own)) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}
