/*
 * Turns runs into lines of tab-separated text and back, ranks them, and lays out the best as a
 * table. run_line writes the fields in the order in which run_in reads them, so the two must
 * change together. parse_runs cuts the text into lines and gives each to run_in, which refuses a
 * line whole at its first bad field; refused lines are counted, and reading goes on. better_run is
 * the one ordering behind both best_runs and place_among, so a run's place agrees with the table.
 * No file is opened here: callers pass text in and take text out.
 */
#include "runs.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

#include "text.h"

namespace {

constexpr char SEPARATOR = '\t';
constexpr char ESCAPE = '\\';
// The format, the date, the program, eight counts and the way the run ended: 1 + 1 + 1 + 8 + 1.
// The spells cast follow, two fields each.
constexpr std::size_t FIXED_FIELDS = 12;
constexpr std::size_t TABLE_ROWS = 10;
// 2025-06-01T18:04:59Z: a digit wherever this has a 0.
constexpr std::string_view WHEN_SHAPE = "0000-00-00T00:00:00Z";
constexpr std::size_t DATE_AND_MINUTES = 16; // "2025-06-01T18:04"
constexpr std::size_t MOST_DIGITS = 10;      // of a 32-bit count

// run_line writes these words and left_by_of accepts no others, so changing one would make lines
// already written with it be skipped.
constexpr std::array<std::pair<LeftBy, std::string_view>, 3> LEFT_BY_WORDS = {{
    {LeftBy::quit_key, "quit"},
    {LeftBy::menu_quit, "menu"},
    {LeftBy::end_of_input, "eof"},
}};

// A tab or a newline within a name would otherwise end its field or its line. The backslash is
// doubled as well, so that a name holding a backslash and a "t" does not come back as a tab.
std::string escaped(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (const char c : field) {
        if (c == ESCAPE) {
            text += "\\\\";
        } else if (c == SEPARATOR) {
            text += "\\t";
        } else if (c == '\n') {
            text += "\\n";
        } else {
            text += c;
        }
    }
    return text;
}

// The field's text, or nothing when it holds an escape this format does not have.
std::optional<std::string> unescaped(std::string_view field) {
    // Without a backslash there is nothing to undo, and the text is taken as it is.
    if (field.find(ESCAPE) == std::string_view::npos) {
        return std::string(field);
    }
    std::string text;
    text.reserve(field.size());
    for (std::size_t at = 0; at < field.size(); ++at) {
        if (field[at] != ESCAPE) {
            text += field[at];
            continue;
        }
        // Steps onto the character after the backslash. If the field ends there, the escape is cut
        // short and the field is refused.
        if (++at == field.size()) {
            return std::nullopt;
        }
        switch (field[at]) {
        case ESCAPE:
            text += ESCAPE;
            break;
        case 't':
            text += SEPARATOR;
            break;
        case 'n':
            text += '\n';
            break;
        default:
            return std::nullopt;
        }
    }
    return text;
}

// Takes plain digits only: an empty field, a sign or a space gives nothing. Leading zeros pass, so
// "007" is 7.
std::optional<std::int32_t> count_of(std::string_view field) {
    if (field.empty() || field.size() > MOST_DIGITS ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Ten digits make at most 9999999999, which 64 bits hold easily, so the sum cannot overflow
    // before it is compared. "2147483648" has an allowed length but is one too many, and is
    // refused below.
    const std::int64_t value =
        std::accumulate(field.begin(), field.end(), std::int64_t{0},
                        [](std::int64_t sum, char digit) { return sum * 10 + (digit - '0'); });
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Checks the shape alone, not whether such a month or hour exists. The lengths must be compared
// first, as std::equal reads as many characters of the shape as the field has.
bool is_when(std::string_view field) {
    return field.size() == WHEN_SHAPE.size() &&
           std::equal(field.begin(), field.end(), WHEN_SHAPE.begin(), [](char c, char shape) {
               return shape == '0' ? c >= '0' && c <= '9' : c == shape;
           });
}

std::string_view left_by_word(LeftBy ending) {
    for (const auto& [known, word] : LEFT_BY_WORDS) {
        if (known == ending) {
            return word;
        }
    }
    // Reached only for a value that the table lacks, which is then written as the first word,
    // "quit".
    return LEFT_BY_WORDS.front().second;
}

std::optional<LeftBy> left_by_of(std::string_view word) {
    for (const auto& [ending, known] : LEFT_BY_WORDS) {
        if (known == word) {
            return ending;
        }
    }
    return std::nullopt;
}

// The fields of `line` in `fields`, which keeps its room from one line to the next.
void split_fields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        const std::size_t end = line.find(SEPARATOR);
        // At the last field `end` is npos, and substr then takes all that is left.
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos) {
            return;
        }
        line.remove_prefix(end + 1);
    }
}

