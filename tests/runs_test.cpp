// The runs file of spellduel-keys: its line format written and read back, torn and
// strange lines among good ones, the best-run order and the table; then the file on
// disk: where it is, its folder, a line appended, the reasons when it cannot be.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "options.h"
#include "runs.h"
#include "runs_file.h"

namespace {

// std::tie makes a tuple of references, so comparing two of them compares the members in turn
// without copying the vector or the strings. The references hold as long as the run does. A member
// left out of this list would differ between two runs without failing a test.
auto fields(const Run& run) {
    return std::tie(run.format, run.when, run.program, run.encounters, run.cast, run.damage_dealt,
                    run.damage_taken, run.enemies_fallen, run.escapes_tried, run.escapes_made,
                    run.fell, run.fell_in, run.in_encounter, run.left_by);
}

} // namespace

// Outside the unnamed namespace on purpose: std::vector's comparison and GoogleTest find this
// operator by argument-dependent lookup in the global namespace, where Run lives, and that lookup
// does not look into an unnamed namespace.
bool operator==(const Run& a, const Run& b) {
    return fields(a) == fields(b);
}

// A run in a failure's message: as its line.
void PrintTo(const Run& run, std::ostream* out) {
    *out << run_line(run);
}

namespace {

// A run met on its way out, with every field set apart from the others.
Run fallen_run() {
    Run run;
    run.when = "2025-06-01T18:04:59Z";
    run.program = "1.0.0";
    run.encounters = 3;
    run.cast = {{"Fire Ball", 4}, {"Tailwind CSS", 1}};
    run.damage_dealt = 120;
    run.damage_taken = 80;
    run.enemies_fallen = 2;
    run.escapes_tried = 5;
    run.escapes_made = 1;
    run.fell = true;
    // The line has a column for fell_in but none for fell; a run without a fall has 0 there.
    // Comparing both members after a round trip checks that the reader gets fell back from that
    // column.
    run.fell_in = 3;
    run.in_encounter = false;
    run.left_by = LeftBy::quit_key;
    return run;
}

// The plain good run. What is not set here keeps the default of Run, which is written as zeros and
// no spells, so QUIT ends right after how the player left.
Run quit_run() {
    Run run;
    run.when = "2025-06-02T09:00:00Z";
    run.program = "1.0.0";
    run.encounters = 1;
    run.in_encounter = true;
    run.left_by = LeftBy::end_of_input;
    return run;
}

// A spell name with every character the format escapes.
Run odd_names_run() {
    Run run = quit_run();
    run.program = "1.0\t-dev";
    // The third name is a backslash followed by the letter t, not a tab. It comes back intact when
    // the backslash itself is escaped, otherwise it would be read as the tab of the first name.
    run.cast = {{"Back\\slash\tTab", 2}, {"Two\nlines", 1}, {"\\t", 1}};
    run.left_by = LeftBy::menu_quit;
    return run;
}

// In order: format, date, program, encounters, damage dealt, damage taken, enemies fallen, escapes
// tried, escapes made, encounter of the fall, whether still in an encounter, how the player left,
// then a name and a count for each spell. with_field counts these from 0, so "quit" is field 11.
const std::string FALLEN_LINE = "1\t2025-06-01T18:04:59Z\t1.0.0\t3\t120\t80\t2\t5\t1\t3\t0\tquit\t"
                                "Fire Ball\t4\tTailwind CSS\t1\n";

struct LinesCase {
    std::string name;
    std::string file_text;
    std::vector<Run> runs; // what is read, in order
    // Lines that gave no run. Checking it beside the runs shows that a bad line is counted as well
    // as dropped, and that its good neighbours survive.
    std::size_t skipped;
};

class RunLines : public testing::TestWithParam<LinesCase> {};

TEST_P(RunLines, ReadAsWritten) {
    const RunsRead read = parse_runs(GetParam().file_text);
    EXPECT_EQ(read.runs, GetParam().runs);
    EXPECT_EQ(read.skipped, GetParam().skipped);
}

// Takes its own copy to shorten. The text must not be empty, since pop_back on an empty string is
// undefined; the callers pass a whole line, whose last byte is the newline.
std::string without_last_byte(std::string text) {
    text.pop_back();
    return text;
}

// The first half of a line, as a write cut short leaves it.
std::string torn(const std::string& line) {
    // The 80 bytes of FALLEN_LINE become 40: the cut falls just after the tab that follows the 2
    // enemies fallen, so later fields and the newline are gone.
    return line.substr(0, line.size() / 2);
}

// Replaces one tab-separated field, counted from 0, and leaves the rest of the line as it was. The
// line must have that field: a failed find gives npos, and npos + 1 wraps round to 0, the start of
// the line.
std::string with_field(std::string line, std::size_t field, const std::string& text) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < field; ++at) {
        start = line.find('\t', start) + 1;
    }
    // The newline also ends a field. QUIT has no spells, so its field 11 has no tab after it, and
    // the newline must stay for the line to remain whole.
    const std::size_t end = line.find_first_of("\t\n", start);
    return line.replace(start, end - start, text);
}

