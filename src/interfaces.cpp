#include "interfaces.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <limits>
#include <streambuf>
#include <utility>

namespace {

constexpr int END = std::char_traits<char>::eof();
constexpr std::int64_t LARGEST = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t SMALLEST = std::numeric_limits<std::int32_t>::min();
// Past this magnitude a number only saturates; stopping there keeps the sum from overflowing.
constexpr std::int64_t SATURATED = LARGEST + 2;
// The stream's default precision, and room for its longest float, "-1.17549e-38".
constexpr int FLOAT_DIGITS = 6;
constexpr std::size_t FLOAT_ROOM = 16;
// From here up, that format writes a whole number with an exponent ("1e+06").
constexpr float WHOLE_LIMIT = 1e6f;
// Room for the longest 32-bit number, "-2147483648".
constexpr std::size_t NUMBER_ROOM = 11;

// The line start_line hands out. Its room only ever grows: a session's lines are all
// made in the room its longest line took.
std::string line_storage;

// The watcher set, and whether there is one: asked on every report, so a plain flag.
Watcher the_watcher;
bool watching = false;

bool is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// A stream buffer's get area, which streambuf shows only to its own kind. in_avail()
// will not do: once the area is empty it counts what showmanyc() promises (the file
// buffer asks the kernel), and taking that refills the buffer.
struct GetArea : std::streambuf {
    // The characters of `buffer`'s get area not yet taken.
    static std::ptrdiff_t waiting(const std::streambuf& buffer) {
        return (buffer.*&GetArea::egptr)() - (buffer.*&GetArea::gptr)();
    }
};

// The next character of input, or END. One waiting in the buffer is taken at once; every
// refill goes through istream::get, which turns what a buffer throws when it cannot read
// at all (input closed, or a directory) into the end of input, as C's stdio does.
int next_char(std::istream& in) {
    std::streambuf& buffer = *in.rdbuf();
    if (GetArea::waiting(buffer) > 0) {
        return buffer.sbumpc();
    }
    return in.get();
}

// Drops the rest of the line that `c` belongs to, its newline included, so that a
// mistyped line counts as one answer.
void discard_line(std::istream& in, int c) {
    while (c != '\n' && c != END) {
        c = next_char(in);
    }
    if (c == END) {
        in.setstate(std::ios::eofbit);
    }
}

// Consumes the run of digits that begins with `c` and returns its value, saturated
// beyond the 32-bit range. The character after the run stays for the next read; an end
// of input right after the digits is kept, since a terminal reports it only once.
std::int64_t read_digits(std::istream& in, int c) {
    std::int64_t magnitude = 0;
    while (is_digit(c)) {
        magnitude = std::min(magnitude * 10 + (c - '0'), SATURATED);
        c = next_char(in);
    }
    if (c == END) {
        in.setstate(std::ios::eofbit);
    } else {
        in.rdbuf()->sungetc();
    }
    return magnitude;
}

// Appends the digits of `value`, written in place: no string is made for the number
// alone, as std::to_string would.
void append_number(std::string& text, std::int32_t value) {
    std::array<char, NUMBER_ROOM> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), written.ptr);
}

// Appends `value` as the stream writes it by default: the general format at precision 6,
// here without building a stream for every number.
void append_float(std::string& text, float value) {
    // A whole number below a million, as every percentage shown is, takes neither point
    // nor exponent in that format: its integer digits are the same text, many times faster.
    if (value > 0.0f && value < WHOLE_LIMIT && value == std::trunc(value)) {
        append_number(text, static_cast<std::int32_t>(value));
        return;
    }
    std::array<char, FLOAT_ROOM> digits{};
#if defined(__cpp_lib_to_chars)
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                       std::chars_format::general, FLOAT_DIGITS);
    text.append(digits.data(), written.ptr);
#else
    // A standard library without floating-point to_chars (libc++ before 14, under
    // emscripten): printf's %g at the same precision is the very format the stream uses.
    const int length = std::snprintf(digits.data(), digits.size(), "%.*g", FLOAT_DIGITS,
                                     static_cast<double>(value));
    text.append(digits.data(), static_cast<std::size_t>(length));
#endif
}

} // namespace

// Every character is taken one at a time (next_char) and at most one is put back:
// reading never holds more than one character, however long the line. The end of input
// is kept in std::cin's eofbit, so that every later read yields 0 without asking again.
std::int32_t read_number() {
    std::istream& in = std::cin;
    // A player who can no longer see the game cannot answer it either: once output
    // has failed, input counts as ended and the game winds down instead of playing on.
    if (!in.good() || !std::cout.good()) {
        in.setstate(std::ios::eofbit);
        return 0;
    }
    int c = next_char(in);
    while (is_blank(c)) {
        c = next_char(in);
    }
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = next_char(in);
    }
    if (!is_digit(c)) {
        discard_line(in, c);
        return 0;
    }
    const std::int64_t magnitude = read_digits(in, c);
    return static_cast<std::int32_t>(
        std::clamp(negative ? -magnitude : magnitude, SMALLEST, LARGEST));
}