// The run a whole line (its newline taken off) holds, if it is one of this format.
std::optional<Run> run_in(std::string_view line, std::vector<std::string_view>& fields) {
    split_fields(line, fields);
    // The length is checked before any field is read by its index. What follows the fixed fields
    // must pair up: 16 fields hold two spells, 15 are refused. A first field that is no number
    // yields an empty optional, which never equals the format, so it is refused too.
    if (fields.size() < FIXED_FIELDS || (fields.size() - FIXED_FIELDS) % 2 != 0 ||
        count_of(fields[0]) != RUNS_FORMAT) {
        return std::nullopt;
    }
    Run run;
    const auto when = unescaped(fields[1]);
    const auto program = unescaped(fields[2]);
    if (!when || !is_when(*when) || !program || program->empty()) {
        return std::nullopt;
    }
    run.when = *when;
    run.program = *program;
    // Fields 3 to 10, in the order of run_line's list of counts. Field 11 is the word for the
    // ending.
    std::array<std::int32_t, 8> counts{};
    for (std::size_t at = 0; at < counts.size(); ++at) {
        const auto count = count_of(fields[3 + at]);
        if (!count) {
            return std::nullopt;
        }
        counts.at(at) = *count;
    }
    const auto ending = left_by_of(fields[11]);
    // The last count is a yes or no, so anything above 1 is refused.
    if (counts[7] > 1 || !ending) {
        return std::nullopt;
    }
    run.encounters = counts[0];
    run.damage_dealt = counts[1];
    run.damage_taken = counts[2];
    run.enemies_fallen = counts[3];
    run.escapes_tried = counts[4];
    run.escapes_made = counts[5];
    // One count holds both facts: 0 means the hero did not fall, and any other number is the
    // encounter it fell in.
    run.fell = counts[6] > 0;
    run.fell_in = counts[6];
    run.in_encounter = counts[7] == 1;
    run.left_by = *ending;
    run.cast.reserve((fields.size() - FIXED_FIELDS) / 2);
    // One bad name or count here refuses the whole run, even though its fixed fields were good.
    for (std::size_t at = FIXED_FIELDS; at < fields.size(); at += 2) {
        auto name = unescaped(fields[at]);
        const auto count = count_of(fields[at + 1]);
        if (!name || name->empty() || !count) {
            return std::nullopt;
        }
        run.cast.emplace_back(std::move(*name), *count);
    }
    return run;
}

// The table's columns: each a heading and a width; a row's cells are aligned right,
// but for the date's.
constexpr std::array<std::pair<std::string_view, std::size_t>, 8> COLUMNS = {{
    {"#", 2},
    {"Date (UTC)", DATE_AND_MINUTES},
    {"Fallen", 6},
    {"Dealt", 5},
    {"Taken", 5},
    {"Encounters", 10},
    {"Escapes", 7},
    {"Fell in", 7},
}};
constexpr std::size_t DATE_COLUMN = 1;
constexpr std::string_view GAP = "  ";

// The cells must come in the order of COLUMNS, as each takes its width from the column at the same
// index.
std::string table_row(const std::array<std::string, COLUMNS.size()>& cells) {
    std::string row;
    for (std::size_t at = 0; at < COLUMNS.size(); ++at) {
        if (at > 0) {
            row += GAP;
        }
        const auto width = static_cast<int>(COLUMNS.at(at).second);
        row += at == DATE_COLUMN ? padded(cells.at(at), width) : right_aligned(cells.at(at), width);
    }
    return row;
}

