// The pieces of spellduel-keys' screen that are worked out before anything is drawn:
// its command line, where the panels go and which rows they show, the log's history,
// the help's text, the run's tally, what the numbers mean, and text fitted to a width.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "front.h"
#include "help.h"
#include "history.h"
#include "layer.h"
#include "layout.h"
#include "options.h"
#include "readings.h"
#include "spells.h"
#include "tally.h"
#include "text.h"

namespace {

// --- The command line ---

TEST(KeysOptions, HelpAndVersionPrintAndEndWell) {
    const Options help = options_of({"--help"});
    EXPECT_EQ(help.wants, Wants::print);
    EXPECT_EQ(help.status, 0);
    // Passing 0 as the start makes rfind match at position 0 or not at all, so this pins the usage
    // line as a prefix and leaves the rest of the help free to change.
    EXPECT_EQ(
        help.text.rfind("Usage: spellduel-keys [--help | --version | --runs | --no-record]\n", 0),
        0U);
    const Options version = options_of({"--version"});
    EXPECT_EQ(version.wants, Wants::print);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.text, "spellduel-keys (spellduel) 1.0.0\n");
    EXPECT_EQ(options_of({}).wants, Wants::play);
}

// A refusal carries status 2 and a text with no newline, unlike the version text, which ends in
// one. Whoever prints a refusal has to end the line.
TEST(KeysOptions, AnythingElseIsRefusedInOneLine) {
    // The cases are a short form, a known option with something after it, a bare word and an empty
    // argument. An empty argument is still an argument, so it is refused, while an empty list
    // plays.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"-h"}, {"--help", "x"}, {"play"}, {""}}) {
        const Options refused = options_of(arguments);
        EXPECT_EQ(refused.wants, Wants::refuse) << arguments.front();
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.text.find('\n'), std::string::npos);
        EXPECT_NE(refused.text.find("--help"), std::string::npos);
    }
    // With two arguments the message names the one that is too many: 'x', not the valid option
    // before it.
    EXPECT_EQ(options_of({"--help", "x"}).text,
              "spellduel-keys: unexpected argument 'x'; try 'spellduel-keys --help'");
}

// --- Panels ---

// Every item of a list, scrolled page by page with its key: each one is seen, the
// marker shows while some are not, and the pages come round to the top.
std::set<int> seen_paging(const ListShape& shape, bool& marker_always) {
    // A set keeps each item's index once, so pages may overlap without spoiling the count. The
    // caller compares its size with the number of items, which fails if paging skips one.
    std::set<int> seen;
    marker_always = true;
    int scroll = 0;
    // Each page must move on by at least one item, so items + 1 pages are enough to come round.
    // The bound also stops the loop when next_page never returns to 0, and the check after the
    // loop then fails.
    for (int page = 0; page < shape.items + 1; ++page) {
        // The flag stays true only while each page has a marker and its three counts add up to the
        // whole list. For a list that needs a marker, a wrong count above or below therefore fails
        // the caller's check too.
        const ListRows rows = list_rows(shape, scroll);
        marker_always =
            marker_always && rows.marker && rows.above + rows.shown + rows.below == shape.items;
        for (int item = rows.first; item < rows.first + rows.shown; ++item) {
            seen.insert(item);
        }
        scroll = next_page(shape, scroll);
        // A list that fits on one page comes back to 0 at once, so its only page is looked at
        // once.
        if (scroll == 0) {
            break;
        }
    }
    // After the last page, the first again.
    EXPECT_EQ(scroll, 0);
    return seen;
}

// One window size with a number of spells and enemies, and whether each list is too long for its
// panel there. The last two fields are expected results, not settings handed to the layout.
struct PanelCase {
    const char* name;
    int columns;
    int lines;
    int spells;
    int enemies;
    bool book_marker;  // the book cannot show every spell at once
    bool enemy_marker; // nor the enemy panel every enemy
};