const std::string QUIT = run_line(quit_run());

// Bad lines stand next to a good QUIT, which must still be read. The empty line in
// "garbage_between" counts as skipped too, hence 2, while an empty file has no line to skip.
// 2147483648 is one more than a signed 32-bit count can hold. The carriage return becomes part of
// the last field, which is then not understood. The lambda turns each case's name into the test's
// name, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Format, RunLines,
    testing::Values(
        LinesCase{
            "written_and_read_back", run_line(fallen_run()) + QUIT, {fallen_run(), quit_run()}, 0},
        LinesCase{"separator_backslash_and_newline_in_names",
                  run_line(odd_names_run()) + QUIT,
                  {odd_names_run(), quit_run()},
                  0},
        LinesCase{"torn_last_line", QUIT + torn(run_line(fallen_run())), {quit_run()}, 1},
        // Whole but for its newline: the write may have stopped just there.
        LinesCase{"newline_missing", QUIT + without_last_byte(QUIT), {quit_run()}, 1},
        LinesCase{"torn_line_given_its_newline", torn(QUIT) + "\n" + QUIT, {quit_run()}, 1},
        LinesCase{"unknown_version", with_field(QUIT, 0, "2") + QUIT, {quit_run()}, 1},
        LinesCase{"edited_count", with_field(QUIT, 4, "lots") + QUIT, {quit_run()}, 1},
        LinesCase{"edited_sign", with_field(QUIT, 5, "-3") + QUIT, {quit_run()}, 1},
        LinesCase{"edited_date", with_field(QUIT, 1, "yesterday") + QUIT, {quit_run()}, 1},
        LinesCase{"edited_ending", with_field(QUIT, 11, "won") + QUIT, {quit_run()}, 1},
        LinesCase{"unknown_escape", with_field(QUIT, 2, "1\\x") + QUIT, {quit_run()}, 1},
        LinesCase{"spell_without_count",
                  without_last_byte(QUIT) + "\tFire Ball\n" + QUIT,
                  {quit_run()},
                  1},
        LinesCase{"field_missing", "1\t2025-06-01T18:04:59Z\t1.0.0\t3\n" + QUIT, {quit_run()}, 1},
        LinesCase{"carriage_return", without_last_byte(QUIT) + "\r\n" + QUIT, {quit_run()}, 1},
        LinesCase{"count_past_32_bits", with_field(QUIT, 3, "2147483648") + QUIT, {quit_run()}, 1},
        LinesCase{"garbage_between", QUIT + "not a run\n\n" + QUIT, {quit_run(), quit_run()}, 2},
        LinesCase{"empty_file", "", {}, 0}),
    [](const auto& info) { return info.param.name; });

// The line as the man page shows it, field for field.
TEST(RunLine, IsTheDocumentedFormat) {
    EXPECT_EQ(run_line(fallen_run()), FALLEN_LINE);
    // The tab in the program field is escaped as well as those in names. Of the figures after the
    // 1 encounter, the sixth 0 says there was no fall, and the 1 after it that the player left
    // during an encounter.
    EXPECT_EQ(run_line(odd_names_run()),
              "1\t2025-06-02T09:00:00Z\t1.0\\t-dev\t1\t0\t0\t0\t0\t0\t0\t1\tmenu\t"
              "Back\\\\slash\\tTab\t2\tTwo\\nlines\t1\t\\\\t\t1\n");
}

// Enemies fallen, damage dealt, damage taken: each row a run, named by its place in
// the file.
struct Figures {
    // The members stand in the order in which the ranking compares them: more fallen wins, then
    // more dealt, then less taken.
    std::int32_t fallen;
    std::int32_t dealt;
    std::int32_t taken;
};

std::vector<Run> runs_of(const std::vector<Figures>& figures) {
    std::vector<Run> runs;
    for (const Figures& each : figures) {
        Run run = quit_run();
        run.enemies_fallen = each.fallen;
        run.damage_dealt = each.dealt;
        run.damage_taken = each.taken;
        // The size before push_back is the run's index, so the first gets 0. The ranking does not
        // look at encounters, which leaves it free to carry the place through the sort for
        // order_of to read.
        run.encounters = static_cast<std::int32_t>(runs.size()); // which run it is
        runs.push_back(run);
    }
    return runs;
}