// Cuts the seconds and the Z and puts a space for the T: "2025-06-01T18:04:59Z" becomes
// "2025-06-01 18:04".
std::string date_of(const std::string& when) {
    std::string date = when.substr(0, DATE_AND_MINUTES);
    std::replace(date.begin(), date.end(), 'T', ' ');
    return date;
}

std::string runs_row(std::size_t place, const Run& run) {
    // Takes `place` as shown, counted from 1. Escapes read as "2 of 3", made out of tried, and a
    // dash stands for a run in which the hero did not fall.
    return table_row({std::to_string(place), date_of(run.when), std::to_string(run.enemies_fallen),
                      std::to_string(run.damage_dealt), std::to_string(run.damage_taken),
                      std::to_string(run.encounters),
                      std::to_string(run.escapes_made) + " of " + std::to_string(run.escapes_tried),
                      run.fell ? std::to_string(run.fell_in) : "-"});
}

std::string plural(std::size_t count, const std::string& one, const std::string& more) {
    return std::to_string(count) + " " + (count == 1 ? one : more);
}

} // namespace

// The inverse of run_in. Each field after the format brings its tab before it, so no tab trails at
// the end. Names are escaped, so the closing newline is the only one in the line, and parse_runs
// relies on it to know that the line is whole.
std::string run_line(const Run& run) {
    std::string line = std::to_string(run.format);
    const auto field = [&line](const std::string& text) { line.append(1, SEPARATOR) += text; };
    field(escaped(run.when));
    field(escaped(run.program));
    // A run without a fall is written as 0 whatever `fell_in` holds, since run_in tells a fall by
    // that count alone.
    for (const std::int32_t count :
         {run.encounters, run.damage_dealt, run.damage_taken, run.enemies_fallen, run.escapes_tried,
          run.escapes_made, run.fell ? run.fell_in : 0, run.in_encounter ? 1 : 0}) {
        field(std::to_string(count));
    }
    field(std::string(left_by_word(run.left_by)));
    for (const auto& [spell, count] : run.cast) {
        field(escaped(spell));
        field(std::to_string(count));
    }
    return line + '\n';
}

RunsRead parse_runs(std::string_view file_text) {
    RunsRead read;
    // One run a line at most, so the newlines give enough room to hold them without growing.
    read.runs.reserve(
        static_cast<std::size_t>(std::count(file_text.begin(), file_text.end(), '\n')));
    std::vector<std::string_view> fields;
    while (!file_text.empty()) {
        // A last piece without its newline is not even tried: cut in the middle of a count, 120
        // could pass for 12.
        const std::size_t end = file_text.find('\n');
        if (end == std::string_view::npos) {
            // Torn: the write that ended it never finished.
            ++read.skipped;
            break;
        }
        if (auto run = run_in(file_text.substr(0, end), fields)) {
            read.runs.push_back(std::move(*run));
        } else {
            ++read.skipped;
        }
        file_text.remove_prefix(end + 1);
    }
    return read;
}

// Compares fallen, then dealt, then taken. With 3 fallen and 40 dealt on both sides, 10 taken
// beats 15, since the tuples compared are (3, 40, 15) and (3, 40, 10). Runs equal in all three are
// not better than each other, which the sort below needs.
bool better_run(const Run& a, const Run& b) {
    // Less taken is better: b's damage taken stands on a's side.
    return std::tuple(a.enemies_fallen, a.damage_dealt, b.damage_taken) >
           std::tuple(b.enemies_fallen, b.damage_dealt, a.damage_taken);
}