const std::vector<PanelCase> panel_cases = {
    {"80x24, the built-in book and pair", 80, 24, 6, 2, false, false},
    {"80x24, seven spells and three enemies", 80, 24, 7, 3, true, true},
    {"80x24, one enemy", 80, 24, 7, 1, true, false},
    {"100x40, seven spells and three enemies", 100, 40, 7, 3, false, false},
    {"120x30, twelve spells and four enemies", 120, 30, 12, 4, false, true},
    {"80x24, forty spells", 80, 24, 40, 2, true, false},
};

TEST(KeysLayout, EverySpellAndEveryEnemyIsShownOrMarkedAndReachedByScrolling) {
    for (const PanelCase& test : panel_cases) {
        SCOPED_TRACE(test.name);
        // The layout depends on the number of spells but not on the number of enemies. The
        // enemies' count comes in only when their list is shaped to the panel already laid out.
        const Layout layout = layout_of(test.columns, test.lines, test.spells);
        for (const auto& [shape, marker] :
             {std::pair{book_list(layout, test.spells), test.book_marker},
              std::pair{enemy_list(layout, test.enemies), test.enemy_marker}}) {
            const ListRows top = list_rows(shape, 0);
            // The marker has to show exactly when the list is cut: missing, it would hide that
            // there is more, and on a full list it would take a row for nothing.
            EXPECT_EQ(top.marker, marker);
            // What is shown, and the marker's row, fit the panel.
            const int used =
                top.shown * (shape.item_rows + shape.gap) - shape.gap + (top.marker ? 1 : 0);
            EXPECT_LE(used, shape.rows);
            bool marker_always = false;
            EXPECT_EQ(seen_paging(shape, marker_always).size(),
                      static_cast<std::size_t>(shape.items));
            EXPECT_EQ(marker_always, marker);
        }
    }
}

TEST(KeysLayout, TheLayoutFillsTheWindowAndTheBookGrowsWhileTheLogKeepsRoom) {
    // The last case asks for far more spells than the window has rows for. At 25 lines the notice
    // is at row 23, so a log of at least 12 rows has to start at row 11 or above, and the book
    // must end there and scroll its spells.
    for (const auto& [columns, lines, spells] :
         {std::tuple{80, 24, 6}, {80, 24, 7}, {100, 40, 7}, {120, 30, 12}, {81, 25, 50}}) {
        const Layout layout = layout_of(columns, lines, spells);
        // These equalities leave no column or row uncovered and let no panel overlap the next: the
        // hero and the book share the full width, the log starts where the book ends, and both the
        // enemies and the log stop at the notice.
        EXPECT_EQ(layout.hero.width + layout.book.width, columns);
        EXPECT_EQ(layout.enemies.y + layout.enemies.height, layout.notice_y);
        EXPECT_EQ(layout.log.y, layout.book.y + layout.book.height);
        EXPECT_EQ(layout.log.y + layout.log.height, layout.notice_y);
        // The notice's row and one more below it are kept at the foot of the window.
        EXPECT_EQ(layout.notice_y + 2, lines);
        EXPECT_GE(layout.log.height, 12);
    }
    // Seven spells at 100x40 take one row more than six.
    EXPECT_EQ(layout_of(100, 40, 7).book.height, layout_of(100, 40, 6).book.height + 1);
}

// Three enemies at 80x24 show two at a time: the highlight on the third scrolls it in,
// back on the first scrolls back, and the marker says what is off the panel.
TEST(KeysLayout, TheEnemyPanelFollowsTheHighlight) {
    const ListShape enemies = enemy_list(layout_of(80, 24, 6), 3);
    // The scroll is carried from step to step, since the rows shown for a target depend on where
    // the panel already was.
    int scroll = 0;
    // Target 1 appears twice with different markers. Coming from 0 the panel shows enemies 0 and
    // 1, so one is below; coming back from 2 it shows 1 and 2, so one is above. The scroll moves
    // only when the target is out of sight.
    const std::vector<std::pair<int, std::string>> steps = {{0, "▾ 1 more · e scrolls"},
                                                            {1, "▾ 1 more · e scrolls"},
                                                            {2, "▴ 1 more · e scrolls"},
                                                            {1, "▴ 1 more · e scrolls"},
                                                            {0, "▾ 1 more · e scrolls"}};
    for (const auto& [target, marker] : steps) {
        scroll = scroll_showing(enemies, scroll, target);
        const ListRows rows = list_rows(enemies, scroll);
        // The shown items run from first up to, but not including, first + shown.
        EXPECT_GE(target, rows.first);
        EXPECT_LT(target, rows.first + rows.shown);
        EXPECT_EQ(marker_text(rows, "e"), marker) << "target " << target;
    }
    // Seven one-row items without gaps in 3 rows: the marker takes a row, so two items show. From
    // scroll 2 those are items 2 and 3, with 2 above and 7 - 2 - 2 = 3 below.
    EXPECT_EQ(marker_text(list_rows({7, 1, 0, 3}, 2), "b"), "▴ 2 more · ▾ 3 more · b scrolls");
    // Two items in three rows fit, so the text is empty and no row is given to a marker.
    EXPECT_EQ(marker_text(list_rows({2, 1, 0, 3}, 0), "b"), "");
}