std::vector<std::int32_t> order_of(const std::vector<Run>& runs) {
    std::vector<std::int32_t> order;
    for (const Run& run : runs) {
        order.push_back(run.encounters);
    }
    return order;
}

struct OrderCase {
    std::string name;
    std::vector<Figures> runs;
    // An upper limit: with fewer runs than this, all of them come back.
    std::size_t count;
    std::vector<std::int32_t> best; // places in the file, best first
};

class BestRuns : public testing::TestWithParam<OrderCase> {};

TEST_P(BestRuns, InOrder) {
    EXPECT_EQ(order_of(best_runs(runs_of(GetParam().runs), GetParam().count)), GetParam().best);
}

// In "equal_runs_earlier_first" the runs at 1 and 3 tie, as do those at 0, 2 and 4, so a stable
// order gives 1, 3, 0, 2, 4. In "only_the_best_kept" 3 and 2 enemies fallen take the first two
// places, and the last goes to place 4, which dealt 3 against 2 and 1.
INSTANTIATE_TEST_SUITE_P(
    Order, BestRuns,
    testing::Values(OrderCase{"more_fallen_first", {{1, 900, 0}, {2, 10, 900}}, 10, {1, 0}},
                    OrderCase{"then_more_dealt", {{1, 10, 0}, {1, 20, 90}}, 10, {1, 0}},
                    OrderCase{"then_less_taken", {{1, 20, 90}, {1, 20, 30}}, 10, {1, 0}},
                    OrderCase{"equal_runs_earlier_first",
                              {{0, 5, 5}, {1, 20, 30}, {0, 5, 5}, {1, 20, 30}, {0, 5, 5}},
                              10,
                              {1, 3, 0, 2, 4}},
                    OrderCase{"only_the_best_kept",
                              {{0, 1, 0}, {3, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 3, 0}},
                              3,
                              {1, 3, 4}},
                    OrderCase{"none", {}, 10, {}}),
    [](const auto& info) { return info.param.name; });

TEST(RunsTable, NamesTheOrderAndShowsTheBestTenWithTheirDatesAndFigures) {
    // A test body is a member of a class derived from testing::Test, which has a member named Run
    // of its own; the leading :: reaches the struct instead.
    std::vector<::Run> runs(11, quit_run());
    // Placed in the middle, so that it comes first in the table by ranking and not by its place in
    // the file.
    runs[4] = fallen_run();
    const std::vector<std::string> table = runs_table({runs, 2});
    // A title, the column heads, ten rows, the count of runs and the count of skipped lines. It is
    // an ASSERT because the indexing below would run past the end of a shorter table.
    ASSERT_EQ(table.size(), 14U);
    EXPECT_EQ(table[0], "Best runs: more enemies fallen, then more damage dealt, then less "
                        "damage taken");
    EXPECT_EQ(table[1], " #  Date (UTC)        Fallen  Dealt  Taken  Encounters  Escapes  Fell in");
    EXPECT_EQ(table[2], " 1  2025-06-01 18:04       2    120     80           3   1 of 5        3");
    EXPECT_EQ(table[3], " 2  2025-06-02 09:00       0      0      0           1   0 of 0        -");
    // The tenth row has a two-digit place, which must not push the columns out of line.
    EXPECT_EQ(table[11],
              "10  2025-06-02 09:00       0      0      0           1   0 of 0        -");
    EXPECT_EQ(table[12], "The best 10 of 11 runs recorded.");
    EXPECT_EQ(table[13], "2 lines of the runs file skipped: torn, or not understood.");
    for (const std::string& line : table) {
        EXPECT_LE(line.size(), 80U) << line;
    }
    // With nothing skipped, the count of runs is the last line, here in the singular.
    EXPECT_EQ(runs_table({{quit_run()}, 0}).back(), "1 run recorded.");
    // Without runs the column heads are left out too, but skipped lines are still told.
    EXPECT_EQ(runs_table({{}, 1}),
              (std::vector<std::string>{table[0], "No run recorded yet.",
                                        "1 line of the runs file skipped: torn, or not "
                                        "understood."}));
}