std::vector<Run> best_runs(const std::vector<Run>& runs, std::size_t count) {
    // Indices are sorted instead of runs, so the caller's list stays as it is and only the runs
    // kept are copied.
    std::vector<std::size_t> order(runs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The end of the sorted part must lie within the list: asked for 10 out of 4 runs, this keeps
    // 4.
    const std::size_t kept = std::min(count, runs.size());
    const auto kept_end = order.begin() + static_cast<std::ptrdiff_t>(kept);
    std::partial_sort(order.begin(), kept_end, order.end(), [&runs](std::size_t a, std::size_t b) {
        // std::partial_sort does not keep equal items in order, so ties are settled by index: the
        // earlier run in the list comes first.
        return better_run(runs[a], runs[b]) || (!better_run(runs[b], runs[a]) && a < b);
    });
    std::vector<Run> best;
    best.reserve(kept);
    for (auto at = order.begin(); at != kept_end; ++at) {
        best.push_back(runs[*at]);
    }
    return best;
}

// Counts the runs that `run` does not beat, ties included, so it comes after its equals as a later
// run does in best_runs. Against runs with 5, 3 and 3 fallen, a run equal to the last two is
// placed 4th. `runs` must not hold `run` itself, or it would count as one more ahead.
std::size_t place_among(const Run& run, const std::vector<Run>& runs) {
    return 1 + static_cast<std::size_t>(
                   std::count_if(runs.begin(), runs.end(),
                                 [&run](const Run& other) { return !better_run(run, other); }));
}

std::string place_text(std::size_t place) {
    constexpr std::size_t TENS = 10;
    constexpr std::size_t HUNDREDS = 100;
    // By the last digit: 1st, 2nd, 3rd, then th; but 11th, 12th, 13th.
    constexpr std::array<std::string_view, 4> SUFFIXES = {"th", "st", "nd", "rd"};
    // The last two digits find the exceptions: 112 gives 12 and so "112th", while 22 ends in 2 and
    // gives "22nd". A last digit of 4 or more has no suffix of its own and takes "th", which also
    // keeps the index within the array.
    const std::size_t teens = place % HUNDREDS;
    const std::size_t last = place % TENS;
    const bool th = (teens >= 11 && teens <= 13) || last >= SUFFIXES.size();
    return std::to_string(place) + std::string(SUFFIXES.at(th ? 0 : last));
}

Run run_of(const Tally& tally, bool in_encounter, LeftBy left_by, std::string when,
           std::string program) {
    // `fell_in` is copied whether or not the hero fell, so readers must look at `fell` first, as
    // runs_row and run_line do. Designated initializers must follow the order in which Run
    // declares its members.
    return {.when = std::move(when),
            .program = std::move(program),
            .encounters = tally.encounters,
            .cast = tally.cast,
            .damage_dealt = tally.damage_dealt,
            .damage_taken = tally.damage_taken,
            .enemies_fallen = tally.enemies_fallen,
            .escapes_tried = tally.escapes_tried,
            .escapes_made = tally.escapes_made,
            .fell = tally.fell,
            .fell_in = tally.fall.encounter,
            .in_encounter = in_encounter,
            .left_by = left_by};
}

std::vector<std::string> runs_table(const RunsRead& read) {
    std::vector<std::string> lines = {
        "Best runs: more enemies fallen, then more damage dealt, then less damage taken"};
    if (read.runs.empty()) {
        lines.emplace_back("No run recorded yet.");
    } else {
        std::array<std::string, COLUMNS.size()> headings;
        std::transform(COLUMNS.begin(), COLUMNS.end(), headings.begin(),
                       [](const auto& column) { return std::string(column.first); });
        lines.push_back(table_row(headings));
        const std::vector<Run> best = best_runs(read.runs, TABLE_ROWS);
        for (std::size_t at = 0; at < best.size(); ++at) {
            lines.push_back(runs_row(at + 1, best[at]));
        }
        const std::string recorded = plural(read.runs.size(), "run", "runs") + " recorded.";
        // With 25 runs this reads "The best 10 of 25 runs recorded."; when the table shows them
        // all, just "4 runs recorded."
        lines.push_back(best.size() < read.runs.size()
                            ? "The best " + std::to_string(best.size()) + " of " + recorded
                            : recorded);
    }
    // Kept outside the branches above, so that a file with no readable run still tells of its
    // skipped lines along with "No run recorded yet."
    if (read.skipped > 0) {
        lines.push_back(plural(read.skipped, "line", "lines") +
                        " of the runs file skipped: torn, or not understood.");
    }
    return lines;
}