// --- Keys above the game's questions ---

Key letter(char value) {
    // The letter's character code travels in the same field that holds a digit's number, so the
    // value means nothing without its kind.
    return {KeyKind::letter, value};
}
Key digit(std::int32_t value) {
    return {KeyKind::digit, value};
}
const Key HELP{KeyKind::help, 0};
const Key CTRL_D{KeyKind::end_of_input, 0};
const Key UP{KeyKind::arrow, 0};

// Turns a key into text, so that a failed comparison prints something readable. Help and the page
// keys all become "other", which no case expects, so letting one of them through to the game fails
// the case.
std::string text_of(const Key& key) {
    switch (key.kind) {
    case KeyKind::digit:
        return std::to_string(key.value);
    case KeyKind::letter:
        return std::string(1, static_cast<char>(key.value));
    case KeyKind::arrow:
        return "arrow " + std::to_string(key.value);
    case KeyKind::end_of_input:
        return "Ctrl-D";
    default:
        return "other";
    }
}

// One run of keys through a fresh layer at a fixed situation. An empty `passed` means that the
// layer kept every key for itself.
struct LayerCase {
    const char* name;
    Situation situation;
    std::vector<Key> keys;
    std::vector<std::string> passed; // every key let through, in order
    std::string prompt;              // the question asked after the last key, if one is
    Scroll scroll = Scroll::none;    // what the last key scrolls
};

// The menus with numbers of their own, not the game's: every number the layer hands
// must come from the question.
constexpr std::int32_t SEARCH = 4;
constexpr std::int32_t QUIT = 7;
// An arrow pressed at the combat menu has to become two keys, this number and then the arrow, as
// in the case that expects "5" followed by "arrow 0".
constexpr std::int32_t CAST = 5;

// What the game asks at `situation`.
std::optional<Question> asked_at(Situation situation) {
    // The fallen hero is asked the same question as at the main menu. The situations with no
    // question are listed by name rather than caught by a default, which lets a compiler point out
    // a new one that was not considered.
    switch (situation) {
    case Situation::main_menu:
    case Situation::hero_fallen:
        return MainMenuAsked{SEARCH, QUIT};
    case Situation::your_turn:
        return CombatMenuAsked{1, CAST, 6, 9, 0.5f, {}};
    case Situation::composing:
        return CastKeyAsked{};
    case Situation::quitting:
    case Situation::other:
        break;
    }
    return std::nullopt;
}