// Straight into std::cout's buffer, the line, its newline, then one flush: no copy of
// the line to add the newline, and the stream's state checked once, not by each of
// write, put and flush. The rules stay the stream's own: a stream that has failed writes
// nothing (a bad one marks the attempt failed), and a buffer that takes less than the
// line, or cannot flush it, makes the stream bad.
void write_line(std::string_view line) {
    std::ostream& out = std::cout;
    if (!out.good()) {
        if (out.bad()) {
            out.setstate(std::ios::failbit);
        }
        return;
    }
    std::streambuf& screen = *out.rdbuf();
    const auto size = static_cast<std::streamsize>(line.size());
    const bool taken = screen.sputn(line.data(), size) == size && screen.sputc('\n') != END;
    if (!taken || screen.pubsync() == -1) {
        out.setstate(std::ios::badbit);
    }
}

std::string& start_line(std::string_view beginning) {
    // Emptied, then appended to only for a beginning: most lines begin with a
    // formatter's label, and the call to append would cost more than the clearing.
    line_storage.clear();
    if (!beginning.empty()) {
        line_storage.append(beginning);
    }
    return line_storage;
}

std::string& format_float(std::string& line, float value) {
    append_float(line, value);
    return line;
}

std::string& format_number(std::string& line, std::string_view label, std::int32_t value) {
    line.append(label);
    append_number(line, value);
    return line;
}

std::string& format_stat(std::string& line, std::string_view label, std::int32_t current,
                         std::int32_t maximum) {
    // "current/maximum" written in place, then added in one piece: each number takes at
    // most NUMBER_ROOM characters, the slash one more.
    std::array<char, 2 * NUMBER_ROOM + 1> stat{};
    char* const slash = std::to_chars(stat.data(), stat.data() + NUMBER_ROOM, current).ptr;
    *slash = '/';
    char* const end = std::to_chars(slash + 1, stat.data() + stat.size(), maximum).ptr;
    line.append(label);
    line.append(stat.data(), end);
    return line;
}

std::string& format_percent(std::string& line, std::string_view label, float fraction) {
    // The product stays in single precision, so 0.6 shows as 60, not 60.0000038.
    line.append(label);
    append_float(line, fraction * 100.0f);
    line += '%';
    return line;
}

std::string format_float(float value) {
    std::string text;
    format_float(text, value);
    return text;
}

std::string format_number(std::string_view label, std::int32_t value) {
    std::string text;
    format_number(text, label, value);
    return text;
}

std::string format_stat(std::string_view label, std::int32_t current, std::int32_t maximum) {
    std::string text;
    format_stat(text, label, current, maximum);
    return text;
}

std::string format_percent(std::string_view label, float fraction) {
    std::string text;
    format_percent(text, label, fraction);
    return text;
}

void display_menu() {
    write_line("1. Search ennemies");
    write_line("2. Quit");
    write_line("");
}

void display_combat_menu(const Player& hero, const std::vector<Ennemy>& foes) {
    write_line("");
    print_player(hero);
    for (const Ennemy& enemy : foes) {
        print_ennemy(enemy);
    }
    write_line("1. Spell book");
    write_line("2. Cast spell");
    write_line("3. Escape");
    write_line("");
}

void display_ennemies(const std::vector<Ennemy>& foes) {
    for (std::size_t position = 0; position < foes.size(); ++position) {
        std::string& line = format_number(start_line(), "", static_cast<std::int32_t>(position));
        line += ", ";
        line += foes[position].name;
        write_line(line);
    }
    write_line("");
}

void display_ennemi_turn(const Ennemy& enemy) {
    write_line(start_line(enemy.name).append("'s turn"));
}

void set_watcher(Watcher watcher) {
    watching = static_cast<bool>(watcher.asked) || static_cast<bool>(watcher.happened) ||
               static_cast<bool>(watcher.ended);
    the_watcher = std::move(watcher);
}

bool is_watched() {
    return watching;
}

void tell_asked(const Question& question, const Player& hero, const std::vector<Ennemy>& foes) {
    if (the_watcher.asked) {
        the_watcher.asked(question, hero, foes);
    }
}

void tell(const Happening& happening) {
    if (the_watcher.happened) {
        the_watcher.happened(happening);
    }
}

void tell_ended(const EncounterEnds& end, const Player& hero, const std::vector<Ennemy>& foes) {
    if (the_watcher.ended) {
        the_watcher.ended(end, hero, foes);
    }
}