// A place as the best-run panel says it: by its last digit, but the teens all "th".
TEST(PlaceText, EndsAsSpoken) {
    const std::vector<std::pair<std::size_t, std::string>> places = {
        {1, "1st"},   {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {10, "10th"},
        {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
        {23, "23rd"}, {111, "111th"}, {112, "112th"}, {101, "101st"}, {1002, "1002nd"}};
    for (const auto& [place, text] : places) {
        EXPECT_EQ(place_text(place), text);
    }
}

// Where the file is, from XDG_STATE_HOME and HOME.
struct PlaceCase {
    std::string name;
    // A null pointer stands for an unset variable, as getenv returns it, and is a separate case
    // from an empty one.
    const char* state_home;
    const char* home;
    std::string path; // "" when there is none
};

class RunsPlaceOf : public testing::TestWithParam<PlaceCase> {};

TEST_P(RunsPlaceOf, Environment) {
    const RunsPlace place = runs_place(GetParam().state_home, GetParam().home);
    EXPECT_EQ(place.path, GetParam().path);
    // Either there is a path or there is a reason, never both and never neither.
    EXPECT_EQ(place.reason.empty(), !place.path.empty()) << place.reason;
}

// An empty or relative XDG_STATE_HOME counts as unset and HOME is tried next; a relative or empty
// HOME leaves no place at all.
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, RunsPlaceOf,
    testing::Values(PlaceCase{"state_home_set", "/s", "/h", "/s/spellduel/runs"},
                    PlaceCase{"state_home_empty", "", "/h", "/h/.local/state/spellduel/runs"},
                    PlaceCase{"state_home_relative", "s", "/h", "/h/.local/state/spellduel/runs"},
                    PlaceCase{"state_home_unset", nullptr, "/h", "/h/.local/state/spellduel/runs"},
                    PlaceCase{"state_home_without_home", "/s", nullptr, "/s/spellduel/runs"},
                    PlaceCase{"home_unset", nullptr, nullptr, ""},
                    PlaceCase{"home_empty", "", "", ""}, PlaceCase{"home_relative", "s", "h", ""}),
    [](const auto& info) { return info.param.name; });

// Gives each test a new empty folder, so that files and modes left by one test cannot reach
// another.
class RunsFile : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so it needs a string it may change, and
        // dir_ is taken from it afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "runs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// Opened as binary so that the bytes compare exactly. A file that cannot be opened reads as empty
// text.
std::string text_of(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

mode_t mode_of(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    // Keeps the permission bits and the setuid, setgid and sticky bits, and drops the file type
    // that st_mode also carries.
    return status.st_mode & 07777;
}

// Every missing folder is made private, the file too; a folder already there is left.
TEST_F(RunsFile, FoldersMadeWithMode0700) {
    // Fixes the mask whatever the caller's was. 022 takes away nothing but write permission for
    // group and others, so the 0700 and 0600 below must come from the modes append_run asks for.
    // The mask belongs to the whole process, so it is put back before the checks.
    const mode_t was = umask(022);
    std::filesystem::create_directory(dir_ / "state");
    std::filesystem::permissions(dir_ / "state", std::filesystem::perms(0755));
    const std::filesystem::path path = dir_ / "state" / "deep" / "spellduel" / "runs";
    EXPECT_EQ(append_run(path, quit_run()), "");
    umask(was);
    EXPECT_EQ(mode_of(dir_ / "state"), 0755U);
    EXPECT_EQ(mode_of(dir_ / "state" / "deep"), 0700U);
    EXPECT_EQ(mode_of(dir_ / "state" / "deep" / "spellduel"), 0700U);
    EXPECT_EQ(mode_of(path), 0600U);
}

// Each run one more line at the end; a torn last line gets its newline first, so that
// the new line stands whole; what was there stays byte for byte.
TEST_F(RunsFile, AppendsAfterWhatIsThere) {
    const std::filesystem::path path = dir_ / "runs";
    const std::string cut = torn(run_line(fallen_run()));
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before append_run opens it.
    std::ofstream(path, std::ios::binary) << QUIT << cut;
    EXPECT_EQ(append_run(path, fallen_run()), "");
    EXPECT_EQ(append_run(path, quit_run()), "");
    // One newline is added after the torn piece, by the first append; the second finds a whole
    // line and adds none.
    EXPECT_EQ(text_of(path), QUIT + cut + "\n" + FALLEN_LINE + QUIT);
    std::string text;
    EXPECT_EQ(read_runs_file(path, text), "");
    const RunsRead read = parse_runs(text);
    EXPECT_EQ(read.runs, (std::vector<::Run>{quit_run(), fallen_run(), quit_run()}));
    EXPECT_EQ(read.skipped, 1U);
}

TEST_F(RunsFile, MissingFileHoldsNoRuns) {
    // Filled beforehand to show that reading a missing file empties the text rather than leaving
    // it alone.
    std::string text = "left over";
    EXPECT_EQ(read_runs_file(dir_ / "runs", text), "");
    EXPECT_EQ(text, "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "runs"));
}

// What cannot be written is said, naming where and why.
TEST_F(RunsFile, TellsWhyNotRecorded) {
    // A plain file where a folder is needed makes both the creation of folders and the later open
    // fail with "Not a directory". Reading tells this as an error, unlike a file that is merely
    // missing.
    std::ofstream(dir_ / "state") << "a file, not a folder";
    const std::filesystem::path path = dir_ / "state" / "spellduel" / "runs";
    EXPECT_EQ(append_run(path, quit_run()), "cannot make the folder " +
                                                (dir_ / "state" / "spellduel").string() +
                                                ": Not a directory");
    std::filesystem::create_directory(dir_ / "runs");
    EXPECT_EQ(append_run(dir_ / "runs", quit_run()),
              "cannot open " + (dir_ / "runs").string() + ": Is a directory");
    std::string text;
    EXPECT_EQ(read_runs_file(path, text), "cannot open " + path.string() + ": Not a directory");
}

// With neither variable, there is no file to record in; with XDG_STATE_HOME, it is there.
TEST_F(RunsFile, RecordsWhereTheEnvironmentSays) {
    // Copied, because the pointer from getenv may no longer be valid once the environment is
    // changed below.
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const char* state_home = std::getenv("XDG_STATE_HOME");
    const std::string kept_state_home = state_home != nullptr ? state_home : "";
    unsetenv("HOME");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(record_run(quit_run()), "neither XDG_STATE_HOME nor HOME is set to an absolute path");
    setenv("XDG_STATE_HOME", dir_.c_str(), 1);
    EXPECT_EQ(record_run(quit_run()), "");
    EXPECT_EQ(text_of(dir_ / "spellduel" / "runs"), QUIT);
    setenv("HOME", home.c_str(), 1);
    // Unset and empty are told apart by the pointer, which is compared with null but no longer
    // read through.
    if (state_home != nullptr) {
        setenv("XDG_STATE_HOME", kept_state_home.c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
}

TEST(RunsFileNow, IsUtcInIsoForm) {
    const std::string now = utc_now();
    // The date goes into an otherwise good line, so the line is read if the parser accepts what
    // utc_now wrote; a date such as "yesterday" would make it skipped.
    EXPECT_EQ(parse_runs(with_field(QUIT, 1, now)).runs.size(), 1U) << now;
}

// The tally's figures each land in their own field, and how the player left.
TEST(RunOfTally, FieldForField) {
    Tally tally;
    // The hero and the two names in the fall have no field in Run; of the fall, the 3 alone
    // arrives, as fell_in.
    tally.hero = "Zorv le dieu";
    tally.encounters = 3;
    tally.cast = {{"Fire Ball", 4}, {"Tailwind CSS", 1}};
    tally.damage_dealt = 120;
    tally.damage_taken = 80;
    tally.enemies_fallen = 2;
    tally.escapes_tried = 5;
    tally.escapes_made = 1;
    tally.fell = true;
    tally.fall = {3, "Arzkalin", "Lightning"};
    EXPECT_EQ(run_of(tally, false, LeftBy::quit_key, "2025-06-01T18:04:59Z", "1.0.0"),
              fallen_run());
    EXPECT_TRUE(run_of(tally, true, LeftBy::end_of_input, "", "").in_encounter);
    EXPECT_EQ(run_of(tally, true, LeftBy::end_of_input, "", "").left_by, LeftBy::end_of_input);
}

// --runs prints the table; --no-record plays, without the file; each alone.
struct OptionsCase {
    std::vector<std::string> arguments;
    Wants wants;
    bool record;
};

class RunsOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(RunsOptions, Read) {
    const Options options = options_of(GetParam().arguments);
    EXPECT_EQ(options.wants, GetParam().wants);
    EXPECT_EQ(options.record, GetParam().record);
}

// A refused command line leaves record at true, even when --no-record was among its arguments.
// "--no-records" shows that an option must match whole, not just by its beginning.
INSTANTIATE_TEST_SUITE_P(Options, RunsOptions,
                         testing::Values(OptionsCase{{}, Wants::play, true},
                                         OptionsCase{{"--no-record"}, Wants::play, false},
                                         OptionsCase{{"--runs"}, Wants::runs, true},
                                         OptionsCase{
                                             {"--runs", "--no-record"}, Wants::refuse, true},
                                         OptionsCase{{"--no-record", "x"}, Wants::refuse, true},
                                         OptionsCase{{"--no-records"}, Wants::refuse, true}));

} // namespace