// A question holds back the key that raised it. On y the layer passes that first key, not the y: 7
// then y gives the game "7", and l then y gives "l". On another key both are dropped. Ctrl-D is
// never held back, neither by a question nor by the help.
const std::vector<LayerCase> layer_cases = {
    {"the quit number at the main menu asks",
     Situation::main_menu,
     {digit(QUIT)},
     {},
     "Quit the game? (y/n)"},
    {"and y quits", Situation::main_menu, {digit(QUIT), letter('y')}, {"7"}, ""},
    {"any other key goes back", Situation::main_menu, {digit(QUIT), digit(1)}, {}, ""},
    {"after the fall too", Situation::hero_fallen, {digit(QUIT), letter('Y')}, {"7"}, ""},
    {"another number goes on at once", Situation::main_menu, {digit(2)}, {"2"}, ""},
    {"the search number starts an encounter at once",
     Situation::main_menu,
     {digit(SEARCH)},
     {"4"},
     ""},
    {"l at your turn says the enemies due still act",
     Situation::your_turn,
     {letter('l')},
     {},
     "Leave? The enemies due this round still act first. (y/n)"},
    {"and y leaves", Situation::your_turn, {letter('l'), letter('y')}, {"l"}, ""},
    {"n stays", Situation::your_turn, {letter('l'), letter('n'), digit(3)}, {"3"}, ""},
    {"Ctrl-D quits without a question", Situation::main_menu, {CTRL_D}, {"Ctrl-D"}, ""},
    {"Ctrl-D quits at a question", Situation::your_turn, {letter('l'), CTRL_D}, {"Ctrl-D"}, ""},
    {"an arrow at your turn starts the cast with it",
     Situation::your_turn,
     {UP},
     {"5", "arrow 0"},
     ""},
    {"an arrow while composing is an arrow", Situation::composing, {UP}, {"arrow 0"}, ""},
    {"help takes the key after it too", Situation::your_turn, {HELP, digit(3)}, {}, ""},
    {"then keys count again", Situation::your_turn, {HELP, digit(3), digit(3)}, {"3"}, ""},
    {"a question is answered no by any key but y",
     Situation::main_menu,
     {digit(QUIT), HELP},
     {},
     ""},
    {"Ctrl-D quits from the help", Situation::composing, {HELP, CTRL_D}, {"Ctrl-D"}, ""},
    {"PgUp scrolls the log",
     Situation::your_turn,
     {{KeyKind::page_up, 0}},
     {},
     "",
     Scroll::log_back},
    {"PgDn", Situation::composing, {{KeyKind::page_down, 0}}, {}, "", Scroll::log_on},
    {"b scrolls the book", Situation::your_turn, {letter('b')}, {}, "", Scroll::book},
    {"e the enemies", Situation::main_menu, {letter('e')}, {}, "", Scroll::enemies},
};

TEST(KeysLayer, HelpQuestionsAndScrollingComeBeforeTheGamesKeys) {
    for (const LayerCase& test : layer_cases) {
        SCOPED_TRACE(test.name);
        // The layer remembers an open question or help between keys, so it must outlive the key
        // loop but not the case, or one case's question would swallow the next one's first key.
        Layer layer;
        std::vector<std::string> passed;
        Scroll scroll = Scroll::none;
        for (const Key& key : test.keys) {
            // The situation and its question stay the same for every key of a case, as no game is
            // there to move on. What changes from key to key is the layer's own state alone.
            const Passed through =
                through_layer(layer, test.situation, asked_at(test.situation), key);
            for (const Key& next : through.keys) {
                passed.push_back(text_of(next));
            }
            // Overwritten by each key, so a scroll asked for by an earlier key does not count.
            scroll = through.scroll;
        }
        EXPECT_EQ(passed, test.passed);
        EXPECT_EQ(asking_prompt(layer), test.prompt);
        EXPECT_EQ(scroll, test.scroll);
    }
}

// --- The log's history ---

History history_of(int count) {
    // Lines are numbered from 0 in the order they were added, so the text of a visible line tells
    // its place in the whole log.
    History history;
    for (int line = 0; line < count; ++line) {
        add_line(history, {"line " + std::to_string(line), Meaning::other});
    }
    return history;
}

std::vector<std::string> texts(const std::vector<LogLine>& lines) {
    std::vector<std::string> shown;
    for (const LogLine& line : lines) {
        shown.push_back(line.text);
    }
    return shown;
}

