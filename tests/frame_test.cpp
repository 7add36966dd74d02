// The front-end core's pieces on their own: the keys above the game's questions, the
// log's history and its rows, the help's text, the run's tally, what the numbers mean,
// and text fitted to a width.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "frame.h"
#include "history.h"
#include "loop.h"
#include "runs.h"
#include "side.h"
#include "spells.h"
#include "tally.h"
#include "text.h"

namespace {

// --- Keys above the game's questions ---

Key letter(char value) {
    return {KeyKind::letter, value};
}
Key digit(std::int32_t value) {
    return {KeyKind::digit, value};
}
const Key HELP{KeyKind::help, 0};
const Key CTRL_D{KeyKind::end_of_input, 0};
const Key UP{KeyKind::arrow, UP_ARROW};

// Where the player stands, for a table of keys.
enum class At : std::uint8_t { main_menu, hero_fallen, your_turn, composing };

// The menus with numbers of their own, not the game's: every number the side hands
// must come from the question.
constexpr std::int32_t SEARCH = 4;
constexpr std::int32_t QUIT = 7;
constexpr std::int32_t CAST = 5;
constexpr std::int32_t ESCAPE = 6;
constexpr std::int32_t LEAVE = 9;

// The model of a game asking at `at`, the built-in hero and a fresh pair present.
Model model_at(At at) {
    Model model;
    model.has_hero = true;
    model.hero = built_in_hero();
    model.main_menu = MainMenuAsked{SEARCH, QUIT};
    if (at == At::main_menu || at == At::hero_fallen) {
        model.question = *model.main_menu;
        if (at == At::hero_fallen) {
            model.outcome = Outcome{Ending::hero_fell, false, false, {}};
        }
        return model;
    }
    model.in_encounter = true;
    for (const Ennemy& enemy : fresh_foes()) {
        model.met.push_back({enemy, false, static_cast<std::int32_t>(model.met.size())});
    }
    model.question = CombatMenuAsked{CAST, ESCAPE, LEAVE, 0.5f, cast_keys(), {1, 2}};
    return model;
}

struct SideCase {
    const char* name;
    At at;
    std::vector<Key> keys;
    std::optional<std::int32_t> due;               // what the game gets at its question after them
    std::string prompt;                            // the prompt after them
    std::optional<LeftBy> quitting = std::nullopt; // how the player quit, if they did
};

const std::string MAIN_MENU = "4 Search for enemies · 7 Quit";
const std::string YOUR_TURN = "Your turn: 5 Cast spell · 6 Escape (50%) · l leave · q quit";
const std::string QUIT_QUESTION = "Quit the game? (y/n; any other key: no)";
const std::string LEAVE_QUESTION =
    "Leave? The enemies due still act first. (y/n; any other key: no)";
const std::string HELP_PROMPT = "Help: any key closes it, and no turn passes · Ctrl-D quits";
const std::string RUNS_PROMPT = "Best runs: any key closes it, and no turn passes · Ctrl-D quits";
const std::string RUNS_MENU = MAIN_MENU + " · r best runs";
const std::string SPELLS_PROMPT =
    "Enemies' spells: any key closes them, and no turn passes · Ctrl-D quits";

const std::vector<SideCase> side_cases = {
    {"the quit number at the main menu asks", At::main_menu, {digit(QUIT)}, {}, QUIT_QUESTION},
    {"and y quits", At::main_menu, {digit(QUIT), letter('y')}, QUIT, MAIN_MENU},
    {"n goes back", At::main_menu, {digit(QUIT), letter('n')}, {}, MAIN_MENU},
    {"Escape goes back", At::main_menu, {digit(QUIT), {KeyKind::escape, 0}}, {}, MAIN_MENU},
    {"after the fall too", At::hero_fallen, {digit(QUIT), letter('Y')}, QUIT, MAIN_MENU},
    {"q asks the same", At::main_menu, {letter('q')}, {}, QUIT_QUESTION},
    {"and y quits the game",
     At::your_turn,
     {letter('q'), letter('y')},
     {},
     YOUR_TURN,
     LeftBy::quit_key},
    {"a number the menu does not list does nothing", At::main_menu, {digit(2)}, {}, MAIN_MENU},
    {"the search number starts an encounter at once",
     At::main_menu,
     {digit(SEARCH)},
     SEARCH,
     MAIN_MENU},
    {"l at your turn says the enemies due still act",
     At::your_turn,
     {letter('l')},
     {},
     LEAVE_QUESTION},
    {"and y leaves", At::your_turn, {letter('l'), letter('y')}, LEAVE, YOUR_TURN},
    {"n stays", At::your_turn, {letter('l'), letter('n'), digit(ESCAPE)}, ESCAPE, YOUR_TURN},
    {"Ctrl-D quits without a question",
     At::main_menu,
     {CTRL_D},
     {},
     MAIN_MENU,
     LeftBy::end_of_input},
    {"Ctrl-D quits at a question",
     At::your_turn,
     {letter('l'), CTRL_D},
     {},
     LEAVE_QUESTION,
     LeftBy::end_of_input},
    {"an arrow at your turn starts the cast with it",
     At::your_turn,
     {UP},
     {},
     "Cast spell: ↑   arrows · Enter ends · Backspace · Esc cancels"},
    {"help takes the key after it too", At::your_turn, {HELP, digit(ESCAPE)}, {}, YOUR_TURN},
    {"then keys count again",
     At::your_turn,
     {HELP, digit(ESCAPE), digit(ESCAPE)},
     ESCAPE,
     YOUR_TURN},
    {"Space closes the help", At::your_turn, {HELP, {KeyKind::space, 0}}, {}, YOUR_TURN},
    {"help at a question is that question's", At::main_menu, {digit(QUIT), HELP}, {}, HELP_PROMPT},
    {"and closing it goes back to the question",
     At::main_menu,
     {digit(QUIT), HELP, digit(1)},
     {},
     QUIT_QUESTION},
    {"where y still answers",
     At::main_menu,
     {digit(QUIT), HELP, digit(1), letter('y')},
     QUIT,
     MAIN_MENU},
    {"Ctrl-D quits from the help",
     At::your_turn,
     {UP, HELP, CTRL_D},
     {},
     HELP_PROMPT,
     LeftBy::end_of_input},
    {"r at the main menu opens the best runs", At::main_menu, {letter('r')}, {}, RUNS_PROMPT},
    {"after the fall too", At::hero_fallen, {letter('r')}, {}, RUNS_PROMPT},
    {"any key closes them, and hands nothing",
     At::main_menu,
     {letter('r'), digit(SEARCH)},
     {},
     MAIN_MENU},
    {"then keys count again",
     At::main_menu,
     {letter('r'), digit(SEARCH), digit(SEARCH)},
     SEARCH,
     MAIN_MENU},
    {"the quit number closes them, asking nothing",
     At::main_menu,
     {letter('r'), digit(QUIT)},
     {},
     MAIN_MENU},
    {"so does q", At::main_menu, {letter('r'), letter('q')}, {}, MAIN_MENU},
    {"and the help's key", At::main_menu, {letter('r'), HELP}, {}, MAIN_MENU},
    {"Ctrl-D quits from them",
     At::main_menu,
     {letter('r'), CTRL_D},
     {},
     RUNS_PROMPT,
     LeftBy::end_of_input},
    {"r at your turn opens nothing",
     At::your_turn,
     {letter('r'), digit(ESCAPE)},
     ESCAPE,
     YOUR_TURN},
    {"nor at a question, where it is no", At::main_menu, {digit(QUIT), letter('r')}, {}, MAIN_MENU},
    // A pointer on an enemy's panel shows the enemies' spells, as s does, but for a
    // target, where it chooses; the cast under way goes on after them.
    {"a pointer on an enemy at your turn",
     At::your_turn,
     {Key{KeyKind::enemy, 1}},
     {},
     SPELLS_PROMPT},
    {"between encounters too", At::main_menu, {Key{KeyKind::enemy, 0}}, {}, SPELLS_PROMPT},
    {"in the middle of a cast",
     At::your_turn,
     {UP, Key{KeyKind::enemy, 0}, UP},
     {},
     "Cast spell: ↑   arrows · Enter ends · Backspace · Esc cancels"},
    {"and any key closes them",
     At::your_turn,
     {Key{KeyKind::enemy, 0}, digit(ESCAPE)},
     {},
     YOUR_TURN},
};

TEST(Side, HelpQuestionsAndScrollingComeBeforeTheGamesKeys) {
    const Room room{false, 6, 2, 10, 36, 20, false, false};
    for (const SideCase& test : side_cases) {
        SCOPED_TRACE(test.name);
        const Model model = model_at(test.at);
        Side side;
        for (const Key& key : test.keys) {
            take_key(side, model, key, room);
        }
        EXPECT_EQ(frame_of(model, side, room).prompt, test.prompt);
        EXPECT_EQ(side.quitting, test.quitting);
        EXPECT_EQ(answer_due(side, model), test.due);
    }
}

// --- The prompt's choices ---

// What a choice's key does, taken at the place it is offered.
struct Effect {
    std::string prompt;                                // the prompt after it
    std::optional<std::int32_t> due = std::nullopt;    // what the game gets at its question
    std::optional<LeftBy> quitting = std::nullopt;     // how the player quit, if they did
    std::optional<std::int32_t> target = std::nullopt; // the enemy a cast handed goes to
};

struct Offer {
    Key key;
    std::string words;
    Effect effect;
};

struct ChoicesCase {
    const char* name;
    At at;
    std::vector<Key> keys; // to get there
    std::vector<Offer> offers;
};

const Key ENTER{KeyKind::enter, 0};
const Key ESC{KeyKind::escape, 0};
const std::string CAST_BEGUN = "Cast spell: …   arrows · Enter ends · Backspace · Esc cancels";
const std::string TAILWIND_AT =
    "Tailwind CSS at Arzkalin?   ↑↓ choose · Enter casts · 0-1 · Esc back";

const std::vector<ChoicesCase> choices_cases = {
    {"the main menu",
     At::main_menu,
     {},
     {{digit(SEARCH), "4 Search for enemies", {RUNS_MENU, SEARCH}},
      {digit(QUIT), "7 Quit", {QUIT_QUESTION}},
      {letter('r'), "r best runs", {RUNS_PROMPT}},
      {HELP, "? help", {HELP_PROMPT}}}},
    {"your turn",
     At::your_turn,
     {},
     {{digit(CAST), "5 Cast spell", {CAST_BEGUN}},
      {digit(ESCAPE), "6 Escape (50%)", {YOUR_TURN, ESCAPE}},
      {letter('l'), "l leave", {LEAVE_QUESTION}},
      {letter('q'), "q quit", {QUIT_QUESTION}},
      {HELP, "? help", {HELP_PROMPT}}}},
    {"a question",
     At::your_turn,
     {letter('l')},
     {{letter('y'), "y", {YOUR_TURN, LEAVE}},
      {letter('n'), "n", {YOUR_TURN}},
      {HELP, "? help", {HELP_PROMPT}}}},
    {"the quit question",
     At::main_menu,
     {letter('q')},
     {{letter('y'), "y", {RUNS_MENU, std::nullopt, LeftBy::quit_key}},
      {letter('n'), "n", {RUNS_MENU}},
      {HELP, "? help", {HELP_PROMPT}}}},
    {"a cast's keys",
     At::your_turn,
     {UP, UP, UP},
     {{ENTER, "Enter ends", {TAILWIND_AT}},
      {{KeyKind::backspace, 0},
       "Backspace",
       {"Cast spell: ↑ ↑   arrows · Enter ends · Backspace · Esc cancels"}},
      {ESC, "Esc cancels", {YOUR_TURN}},
      {HELP, "? help", {HELP_PROMPT}}}},
    {"a target",
     At::your_turn,
     {UP, UP, UP, ENTER},
     {{ENTER, "Enter casts", {YOUR_TURN, CAST, std::nullopt, 0}},
      {digit(0), "0", {YOUR_TURN, CAST, std::nullopt, 0}},
      {digit(1), "1", {YOUR_TURN, CAST, std::nullopt, 1}},
      {ESC, "Esc back", {"Cast spell: ↑ ↑ ↑   arrows · Enter ends · Backspace · Esc cancels"}},
      {HELP, "? help", {HELP_PROMPT}}}},
    {"help open",
     At::your_turn,
     {HELP},
     {{ESC, "any key closes it", {YOUR_TURN}}, {HELP, "? help", {YOUR_TURN}}}},
    {"the best runs open",
     At::main_menu,
     {letter('r')},
     {{ESC, "any key closes it", {RUNS_MENU}}, {HELP, "? help", {RUNS_MENU}}}},
    {"the enemies' spells open",
     At::your_turn,
     {letter('s')},
     {{ESC, "any key closes them", {YOUR_TURN}}, {HELP, "? help", {YOUR_TURN}}}},
};

// Each key the prompt offers, in its order with the words the prompt says it in, and
// taken as if typed, it does what those words say: a front end may show them as buttons.
TEST(Choices, EachKeyThePromptOffersDoesWhatItSays) {
    const Room room{false, 6, 2, 10, 36, 20, false, false};
    const std::optional<RunsRead> runs = RunsRead{};
    for (const ChoicesCase& test : choices_cases) {
        SCOPED_TRACE(test.name);
        const Model model = model_at(test.at);
        Side there;
        for (const Key& key : test.keys) {
            take_key(there, model, key, room);
        }
        const Frame frame = frame_of(model, there, room, runs);
        ASSERT_EQ(frame.choices.size(), test.offers.size()) << frame.prompt;
        for (std::size_t at = 0; at < test.offers.size(); ++at) {
            const Offer& offer = test.offers[at];
            const Choice& choice = frame.choices[at];
            SCOPED_TRACE(offer.words);
            EXPECT_EQ(choice.words, offer.words);
            EXPECT_NE((frame.prompt + " " + frame.prompt_tail).find(choice.words),
                      std::string::npos);
            EXPECT_EQ(choice.key.kind, offer.key.kind);
            // Nothing offered ends the run without asking: a button for it would.
            EXPECT_NE(choice.key.kind, KeyKind::end_of_input);
            EXPECT_EQ(choice.key.value, offer.key.value);
            Side side = there;
            take_key(side, model, choice.key, room);
            EXPECT_EQ(frame_of(model, side, room, runs).prompt, offer.effect.prompt);
            EXPECT_EQ(side.quitting, offer.effect.quitting);
            EXPECT_EQ(side.due.target, offer.effect.target);
            EXPECT_EQ(answer_due(side, model), offer.effect.due);
        }
    }
}

// --- The runs at the main menu ---

// A run recorded before this one, by the figures that rank it.
Run recorded(const char* when, std::int32_t fallen, std::int32_t dealt, std::int32_t taken) {
    Run run;
    run.when = when;
    run.program = "1.0.0";
    run.encounters = 1;
    run.enemies_fallen = fallen;
    run.damage_dealt = dealt;
    run.damage_taken = taken;
    return run;
}

// Three runs, the best neither the first nor the last: 5 fallen, 300 dealt, 40 taken.
RunsRead three_runs() {
    return {{recorded("2025-06-01T10:00:00Z", 4, 900, 0),
             recorded("2025-06-02T11:30:00Z", 5, 300, 40),
             recorded("2025-06-03T12:00:00Z", 5, 300, 90)},
            0};
}

struct BestRunCase {
    const char* name;
    At at;
    std::optional<RunsRead> runs;
    std::int32_t encounters; // this run's so far, then the figures that rank it
    std::int32_t fallen;
    std::int32_t dealt;
    std::int32_t taken;
    std::optional<std::vector<std::string>> panel; // the small panel's title, then its lines
    std::string prompt;
};

const std::vector<std::string> BEST_OF_THREE = {"Best run, 2025-06-02",
                                                "5 fallen · 300 dealt · 40 taken"};

std::vector<std::string> with_place(std::vector<std::string> panel, const std::string& place) {
    panel.push_back("This run so far: " + place);
    return panel;
}

const std::vector<BestRunCase> best_run_cases = {
    {"a game that keeps no record shows none", At::main_menu, {}, 1, 5, 300, 0, {}, MAIN_MENU},
    {"none recorded yet", At::main_menu, RunsRead{}, 0, 0, 0, 0,
     std::vector<std::string>{"Your runs", "No run recorded yet."}, RUNS_MENU},
    {"this run is the first once it has met an encounter", At::main_menu, RunsRead{}, 1, 0, 0, 0,
     std::vector<std::string>{"Your runs", "No run recorded yet.", "This run so far: 1st of 1"},
     RUNS_MENU},
    {"the best is by enemies fallen, then dealt, then taken", At::main_menu, three_runs(), 0, 9,
     999, 0, BEST_OF_THREE, RUNS_MENU},
    {"a run better than all is first", At::main_menu, three_runs(), 2, 6, 0, 0,
     with_place(BEST_OF_THREE, "1st of 4"), RUNS_MENU},
    {"as good as the best comes after it", At::main_menu, three_runs(), 2, 5, 300, 40,
     with_place(BEST_OF_THREE, "2nd of 4"), RUNS_MENU},
    {"less taken ranks higher", At::main_menu, three_runs(), 2, 5, 300, 41,
     with_place(BEST_OF_THREE, "2nd of 4"), RUNS_MENU},
    {"more dealt ranks higher", At::main_menu, three_runs(), 2, 4, 901, 500,
     with_place(BEST_OF_THREE, "3rd of 4"), RUNS_MENU},
    {"after the fall too", At::hero_fallen, three_runs(), 3, 5, 300, 91,
     with_place(BEST_OF_THREE, "3rd of 4"), RUNS_MENU},
    {"at your turn there is none", At::your_turn, three_runs(), 1, 9, 999, 0, {}, YOUR_TURN},
};

// The main menu shows the best run so far and, once this run has met an encounter, its
// place among the runs as its tally stands.
TEST(Runs, TheMainMenuShowsTheBestRunAndThisRunsPlace) {
    const Room room{false, 6, 2, 10, 36, 20, false, false};
    for (const BestRunCase& test : best_run_cases) {
        SCOPED_TRACE(test.name);
        Model model = model_at(test.at);
        model.tally.encounters = test.encounters;
        model.tally.enemies_fallen = test.fallen;
        model.tally.damage_dealt = test.dealt;
        model.tally.damage_taken = test.taken;
        const Frame frame = frame_of(model, Side{}, room, test.runs);
        EXPECT_EQ(best_run_shown(model, test.runs), test.panel.has_value());
        ASSERT_EQ(frame.best_run.has_value(), test.panel.has_value());
        if (frame.best_run) {
            std::vector<std::string> panel = {frame.best_run->title};
            panel.insert(panel.end(), frame.best_run->paragraphs.begin(),
                         frame.best_run->paragraphs.end());
            EXPECT_EQ(panel, *test.panel);
        }
        EXPECT_EQ(frame.prompt, test.prompt);
        EXPECT_FALSE(frame.runs.has_value());
    }
}

// r's table is the one --runs prints, over the screen as the help is; a game that keeps no
// record says so.
TEST(Runs, TheTableIsTheBestRunsOverTheScreen) {
    const Room room{false, 6, 2, 10, 36, 20, false, false};
    const Model model = model_at(At::main_menu);
    Side side;
    take_key(side, model, letter('r'), room);
    const RunsRead read = three_runs();
    const Frame frame = frame_of(model, side, room, read);
    ASSERT_TRUE(frame.runs.has_value());
    EXPECT_EQ(frame.runs->title, "Best runs: more fallen, then more dealt, then less taken");
    std::vector<std::string> table = runs_table(read);
    table.erase(table.begin());
    EXPECT_EQ(frame.runs->paragraphs, table);
    EXPECT_EQ(frame.prompt, RUNS_PROMPT);
    EXPECT_EQ(frame_of(model, side, room).runs->paragraphs,
              std::vector<std::string>{"This game keeps no record of its runs."});
    take_key(side, model, {KeyKind::space, 0}, room);
    EXPECT_FALSE(frame_of(model, side, room, read).runs.has_value());
    EXPECT_EQ(answer_due(side, model), std::nullopt);
}

// b and e page the book and the enemies by what the room shows of them, round to the
// first page; in the middle of a cast too, which goes on as it was.
TEST(Side, TheScrollKeysPageByTheRoomShown) {
    // A book of its own: the pages below are those of six spells, whatever the game's holds.
    Model model = model_at(At::your_turn);
    model.hero.spells.resize(6, model.hero.spells.front());
    const Room room{false, 4, 1, 10, 36, 20, false, false};
    Side side;
    std::vector<int> firsts;
    for (int page = 0; page < 3; ++page) {
        take_key(side, model, letter('b'), room);
        firsts.push_back(frame_of(model, side, room).book.first);
    }
    EXPECT_EQ(firsts, (std::vector<int>{2, 0, 2})); // six spells, four at a time
    take_key(side, model, letter('e'), room);
    EXPECT_EQ(frame_of(model, side, room).enemy_first, 1);
    take_key(side, model, UP, room);
    take_key(side, model, letter('b'), room);
    EXPECT_EQ(side.book_scroll, 0);
    EXPECT_EQ(side.doing, Doing::composing);
    EXPECT_EQ(side.keys.size(), 1U);
}

// --- The log's history ---

History history_of(int count, std::size_t words = 1) {
    History history;
    for (int line = 0; line < count; ++line) {
        std::string text = "line " + std::to_string(line);
        for (std::size_t word = 1; word < words; ++word) {
            text += " word";
        }
        add_line(history, {text, Meaning::other});
    }
    return history;
}

std::vector<std::string> texts(const std::vector<LogRow>& rows) {
    std::vector<std::string> shown;
    for (const LogRow& row : rows) {
        shown.push_back(row.text);
    }
    return shown;
}

TEST(History, ScrollsByRowsBackToTheOldestAndOnToTheNewest) {
    History history = history_of(30);
    const std::vector<LogRow> rows = log_rows(history, 20, false, false);
    LogView view;
    EXPECT_EQ(texts(rows_in_view(rows, view, 3)),
              (std::vector<std::string>{"line 27", "line 28", "line 29"}));
    EXPECT_FALSE(is_scrolled(view));
    // A page back keeps the top row of the last page in sight.
    view = page_back(rows, view, 3);
    EXPECT_TRUE(is_scrolled(view));
    EXPECT_EQ(texts(rows_in_view(rows, view, 3)),
              (std::vector<std::string>{"line 25", "line 26", "line 27"}));
    // A line that comes while scrolled back leaves the view where it was.
    add_line(history, {"line 30", Meaning::hero_hurt});
    const std::vector<LogRow> more = log_rows(history, 20, false, false);
    EXPECT_EQ(texts(rows_in_view(more, view, 3)).front(), "line 25");
    view = oldest_view(more, 3);
    EXPECT_EQ(texts(rows_in_view(more, view, 3)),
              (std::vector<std::string>{"line 0", "line 1", "line 2"}));
    view = page_on(more, view, 3);
    EXPECT_EQ(texts(rows_in_view(more, view, 3)).front(), "line 2");
    for (int page = 0; page < 20; ++page) {
        view = page_on(more, view, 3);
    }
    EXPECT_FALSE(is_scrolled(view));
    EXPECT_EQ(texts(rows_in_view(more, view, 3)).back(), "line 30");
}

// Over the fallen hero's screen the log's newest page was never in sight: the first PgUp
// shows it, the blows that felled the hero at its bottom, and PgUp again goes a page
// further back; PgDn pages on to it again, and past it, or End, the fallen screen is
// back; a log that fits whole stays in sight. How far back the log stands is
// counted in the rows it shows: a newest line wrapped over two rows, its first at the
// bottom, is one back.
TEST(History, PgUpOverTheFallenScreenShowsTheNewestPageFirst) {
    Model model = model_at(At::hero_fallen);
    model.log = history_of(30);
    add_line(model.log,
             {"Arzkalin casts Lightning: Zorv le dieu health 15 → 0", Meaning::hero_hurt});
    Room room;
    room.log_rows = 5;
    room.log_width = 36;
    Side side;
    ASSERT_TRUE(frame_of(model, side, room).fallen);
    const Key page_up{KeyKind::page_up, 0};
    take_key(side, model, page_up, room);
    Frame frame = frame_of(model, side, room);
    EXPECT_FALSE(frame.fallen);
    ASSERT_EQ(frame.log.rows.size(), 5U);
    EXPECT_EQ(frame.log.rows.back().text, "  dieu health 15 → 0");
    EXPECT_EQ(frame.log.rows[2].text, "line 29");
    EXPECT_EQ(frame.log.title, "Log · newest · PgDn");
    take_key(side, model, page_up, room);
    frame = frame_of(model, side, room);
    EXPECT_EQ(frame.log.rows.back().text, "line 27"); // the last page's top row, kept
    EXPECT_EQ(frame.log.title, "Log · 4 back · PgDn");
    // PgDn pages on as far as the newest rows, then past them to the fallen screen.
    const Key page_down{KeyKind::page_down, 0};
    take_key(side, model, page_down, room);
    EXPECT_EQ(frame_of(model, side, room).log.title, "Log · newest · PgDn");
    take_key(side, model, page_down, room);
    EXPECT_TRUE(frame_of(model, side, room).fallen);
    take_key(side, model, page_down, room);
    EXPECT_TRUE(frame_of(model, side, room).fallen) << "PgDn over the fallen screen";
    take_key(side, model, {KeyKind::home, 0}, room);
    frame = frame_of(model, side, room);
    EXPECT_FALSE(frame.fallen);
    EXPECT_EQ(frame.log.rows.front().text, "line 0");
    take_key(side, model, {KeyKind::end, 0}, room);
    EXPECT_TRUE(frame_of(model, side, room).fallen);
    // A log that fits its room whole: PgUp and Home bring it back, and keep it.
    room.log_rows = 40;
    for (const Key& key : {page_up, page_up, Key{KeyKind::home, 0}}) {
        take_key(side, model, key, room);
        frame = frame_of(model, side, room);
        EXPECT_FALSE(frame.fallen) << name_of(key);
        EXPECT_EQ(frame.log.title, "Log · newest · PgDn");
    }
    room.log_rows = 5;
    // Between encounters, a page back from the newest row: the wrapped line's first row
    // is at the bottom, its second below it.
    model.outcome.reset();
    room.log_rows = 2;
    side = {};
    take_key(side, model, page_up, room);
    frame = frame_of(model, side, room);
    EXPECT_EQ(frame.log.rows.back().text, "Arzkalin casts Lightning: Zorv le");
    EXPECT_EQ(frame.log.title, "Log · 1 back · PgDn");
}

// Over wrapped lines, at several widths and heights, paging back from the newest to the
// oldest and on again: every row of every line is seen, the marker of the dropped lines
// too, each page keeps one row of the one before (more at the oldest), and no row is wider than the
// log.
TEST(History, EveryRowOfEveryWrappedLineIsReachedByPaging) {
    struct Case {
        int lines;
        std::size_t words;
        int width;
        std::size_t height;
    };
    for (const Case& test : std::vector<Case>{{40, 9, 36, 10},
                                              {40, 9, 36, 2},
                                              {1200, 6, 20, 10},
                                              {1200, 14, 56, 30},
                                              {5, 1, 36, 10}}) {
        SCOPED_TRACE(std::to_string(test.lines) + " lines at " + std::to_string(test.width) +
                     " by " + std::to_string(test.height));
        const History history = history_of(test.lines, test.words);
        const std::vector<LogRow> rows = log_rows(history, test.width, false, false);
        for (const LogRow& row : rows) {
            EXPECT_LE(cells(row.text), test.width) << row.text;
        }
        // The words of every line survive its wrapping.
        std::string words;
        for (const LogRow& row : rows) {
            words += (row.first && !words.empty() ? "\n"
                      : row.first                 ? ""
                                                  : " ") +
                     row.text.substr(row.first ? 0 : 2);
        }
        std::string whole = history.dropped > 0 ? dropped_text(history.dropped) : "";
        for (const std::string& line : texts_of(history)) {
            whole += (whole.empty() ? "" : "\n") + line;
        }
        EXPECT_EQ(words, whole);
        std::set<std::string> seen;
        LogView view;
        std::vector<LogRow> page = rows_in_view(rows, view, test.height);
        for (std::size_t turn = 0; turn < rows.size() + 1; ++turn) {
            for (const LogRow& row : page) {
                seen.insert(std::to_string(row.line) + ":" + row.text);
            }
            const LogView back = page_back(rows, view, test.height);
            const std::vector<LogRow> before = rows_in_view(rows, back, test.height);
            if (texts(before) == texts(page)) {
                break;
            }
            // One row kept from the page before; more only at the oldest, which cannot
            // go further back.
            const bool at_oldest = before.front().line == rows.front().line &&
                                   before.front().text == rows.front().text;
            const auto kept = std::find_if(before.begin(), before.end(), [&](const LogRow& row) {
                return row.line == page.front().line && row.text == page.front().text;
            });
            EXPECT_TRUE(kept == before.end() - 1 || (at_oldest && kept != before.end()));
            view = back;
            page = before;
        }
        EXPECT_EQ(seen.size(), rows.size());
        EXPECT_EQ(texts(rows_in_view(rows, oldest_view(rows, test.height), test.height)).front(),
                  rows.front().text);
    }
}

TEST(History, KeepsTheLastThousandLinesAndMarksThoseDropped) {
    EXPECT_EQ(texts(rows_in_view(log_rows(history_of(2), 0, false, false), {}, 3)),
              (std::vector<std::string>{"line 0", "line 1"}));
    History history = history_of(100'000);
    EXPECT_EQ(history.lines.size(), HISTORY_LINES);
    EXPECT_EQ(history.dropped, 100'000 - HISTORY_LINES);
    const std::vector<LogRow> rows = log_rows(history, 36, false, false);
    EXPECT_EQ(texts(rows_in_view(rows, {}, 2)).back(), "line 99999");
    // The marker says it is one, so that a front end tells it from the lines.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const LogRow& row) { return row.marker; }),
              1);
    EXPECT_TRUE(rows.front().marker);
    const LogView oldest = oldest_view(rows, 4);
    EXPECT_EQ(texts(rows_in_view(rows, oldest, 4)),
              (std::vector<std::string>{"… 99000 older lines dropped", "line 99000", "line 99001",
                                        "line 99002"}));
    // Held at the oldest, the view keeps to the oldest kept as lines come and go.
    add_line(history, {"line 100000", Meaning::other});
    EXPECT_EQ(texts(rows_in_view(log_rows(history, 36, false, false), oldest, 4)).front(),
              "… 99001 older lines dropped");
}

TEST(History, EachMeaningHasAMarkOfItsOwnWithoutColour) {
    std::set<std::string> marks;
    for (const Meaning meaning : {Meaning::hero_hurt, Meaning::enemy_hurt, Meaning::miss,
                                  Meaning::refusal, Meaning::other}) {
        marks.insert(meaning_mark(meaning));
        EXPECT_EQ(cells(meaning_mark(meaning)), 2);
    }
    EXPECT_EQ(marks.size(), 5U);
    History history;
    add_line(history, {"Arzkalin casts Tsunami", Meaning::hero_hurt});
    EXPECT_EQ(log_rows(history, 0, true, false).front().text, "! Arzkalin casts Tsunami");
}

// --- Help ---

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(Help, SaysTheKeysOfTheQuestionFleeingAndWhatCarriesOver) {
    struct Topic {
        const char* name;
        At at;
        std::vector<Key> keys;
        std::vector<std::string> says;
    };
    const Room room{false, 6, 2, 10, 36, 20, false, false};
    // The menus' numbers, each the question's (not the game's own 1, 2, 3).
    for (const Topic& topic : std::vector<Topic>{
             {"main menu", At::main_menu, {}, {"  4 ", "  7 ", "  r "}},
             {"your turn",
              At::your_turn,
              {},
              {"  5, arrows", "  6 ", "  l ", "enemies due still act"}},
             {"casting", At::your_turn, {UP}, {"  arrows", "  Enter", "  Backspace", "Esc"}},
             {"targeting",
              At::your_turn,
              {UP, UP, UP, {KeyKind::enter, 0}},
              {"  ↑ ↓", "Enter", "  0 1", "Esc"}},
             {"a question",
              At::your_turn,
              {letter('l')},
              {"  y ", "leave the encounter", "  n, Esc"}},
             {"fallen", At::hero_fallen, {}, {"  4 ", "0 health", "  r ", "  q "}}}) {
        SCOPED_TRACE(topic.name);
        const Model model = model_at(topic.at);
        Side side;
        for (const Key& key : topic.keys) {
            take_key(side, model, key, room);
        }
        const std::vector<std::string> lines = help_lines(model, side, true);
        const std::string text = joined(lines);
        // A game that keeps no record of its runs has no r to offer.
        EXPECT_EQ(joined(help_lines(model, side, false)).find("  r "), std::string::npos);
        for (const std::string& key : topic.says) {
            EXPECT_NE(text.find(key), std::string::npos) << key;
        }
        for (const char* common : {"Ctrl-D", "lowest Menace", "stay lost", "fresh"}) {
            EXPECT_NE(text.find(common), std::string::npos) << common;
        }
        // What holds anywhere, but at a question of yes or no, where every other key is no.
        EXPECT_EQ(text.find("PgUp PgDn") == std::string::npos, side.confirming.has_value());
        // The spells are the book's to show: no table of them.
        EXPECT_EQ(text.find("Lightning"), std::string::npos);
        // None of the game's own numbers among the question's keys, before what holds
        // everywhere.
        const std::string keys = text.substr(0, text.find("Anywhere:"));
        for (const char* game_number : {"  1 ", "  2 ", "  3 "}) {
            EXPECT_EQ(keys.find(game_number), std::string::npos) << game_number;
        }
    }
}

// --- The run's tally ---

TEST(Tally, TheSummarySaysEachFigureAndHowTheRunEnded) {
    Tally tally;
    tally.hero = "Zorv le dieu";
    tally.encounters = 3;
    for (const char* spell : {"Fire Ball", "Lightning", "Fire Ball"}) {
        count_cast(tally, spell);
    }
    tally.damage_dealt = 40;
    tally.damage_taken = 70;
    tally.enemies_fallen = 1;
    tally.escapes_tried = 2;
    tally.escapes_made = 1;
    EXPECT_EQ(casts_in_all(tally), 3);
    EXPECT_EQ(summary_lines(tally, true),
              (std::vector<std::string>{"spellduel-keys: Zorv le dieu's run", "  Encounters met: 3",
                                        "  Spells cast: 3 (Fire Ball 2, Lightning 1)",
                                        "  Damage dealt: 40, taken: 70", "  Enemies fallen: 1",
                                        "  Escapes: 2 tried, 1 made",
                                        "  The run ended as you quit, in encounter 3."}));
    tally.fell = true;
    tally.fall = {2, "Arzkalin", "Lightning"};
    // When the hero fell, and how the run ended: two facts.
    const std::vector<std::string> fell = summary_lines(tally, true);
    EXPECT_EQ(std::vector<std::string>(fell.end() - 2, fell.end()),
              (std::vector<std::string>{"  Zorv le dieu fell in encounter 2, to Arzkalin's "
                                        "Lightning; the encounter after it began at 0 health, "
                                        "over at its first turn.",
                                        "  The run ended as you quit, in encounter 3."}));
    // The fallen hero's screen names the number the main menu starts an encounter with.
    const std::vector<std::string> fallen = fallen_lines(tally, MainMenuAsked{SEARCH, QUIT});
    EXPECT_EQ(fallen.front(), "Zorv le dieu has fallen");
    EXPECT_NE(std::find_if(fallen.begin(), fallen.end(),
                           [](const std::string& line) {
                               return line.find(": 4 starts a new encounter") != std::string::npos;
                           }),
              fallen.end());
    tally = Tally{};
    tally.hero = "Zorv le dieu";
    tally.encounters = 1;
    EXPECT_EQ(summary_lines(tally, false)[2], "  Spells cast: 0");
    EXPECT_EQ(summary_lines(tally, false).back(),
              "  The run ended as you quit, between encounters.");
}

// Every spell cast once, the hero fallen and played on: at 80 columns no line of the
// summary is wider, no word is broken, and the words are the summary's, only rewrapped.
TEST(Tally, TheSummaryWrapsAtWordsToTheTerminal) {
    Tally tally;
    tally.hero = "Zorv le dieu";
    tally.encounters = 202;
    for (const Spell& spell : built_in_book()) {
        count_cast(tally, spell.name);
    }
    tally.fell = true;
    tally.fall = {1, "Arzkalin", "Rolling Rock"};
    const std::vector<std::string> lines = summary_lines(tally, false);
    const auto words_of = [](const std::vector<std::string>& texts) {
        std::vector<std::string> words;
        for (const std::string& text : texts) {
            std::string word;
            for (const char letter : text + " ") {
                if (letter != ' ') {
                    word += letter;
                } else if (!word.empty()) {
                    words.push_back(word);
                    word.clear();
                }
            }
        }
        return words;
    };
    for (const int width : {80, 60, 40}) {
        SCOPED_TRACE(width);
        const std::vector<std::string> rows = wrapped_paragraphs(lines, width, 2);
        for (const std::string& row : rows) {
            EXPECT_LE(cells(row), width) << row;
        }
        EXPECT_EQ(words_of(rows), words_of(lines));
        EXPECT_GT(rows.size(), lines.size());
    }
    // What continues a line stands two further in than the line.
    const std::vector<std::string> rows =
        wrapped_paragraphs({"  Spells cast: 6 (Fire Ball 1, Tsunami 1)"}, 30, 2);
    EXPECT_EQ(rows, (std::vector<std::string>{"  Spells cast: 6 (Fire Ball 1,", "    Tsunami 1)"}));
}

// A front end that stays open after the run: the summary as the player left it, under
// the run's name, and Enter alone starts a new run.
TEST(Tally, TheSummaryFrameHoldsTheSummaryAndTheWayToANewRun) {
    Session session;
    session.model.tally.hero = "Zorv le dieu";
    session.model.tally.encounters = 1;
    session.left = Left{session.model.tally, false};
    const Frame frame = summary_frame(session);
    ASSERT_TRUE(frame.summary);
    EXPECT_EQ(frame.summary->title, "Zorv le dieu's run");
    EXPECT_EQ(frame.summary->paragraphs,
              (std::vector<std::string>{"Encounters met: 1", "Spells cast: 0",
                                        "Damage dealt: 0, taken: 0", "Enemies fallen: 0",
                                        "Escapes: 0 tried, 0 made",
                                        "The run ended as you quit, between encounters."}));
    EXPECT_EQ(frame.prompt, "Enter starts a new run, the hero and the enemies fresh");
    ASSERT_EQ(frame.choices.size(), 1U);
    EXPECT_EQ(frame.choices.front().words, "Enter starts a new run");
    EXPECT_TRUE(starts_new_run(frame.choices.front().key));
    EXPECT_FALSE(frame.fallen || frame.help);
    EXPECT_TRUE(starts_new_run(Key{KeyKind::enter}));
    for (const Key& other :
         {letter('y'), digit(1), HELP, CTRL_D, Key{KeyKind::escape}, Key{KeyKind::book_row}}) {
        EXPECT_FALSE(starts_new_run(other)) << name_of(other);
    }
}

// --- What the numbers mean ---

TEST(Readings, HealthBarsWarnAtTwoThirdsAndAtAThird) {
    struct Case {
        std::int32_t current;
        std::int32_t maximum;
        Band band;
    };
    for (const Case& test : std::vector<Case>{{50, 50, Band::high},
                                              {34, 50, Band::high},
                                              {33, 50, Band::middle},
                                              {20, 30, Band::middle},
                                              {17, 50, Band::middle},
                                              {10, 30, Band::middle},
                                              {16, 50, Band::low},
                                              {0, 50, Band::low},
                                              {0, 0, Band::middle}}) {
        EXPECT_EQ(health_band(test.current, test.maximum), test.band)
            << test.current << "/" << test.maximum;
    }
    // Said in words too, for a front end that does not leave it to colour.
    EXPECT_EQ(band_text(Band::high), "high");
    EXPECT_EQ(band_text(Band::middle), "middle");
    EXPECT_EQ(band_text(Band::low), "low");
}

TEST(Readings, TurnOrderIsSaidInTheHerosTurns) {
    for (const auto& [turns, when] :
         std::vector<std::pair<std::int32_t, std::string>>{{1, "after you"},
                                                           {2, "after your next turn"},
                                                           {3, "in 3 turns"},
                                                           {14, "in 14 turns"},
                                                           {0, "never"}}) {
        EXPECT_EQ(when_acting(turns), when) << turns;
    }
}

// --- Text ---

TEST(Text, TextThatDoesNotFitEndsInAnEllipsis) {
    EXPECT_EQ(ellipsized("Your turn", 9), "Your turn");
    EXPECT_EQ(ellipsized("Your turn", 8), "Your tu…");
    EXPECT_EQ(ellipsized("→ → →", 4), "→ →…");
    EXPECT_EQ(ellipsized("Coindithaï", 10), "Coindithaï");
    EXPECT_EQ(ellipsized("Coindithaï", 9), "Coindith…");
    EXPECT_EQ(ellipsized("abc", 1), "…");
    EXPECT_EQ(ellipsized("abc", 0), "");
    // As a front end shows it: in ASCII the stand-in of "…" is whole, and the line no
    // wider than its room.
    EXPECT_EQ(shown_within("Your turn: 2 Cast", 17, false), "Your turn: 2 Cast");
    EXPECT_EQ(shown_within("Your turn: 2 Cast", 12, false), "Your turn: …");
    EXPECT_EQ(shown_within("Your turn: 2 Cast", 12, true), "Your turn...");
    EXPECT_EQ(shown_within("Coindithaï", 10, true), "Coindithai");
    const std::string outcome = "You got away; Arzkalin's Rolling Rock and Coindithaï's Bubble "
                                "took you to 0: Zorv le dieu has fallen.";
    for (const bool ascii : {false, true}) {
        EXPECT_EQ(cells(shown_within(outcome, 80, ascii)), 80) << ascii;
    }
    EXPECT_EQ(cells(padded("ï", 3)), 3);
    EXPECT_EQ(right_aligned("ï", 3), "  ï");
}

// Under ASCII each mark of the screen reads as itself: none is a border's or an arrow's
// stand-in, nor one of the log's marks, nor another mark's.
TEST(Text, InAsciiEachMarkHasAStandInOfItsOwn) {
    std::set<std::string> taken;
    for (const char* drawn : {"─", "│", "┌", "┐", "└", "┘", "↑", "→", "↓", "←", "█"}) {
        taken.insert(in_ascii(drawn));
    }
    for (const Meaning meaning :
         {Meaning::hero_hurt, Meaning::enemy_hurt, Meaning::miss, Meaning::refusal}) {
        taken.insert(meaning_mark(meaning).substr(0, 1));
    }
    // A spell still possible, the chosen target, short of mana, fallen, more above, more
    // below, between items, Enter's mark, a bar's empty part.
    for (const char* mark : {"▸", "▶", "✗", "†", "▴", "▾", "·", "↵", "░"}) {
        const std::string ascii = in_ascii(mark);
        EXPECT_TRUE(taken.insert(ascii).second) << mark << " reads as " << ascii;
        EXPECT_TRUE(std::all_of(ascii.begin(), ascii.end(), [](char byte) {
            return byte > ' ' && byte < 0x7f;
        })) << mark;
    }
    EXPECT_EQ(in_ascii("shield 60 → 50 · ↑ → ↑"), "shield 60 -> 50 : ^ > ^");
    EXPECT_EQ(in_ascii("Coindithaï"), "Coindithai");
}

TEST(Text, TextIsWrappedAtSpacesToTheWidth) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(wrapped("q quits, asking first", 10), (Lines{"q quits,", "asking", "first"}));
    EXPECT_EQ(wrapped("q quits, asking first", 80), (Lines{"q quits, asking first"}));
    EXPECT_EQ(wrapped("80×24; this", 3), (Lines{"80×", "24;", "thi", "s"}));
    EXPECT_EQ(wrapped("", 5), Lines{""});
    // A line's own indent is kept: the help's keys, a table's right-aligned numbers.
    EXPECT_EQ(wrapped("  2   Quit", 80), Lines{"  2   Quit"});
    EXPECT_EQ(wrapped(" 1 2025-06-01", 9), (Lines{" 1", "2025-06-0", "1"}));
    // What continues a line is indented, and still within the width.
    EXPECT_EQ(wrapped("Arzkalin casts Tsunami: Zorv le dieu shield 20 → 5", 20, 2),
              (Lines{"Arzkalin casts", "  Tsunami: Zorv le", "  dieu shield 20 → 5"}));
    EXPECT_EQ(wrapped("Supercalifragilistic", 8, 2), (Lines{"Supercal", "  ifragi", "  listic"}));
    for (int width = 1; width < 30; ++width) {
        for (const int hang : {0, 2}) {
            for (const std::string& line :
                 wrapped("spellduel-keys needs at least 80×24; this one is 7×3.", width, hang)) {
                EXPECT_LE(cells(line), width);
            }
        }
    }
}

} // namespace