TEST(KeysHistory, ScrollsBackToTheOldestAndOnToTheNewest) {
    History history = history_of(30);
    // The view is given in rows and ends at the newest line, oldest first: 30 lines in 3 rows show
    // 27 to 29.
    EXPECT_EQ(texts(visible_lines(history, 3)),
              (std::vector<std::string>{"line 27", "line 28", "line 29"}));
    EXPECT_FALSE(is_scrolled(history));
    // The first number is how far to go and the second the rows of the view, which set where
    // scrolling has to stop: with the first line at the top, not at the bottom.
    scroll_back(history, 3, 3);
    EXPECT_TRUE(is_scrolled(history));
    EXPECT_EQ(texts(visible_lines(history, 3)),
              (std::vector<std::string>{"line 24", "line 25", "line 26"}));
    // A line that comes while scrolled back leaves the view where it was.
    add_line(history, {"line 30", Meaning::hero_hurt});
    EXPECT_EQ(texts(visible_lines(history, 3)).front(), "line 24");
    // Asking for 100 lines back in a log of 31 stops at the oldest full view instead of running
    // off the start.
    scroll_back(history, 100, 3);
    EXPECT_EQ(texts(visible_lines(history, 3)),
              (std::vector<std::string>{"line 0", "line 1", "line 2"}));
    scroll_on(history, 2);
    EXPECT_EQ(texts(visible_lines(history, 3)).front(), "line 2");
    scroll_to_newest(history);
    EXPECT_EQ(texts(visible_lines(history, 3)).back(), "line 30");
    // Already at the newest line, scrolling on changes nothing and does not leave the view marked
    // as scrolled.
    scroll_on(history, 5);
    EXPECT_FALSE(is_scrolled(history));
}

TEST(KeysHistory, KeepsTheLastThousandLinesAndMarksThoseDropped) {
    // A log shorter than the view gives only the lines it has, with no blank rows to fill it up.
    EXPECT_EQ(texts(visible_lines(history_of(2), 3)),
              (std::vector<std::string>{"line 0", "line 1"}));
    History history = history_of(100'000);
    EXPECT_EQ(history.lines.size(), HISTORY_LINES);
    // The lines kept and the lines dropped must add up to all those added: 1000 kept of 100,000
    // leaves 99,000 dropped, the figure shown at the top of the log.
    EXPECT_EQ(history.dropped, 100'000 - HISTORY_LINES);
    EXPECT_EQ(texts(visible_lines(history, 2)).back(), "line 99999");
    // 5000 is more than the log holds, so the view stops at its top. The notice about dropped
    // lines takes one of the four rows there, which leaves three for the lines themselves.
    scroll_back(history, 5000, 4);
    EXPECT_EQ(texts(visible_lines(history, 4)),
              (std::vector<std::string>{"… 99000 older lines dropped", "line 99000", "line 99001",
                                        "line 99002"}));
    // Held at the oldest, the view stays there as lines come and go.
    add_line(history, {"line 100000", Meaning::other});
    EXPECT_EQ(texts(visible_lines(history, 4)).front(), "… 99001 older lines dropped");
}

TEST(KeysHistory, EachMeaningHasAMarkOfItsOwnWithoutColour) {
    std::set<std::string> marks;
    for (const Meaning meaning : {Meaning::hero_hurt, Meaning::enemy_hurt, Meaning::miss,
                                  Meaning::refusal, Meaning::other}) {
        marks.insert(meaning_mark(meaning));
        // Marks of one width keep the texts of the log in one column, whatever each line means.
        EXPECT_EQ(cells(meaning_mark(meaning)), 2);
    }
    EXPECT_EQ(marks.size(), 5U);
}

// --- Help ---

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(KeysHelp, SaysTheKeysOfTheQuestionTheSpellsFleeingAndWhatCarriesOver) {
    std::vector<Spell> book;
    // The built-in spells fill the book, and the rows looked for below hold their keys, mana and
    // damage. A change to those spells has to be carried over here.
    init_spells(book);
    struct Topic {
        HelpTopic topic;
        std::vector<std::string> keys;
    };
    // The menus' numbers, each the question's (not the game's own 1, 2, 3).
    for (const Topic& topic : std::vector<Topic>{
             {HelpTopic::main_menu, {"  4 ", "  7 "}},
             {HelpTopic::your_turn, {"  5, arrows", "  6 ", "  l ", "enemies due still act"}},
             {HelpTopic::casting, {"  arrows", "  Enter", "  Backspace", "Esc"}},
             {HelpTopic::targeting, {"  ↑ ↓", "Enter", "  0 1", "Esc"}},
             {HelpTopic::hero_fallen, {"  4 ", "0 health", "  q "}}}) {
        // Choosing a target has no question of its own in this table, so it is given the combat
        // menu's. Casting gets the composing question, and the two remaining topics get the main
        // menu's.
        const Situation at = topic.topic == HelpTopic::your_turn   ? Situation::your_turn
                             : topic.topic == HelpTopic::casting   ? Situation::composing
                             : topic.topic == HelpTopic::targeting ? Situation::your_turn
                                                                   : Situation::main_menu;
        const std::vector<std::string> lines = help_lines(topic.topic, asked_at(at), book);
        const std::string text = joined(lines);
        for (const std::string& key : topic.keys) {
            EXPECT_NE(text.find(key), std::string::npos) << key;
        }
        for (const char* common : {"PgUp PgDn", "Ctrl-D", "lowest Menace", "stay lost", "fresh",
                                   "  Lightning     ↓ ↑ ← ↑        20    10  one enemy",
                                   "  Fire Ball     ↑ → ↑          10     5  every enemy",
                                   "  Tailwind CSS  ↑ ↑ ↑ ↵         8     4  one enemy"}) {
            EXPECT_NE(text.find(common), std::string::npos) << common;
        }
        // Inside the borders of the smallest screen, and all of it on it.
        for (const std::string& line : lines) {
            // The smallest screen is 80 columns by 24 lines, so 76 cells leave 4 columns for the
            // borders and the space beside them, and 20 lines leave 4 rows.
            EXPECT_LE(cells(line), 76) << line;
        }
        EXPECT_LE(lines.size(), 20U);
        // None of the game's own numbers among the question's keys, before what holds
        // everywhere.
        const std::string keys = text.substr(0, text.find("Anywhere:"));
        // The two spaces before a number and the one after it match it only as a key at the start
        // of its row. In "  0 1" a single space comes before the 1, so that row is no match.
        for (const char* game_number : {"  1 ", "  2 ", "  3 "}) {
            EXPECT_EQ(keys.find(game_number), std::string::npos) << game_number;
        }
    }
}

// --- The run's tally ---

TEST(KeysTally, TheSummarySaysEachFigureAndHowTheRunEnded) {
    Tally tally;
    tally.hero = "Zorv le dieu";
    tally.encounters = 3;
    // Fire Ball is counted twice, so it takes a single entry with 2 in the summary, and the total
    // is 2 + 1 = 3.
    for (const char* spell : {"Fire Ball", "Lightning", "Fire Ball"}) {
        count_cast(tally, spell);
    }
    tally.damage_dealt = 40;
    tally.damage_taken = 70;
    tally.enemies_fallen = 1;
    tally.escapes_tried = 2;
    tally.escapes_made = 1;
    // This flag chooses the last line: set, the run ended in the current encounter, 3; not set, it
    // ended between encounters.
    tally.in_encounter = true;
    EXPECT_EQ(casts_in_all(tally), 3);
    EXPECT_EQ(summary_lines(tally),
              (std::vector<std::string>{"spellduel-keys: Zorv le dieu's run", "  Encounters met: 3",
                                        "  Spells cast: 3 (Fire Ball 2, Lightning 1)",
                                        "  Damage dealt: 40, taken: 70", "  Enemies fallen: 1",
                                        "  Escapes: 2 tried, 1 made",
                                        "  The run ended as you quit, in encounter 3."}));
    // A fall takes precedence over quitting, even with in_encounter still set. The line takes its
    // number from the fall, 2, and not from the 3 encounters met, since the player can go on after
    // falling.
    tally.fell = true;
    tally.fall = {2, "Arzkalin", "Lightning"};
    EXPECT_EQ(summary_lines(tally).back(),
              "  The run ended when Zorv le dieu fell to Arzkalin's Lightning, in encounter 2.");
    // The fallen hero's screen names the number the main menu starts an encounter with.
    const std::vector<std::string> fallen = fallen_lines(tally, MainMenuAsked{SEARCH, QUIT});
    EXPECT_EQ(fallen.front(), "Zorv le dieu has fallen");
    EXPECT_NE(std::find_if(fallen.begin(), fallen.end(),
                           [](const std::string& line) {
                               return line.find(": 4 starts a new encounter") != std::string::npos;
                           }),
              fallen.end());
    // Starting from an empty tally clears the fall and the encounter flag as well, either of which
    // would change the last line.
    tally = Tally{};
    tally.hero = "Zorv le dieu";
    tally.encounters = 1;
    // With no casts the line ends at the total, without empty brackets.
    EXPECT_EQ(summary_lines(tally)[2], "  Spells cast: 0");
    EXPECT_EQ(summary_lines(tally).back(), "  The run ended as you quit, between encounters.");
}

// --- What the numbers mean ---

TEST(KeysReadings, HealthBarsWarnAtTwoThirdsAndAtAThird) {
    struct Band {
        std::int32_t current;
        std::int32_t maximum;
        HealthBand band;
    };
    // Both limits belong to the middle band: 20/30 and 10/30 are exactly two thirds and one third.
    // Just outside, 34/50 is high, as 3 x 34 = 102 passes 2 x 50, and 16/50 is low, as 3 x 16 = 48
    // falls short of 50. A maximum of 0 gives the middle band and must not divide by zero.
    for (const Band& test : std::vector<Band>{{50, 50, HealthBand::high},
                                              {34, 50, HealthBand::high},
                                              {33, 50, HealthBand::middle},
                                              {20, 30, HealthBand::middle},
                                              {17, 50, HealthBand::middle},
                                              {10, 30, HealthBand::middle},
                                              {16, 50, HealthBand::low},
                                              {0, 50, HealthBand::low},
                                              {0, 0, HealthBand::middle}}) {
        EXPECT_EQ(health_band(test.current, test.maximum), test.band)
            << test.current << "/" << test.maximum;
    }
}

// At the first turn, countdowns drawn before the enemies count down: Arzkalin's 1/10
// comes right after the hero, Coindithaï's 11/20 after the hero's next turn.
TEST(KeysReadings, TurnOrderIsCountedInTheHerosTurns) {
    struct Turn {
        std::int32_t countdown;
        std::int32_t hero_period;
        const char* when;
    };
    // The countdown is divided by the hero's period and rounded up: 10/10 is 1, "after you"; 11/10
    // becomes 2, "after your next turn"; 21/10 becomes 3, "in 3 turns". A countdown of 0 is a case
    // apart, an enemy that never acts.
    for (const Turn& test : std::vector<Turn>{{1, 10, "after you"},
                                              {11, 10, "after your next turn"},
                                              {10, 10, "after you"},
                                              {20, 10, "after your next turn"},
                                              {21, 10, "in 3 turns"},
                                              {35, 10, "in 4 turns"},
                                              {3, 1, "in 3 turns"},
                                              {0, 10, "never"}}) {
        EXPECT_EQ(when_acting(test.countdown, test.hero_period), test.when) << test.countdown;
    }
}

// --- Text ---

TEST(KeysText, TextThatDoesNotFitEndsInAnEllipsis) {
    EXPECT_EQ(ellipsized("Your turn", 9), "Your turn");
    // The ellipsis takes a cell of the width, so at 8 only seven characters of the text remain.
    EXPECT_EQ(ellipsized("Your turn", 8), "Your tu…");
    EXPECT_EQ(ellipsized("→ → →", 4), "→ →…");
    // Width is counted in cells, not bytes: ï takes two bytes in UTF-8 but one cell, so the name
    // fits in exactly 10.
    EXPECT_EQ(ellipsized("Coindithaï", 10), "Coindithaï");
    EXPECT_EQ(ellipsized("Coindithaï", 9), "Coindith…");
    // At width 1 only the ellipsis fits, and at 0 not even that, so the result is empty.
    EXPECT_EQ(ellipsized("abc", 1), "…");
    EXPECT_EQ(ellipsized("abc", 0), "");
    EXPECT_EQ(cells(padded("ï", 3)), 3);
    EXPECT_EQ(right_aligned("ï", 3), "  ï");
}

// Under ASCII each mark of the screen reads as itself: none is a border's or an arrow's
// stand-in, nor one of the log's marks, nor another mark's.
TEST(KeysText, InAsciiEachMarkHasAStandInOfItsOwn) {
    std::set<std::string> taken;
    for (const char* drawn : {"─", "│", "┌", "┐", "└", "┘", "↑", "→", "↓", "←", "█"}) {
        taken.insert(in_ascii(drawn));
    }
    for (const Meaning meaning :
         {Meaning::hero_hurt, Meaning::enemy_hurt, Meaning::miss, Meaning::refusal}) {
        // Only the first character of a log mark tells it apart here. Meaning::other is left out
        // of this list.
        taken.insert(meaning_mark(meaning).substr(0, 1));
    }
    // A spell still possible, the chosen target, short of mana, fallen, more above, more
    // below, between items, Enter's mark, a bar's empty part.
    for (const char* mark : {"▸", "▶", "✗", "†", "▴", "▾", "·", "↵", "░"}) {
        const std::string ascii = in_ascii(mark);
        EXPECT_TRUE(taken.insert(ascii).second) << mark << " reads as " << ascii;
        // Bytes above 0x7f fail whether char is signed or not: as negative values they are below
        // the space, as positive ones they are past the upper limit. A space fails too, since a
        // blank mark could not be seen.
        EXPECT_TRUE(std::all_of(ascii.begin(), ascii.end(), [](char byte) {
            return byte > ' ' && byte < 0x7f;
        })) << mark;
    }
    // The same → reads in two ways: "->" between two numbers, where it shows a change, and ">" in
    // a row of arrows, where it is a key. The text can thus grow by a cell under ASCII.
    EXPECT_EQ(in_ascii("shield 60 → 50 · ↑ → ↑"), "shield 60 -> 50 : ^ > ^");
    EXPECT_EQ(in_ascii("Coindithaï"), "Coindithai");
}

TEST(KeysText, ThePromptLineEndsInItsTailWhateverItsLength) {
    // The tail's 7 cells leave 13 of the 20. The text takes 10, and 3 spaces push the tail to the
    // right edge.
    EXPECT_EQ(with_tail(" Your turn", "? help ", 20), " Your turn   ? help ");
    // One space is kept before the tail, so a long text gets 20 - 7 - 1 = 12 cells: eleven of its
    // own and the ellipsis.
    EXPECT_EQ(with_tail(" Your turn: 2 Cast", "? help ", 20), " Your turn:… ? help ");
    EXPECT_EQ(cells(with_tail(std::string(200, 'x'), "? help ", 80)), 80);
}

TEST(KeysText, TextIsWrappedAtSpacesToTheWidth) {
    using Lines = std::vector<std::string>;
    // "q quits," takes 8 cells and the next word would make 15, so the line breaks there. The
    // space at a break is dropped and starts no line.
    EXPECT_EQ(broken_at_spaces("q quits, asking first", 10),
              (Lines{"q quits,", "asking", "first"}));
    EXPECT_EQ(broken_at_spaces("q quits, asking first", 80), (Lines{"q quits, asking first"}));
    // A word wider than the line is cut inside: "80×24;" gives two pieces of 3 cells, with ×
    // counted as one, and "this" leaves its last letter on a line of its own.
    EXPECT_EQ(broken_at_spaces("80×24; this", 3), (Lines{"80×", "24;", "thi", "s"}));
    // An empty text gives no lines at all, not one empty line.
    EXPECT_EQ(broken_at_spaces("", 5), Lines{});
    // From width 1 upwards, narrower than nearly every word of the message, no line may pass the
    // width, so a window too small for the game can still show why.
    for (int width = 1; width < 30; ++width) {
        for (const std::string& line :
             broken_at_spaces("spellduel-keys needs at least 80×24; this one is 7×3.", width)) {
            EXPECT_LE(cells(line), width);
        }
    }
}

} // namespace
