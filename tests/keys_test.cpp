// spellduel-keys' own logic, apart from the core: how the terminal's codes become keys,
// its command line, and where the panels go in cells, which rows they show and how the
// spell book's columns and a bar's cells are sized.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <curses.h>
#include <gtest/gtest.h>

#include "decoder.h"
#include "layout.h"
#include "options.h"
#include "player.h"
#include "text.h"

namespace {

// `texts`, each ended by a newline.
std::string lines(std::initializer_list<std::string> texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += text + "\n";
    }
    return joined;
}

// --- The command line ---

TEST(KeysOptions, HelpAndVersionPrintAndEndWell) {
    const Options help = options_of({"--help"});
    EXPECT_EQ(help.wants, Wants::print);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(
        help.text.rfind("Usage: spellduel-keys [--help | --version | --runs | --no-record]\n", 0),
        0U);
    const Options version = options_of({"--version"});
    EXPECT_EQ(version.wants, Wants::print);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.text, "spellduel-keys (spellduel) 1.0.0\n");
    EXPECT_EQ(options_of({}).wants, Wants::play);
}

TEST(KeysOptions, AnythingElseIsRefusedInOneLine) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"-h"}, {"--help", "x"}, {"play"}, {""}}) {
        const Options refused = options_of(arguments);
        EXPECT_EQ(refused.wants, Wants::refuse) << arguments.front();
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.text.find('\n'), std::string::npos);
        EXPECT_NE(refused.text.find("--help"), std::string::npos);
    }
    EXPECT_EQ(options_of({"--help", "x"}).text,
              "spellduel-keys: unexpected argument 'x'; try 'spellduel-keys --help'");
}

// --- Panels ---

// Every item of a list, scrolled page by page with its key: each one is seen, the
// marker shows while some are not, and the pages come round to the top.
std::set<int> seen_paging(const ListShape& shape, bool& marker_always) {
    std::set<int> seen;
    marker_always = true;
    int scroll = 0;
    for (int page = 0; page < shape.items + 1; ++page) {
        const ListRows rows = list_rows(shape, scroll);
        marker_always =
            marker_always && rows.marker && rows.above + rows.shown + rows.below == shape.items;
        for (int item = rows.first; item < rows.first + rows.shown; ++item) {
            seen.insert(item);
        }
        scroll = rows.first + rows.shown >= shape.items ? 0 : rows.first + rows.shown;
        if (scroll == 0) {
            break;
        }
    }
    // After the last page, the first again.
    EXPECT_EQ(scroll, 0);
    return seen;
}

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
        const Layout layout = layout_of(test.columns, test.lines, test.spells);
        for (const auto& [shape, marker] :
             {std::pair{book_list(layout, test.spells, 1), test.book_marker},
              std::pair{enemy_list(layout, test.enemies), test.enemy_marker}}) {
            const ListRows top = list_rows(shape, 0);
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
    for (const auto& [columns, lines, spells] :
         {std::tuple{80, 24, 6}, {80, 24, 7}, {100, 40, 7}, {120, 30, 12}, {81, 25, 50}}) {
        const Layout layout = layout_of(columns, lines, spells);
        EXPECT_EQ(layout.hero.width + layout.book.width, columns);
        EXPECT_EQ(layout.enemies.y + layout.enemies.height, layout.notice_y);
        EXPECT_EQ(layout.log.y, layout.book.y + layout.book.height);
        EXPECT_EQ(layout.log.y + layout.log.height, layout.notice_y);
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
    int scroll = 0;
    const std::vector<std::pair<int, std::string>> steps = {{0, "▾ 1 more · e scrolls"},
                                                            {1, "▾ 1 more · e scrolls"},
                                                            {2, "▴ 1 more · e scrolls"},
                                                            {1, "▴ 1 more · e scrolls"},
                                                            {0, "▾ 1 more · e scrolls"}};
    for (const auto& [target, marker] : steps) {
        scroll = scroll_showing(enemies, scroll, target);
        const ListRows rows = list_rows(enemies, scroll);
        EXPECT_GE(target, rows.first);
        EXPECT_LT(target, rows.first + rows.shown);
        EXPECT_EQ(marker_text(rows, "e"), marker) << "target " << target;
    }
    EXPECT_EQ(marker_text(list_rows({7, 1, 0, 3}, 2), "b"), "▴ 2 more · ▾ 3 more · b scrolls");
    EXPECT_EQ(marker_text(list_rows({2, 1, 0, 3}, 0), "b"), "");
}

// The book's columns are sized to what they hold: the built-in book in the 36 cells
// inside an 80-column screen's book as it always was, and a name of 24 characters shown
// whole: at 80x24 the Hits column gives way and it wraps beside its keys, at 120x40 it
// stands on one row with every column.
TEST(KeysLayout, TheBooksColumnsAreSizedToTheirContent) {
    const std::vector<std::string> built_in = {
        "Spell", "Fire Ball", "Tsunami", "Tailwind CSS", "Rolling Rock", "Lightning", "Bubble"};
    const std::vector<std::string> keys = {"Keys",    "↑ → ↑",   "↑ ↓ →",  "↑ ↑ ↑ ↵",
                                           "↓ ↑ ← ↵", "↓ ↑ ← ↑", "↑ ↑ ↑ ↑"};
    const std::vector<int> numbers = {3, 4, 4}; // Dmg, Mana, Hits
    const auto inside = [](int columns) { return layout_of(columns, 24, 6).book.width - 4; };
    const BookColumns usual = book_columns(built_in, keys, numbers, inside(80));
    EXPECT_EQ(std::vector<int>({usual.mark, usual.name, usual.keys, usual.damage, usual.mana,
                                usual.hits, usual.item_rows}),
              std::vector<int>({2, 13, 8, 3, 5, 5, 1}));

    std::vector<std::string> long_names = built_in;
    long_names.push_back("Arcane Spiral of Thorns!"); // 24 characters
    std::vector<std::string> long_keys = keys;
    long_keys.push_back("↓ ↓ ↑ ↑");
    for (const auto& [columns, rows, hits] : {std::tuple{80, 2, 0}, {120, 1, 5}}) {
        SCOPED_TRACE(columns);
        const int width = inside(columns);
        const BookColumns sized = book_columns(long_names, long_keys, numbers, width);
        EXPECT_EQ(sized.item_rows, rows);
        EXPECT_EQ(sized.hits, hits);
        EXPECT_LE(sized.mark + sized.name + sized.keys + sized.damage + sized.mana + sized.hits,
                  width);
        // Every piece of the name in its column, nothing of it cut.
        std::string whole;
        for (const std::string& piece : wrapped(long_names.back(), sized.name - 1)) {
            EXPECT_LE(cells(piece), sized.name - 1);
            whole += (whole.empty() ? "" : " ") + piece;
        }
        EXPECT_EQ(whole, long_names.back());
    }
}

// A bar is empty only at 0 and full only when its stat is: 1 health of 70 still shows,
// 69 of 70 does not look whole.
TEST(KeysLayout, ABarIsEmptyOnlyAtZeroAndFullOnlyWhenFull) {
    for (const auto& [current, maximum, room, cells_filled] : {std::tuple{0, 70, 21, 0},
                                                               {1, 70, 21, 1},
                                                               {35, 70, 21, 11},
                                                               {69, 70, 21, 20},
                                                               {70, 70, 21, 21},
                                                               {5, 0, 21, 0},
                                                               {80, 70, 21, 21},
                                                               {-3, 70, 21, 0},
                                                               {1, 2, 1, 1}}) {
        EXPECT_EQ(bar_cells(current, maximum, room), cells_filled)
            << current << "/" << maximum << " in " << room;
    }
}

// The help with ten spells in the book, in the room of 80x24, where it fits and PgDn
// closes it as any key does, and in one of six rows, where it scrolls: read page by
// page, every row of it is seen, and the help stays open.
TEST(KeysLayout, TheHelpIsReadWholeByScrolling) {
    Model model;
    model.has_hero = true;
    init_default_mage(model.hero);
    while (model.hero.spells.size() < 10) {
        Spell spell = model.hero.spells.front();
        spell.name.append(1, ' ').append(std::to_string(model.hero.spells.size()));
        model.hero.spells.push_back(spell);
    }
    model.main_menu = MainMenuAsked{1, 2};
    model.question = *model.main_menu;
    const Room screen = room_for(80, 24, book_of(model, Side{}), 0, true, true, false);
    EXPECT_EQ(screen.help_width,
              help_area(layout_for(80, 24, book_of(model, Side{}), true, false)).width - 4);
    for (const int rows : {screen.help_rows, 6}) {
        SCOPED_TRACE(rows);
        Room room = screen;
        room.help_rows = rows;
        Side side;
        take_key(side, model, {KeyKind::help, 0}, room);
        const Frame opened = frame_of(model, side, room);
        ASSERT_TRUE(opened.help);
        const std::vector<std::string> all =
            wrapped_paragraphs(opened.help->paragraphs, room.help_width, 0);
        if (static_cast<int>(all.size()) <= rows) {
            take_key(side, model, {KeyKind::page_down, 0}, room);
            EXPECT_FALSE(side.help) << "PgDn left a help that fits open";
            continue;
        }
        std::set<int> seen;
        for (int page = 0; page <= static_cast<int>(all.size()); ++page) {
            const Frame frame = frame_of(model, side, room);
            ASSERT_TRUE(frame.help);
            const ListRows shown =
                list_rows({static_cast<int>(all.size()), 1, 0, rows}, frame.help->first);
            for (int row = shown.first; row < shown.first + shown.shown; ++row) {
                seen.insert(row);
            }
            take_key(side, model, {KeyKind::page_down, 0}, room);
        }
        EXPECT_EQ(seen.size(), all.size());
        EXPECT_TRUE(side.help) << "paging closed the help";
        // Paged on past its end, the help stands at its last page: one PgUp moves it.
        const auto first_shown = [&] {
            return list_rows({static_cast<int>(all.size()), 1, 0, rows},
                             frame_of(model, side, room).help->first)
                .first;
        };
        const int at_end = first_shown();
        take_key(side, model, {KeyKind::page_up, 0}, room);
        EXPECT_LT(first_shown(), at_end) << "PgUp after paging past the end";
    }
}

// --- The decoder ---

// A pause of the keyboard in a run of codes.
constexpr int PAUSE = -1;

std::string text_of(const Key& key) {
    switch (key.kind) {
    case KeyKind::none:
        return "none";
    case KeyKind::arrow:
        return "arrow " + std::to_string(key.value);
    case KeyKind::digit:
        return "digit " + std::to_string(key.value);
    case KeyKind::letter:
        return "letter " + std::string(1, static_cast<char>(key.value));
    case KeyKind::enter:
        return "enter";
    case KeyKind::backspace:
        return "backspace";
    case KeyKind::escape:
        return "escape";
    case KeyKind::end_of_input:
        return "end_of_input";
    case KeyKind::resize:
        return "resize";
    case KeyKind::page_up:
        return "page_up";
    case KeyKind::page_down:
        return "page_down";
    case KeyKind::help:
        return "help";
    case KeyKind::space:
        return "space";
    case KeyKind::tab:
        return "tab";
    case KeyKind::home:
        return "home";
    case KeyKind::end:
        return "end";
    case KeyKind::book_row:
        return "book_row " + std::to_string(key.value);
    case KeyKind::enemy:
        return "enemy " + std::to_string(key.value);
    }
    return "?";
}

// The keys that `codes` make, one line each; a key that is none is left out. The keys
// the decoder owes are taken before each code, as the game's streams take them.
std::string keys_of(KeyDecoder& decoder, const std::vector<int>& codes) {
    std::string text;
    const auto take = [&text](const Key& key) {
        if (key.kind != KeyKind::none) {
            text += text_of(key) + "\n";
        }
    };
    const auto take_owed = [&decoder, &take] {
        for (Key owed = owed_key(decoder); owed.kind != KeyKind::none; owed = owed_key(decoder)) {
            take(owed);
        }
    };
    for (const int code : codes) {
        take_owed();
        take(code == PAUSE ? end_of_burst(decoder) : decode(decoder, code));
    }
    take_owed();
    return text;
}

std::vector<int> keypad_digits() {
    std::vector<int> codes;
    for (int digit = 0; digit < 10; ++digit) {
        // The ten codes are consecutive. The row of codes that are no key tries the one right
        // after them, KEYPAD_DIGIT_0 + 10.
        codes.push_back(KEYPAD_DIGIT_0 + digit);
    }
    return codes;
}

TEST(Decoder, CodesToKeys) {
    const struct {
        const char* name;
        std::vector<int> codes;
        std::string keys;
    } runs[] = {
        {"arrows",
         {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT},
         lines({"arrow 0", "arrow 1", "arrow 2", "arrow 3"})},
        {"digits", {'0', '5', '9'}, lines({"digit 0", "digit 5", "digit 9"})},
        {"keypad digits", keypad_digits(),
         lines({"digit 0", "digit 1", "digit 2", "digit 3", "digit 4", "digit 5", "digit 6",
                "digit 7", "digit 8", "digit 9"})},
        {"letters",
         {'q', 'y', 'Y', 'l', 'z', 'A'},
         lines({"letter q", "letter y", "letter Y", "letter l", "letter z", "letter A"})},
        {"Enter", {'\r', '\n', KEY_ENTER}, lines({"enter", "enter", "enter"})},
        {"Backspace", {KEY_BACKSPACE, 127, 8}, lines({"backspace", "backspace", "backspace"})},
        {"Ctrl-D", {4}, lines({"end_of_input"})},
        {"a resize", {KEY_RESIZE}, lines({"resize"})},
        // A resize, or a return from a stop, is told at once: Escape still counts after it.
        {"a resize right after Escape", {27, KEY_RESIZE, PAUSE}, lines({"resize", "escape"})},
        {"a resize inside a colour reply", {27, ']', '1', KEY_RESIZE, '2', 7}, lines({"resize"})},
        {"help, and the log's scroll keys",
         {'?', KEY_F(1), KEY_PPAGE, KEY_NPAGE},
         lines({"help", "help", "page_up", "page_down"})},
        {"codes that are no key", {0, '@', KEY_F(2), KEY_IC, 200, KEYPAD_DIGIT_0 + 10}, ""},
        {"Space, Tab, Home and End",
         {' ', '\t', KEY_HOME, KEY_END},
         lines({"space", "tab", "home", "end"})},
        {"Home and End as terminals send them",
         {27,  '[', 'H', 27,  '[', 'F', 27, 'O', 'H', 27,  'O', 'F', 27,  '[',
          '1', '~', 27,  '[', '4', '~', 27, '[', '7', '~', 27,  '[', '8', '~'},
         lines({"home", "end", "home", "end", "home", "end", "home", "end"})},
        {"Home with a modifier is another key", {27, '[', '1', ';', '5', 'H'}, ""},
        {"Alt+1", {27, '1'}, ""},
        {"Escape alone, then a pause", {27, PAUSE}, lines({"escape"})},
        {"Escape twice", {27, 27, PAUSE}, lines({"escape", "escape"})},
        {"Escape twice, then Alt+1", {27, 27, '1'}, lines({"escape"})},
        {"a pause between keys", {'1', PAUSE, '2', PAUSE}, lines({"digit 1", "digit 2"})},
        {"a control sequence (Ctrl+↑)", {27, '[', '1', ';', '5', 'A'}, ""},
        {"a function key's sequence (F2)", {27, 'O', 'Q'}, ""},
        {"a control sequence cut short by a pause", {27, '[', '1', ';', PAUSE}, ""},
        {"a control sequence broken by Enter", {27, '[', '2', '\r'}, lines({"enter"})},
        {"a control sequence broken by an arrow", {27, '[', '2', KEY_UP}, lines({"arrow 0"})},
        {"a colour reply ended by BEL",
         {27, ']', '1', '1', ';', 'r', 'g', 'b', ':', '1', '2', '/', '3', '4', '/', '5', '6', 7},
         ""},
        {"a colour reply ended by ESC \\",
         {27, ']', '1', '1', ';', 'r', 'g', 'b', ':', '0', '/', '0', '/', '0', 27, '\\'},
         ""},
        {"an ESC inside a string does not end it", {27, ']', '1', 27, 'x', '2', '\r', 7}, ""},
        {"a device control string", {27, 'P', '1', '$', 'r', 27, '\\'}, ""},
        // A string that never ends within the pause was Alt with its opener, and keys.
        {"a string cut short by a pause: Alt+], then keys",
         {27, ']', '1', '1', PAUSE},
         lines({"digit 1", "digit 1"})},
        {"Alt+] then an arrow and Enter",
         {27, ']', 27, '[', 'A', '\r', PAUSE},
         lines({"arrow 0", "enter"})},
        {"Alt+P then a digit", {27, 'P', '1', PAUSE}, lines({"digit 1"})},
        {"Alt+_ and Alt+^ then digits",
         {27, '_', '1', PAUSE, 27, '^', '2', PAUSE},
         lines({"digit 1", "digit 2"})},
        {"Alt+O then a digit", {27, 'O', '1', PAUSE}, lines({"digit 1"})},
        {"Alt+O then digits and Enter",
         {27, 'O', '1', '2', '\r', '3'},
         lines({"digit 1", "digit 2", "enter", "digit 3"})},
        {"Alt+O then help and a digit", {27, 'O', '?', '1'}, lines({"help", "digit 1"})},
        {"Alt+O then an arrow", {27, 'O', 27, '[', 'A'}, lines({"arrow 0"})},
        {"Alt+O then Alt+] and a digit",
         {27, 'O', '1', 27, ']', '2', PAUSE},
         lines({"digit 1", "digit 2"})},
        {"Alt with a character of two bytes, then A", {27, 0xc4, 0x9b, 'A'}, lines({"letter A"})},
        {"Alt with characters of three and four bytes",
         {27, 0xe2, 0x86, 0x91, '1', 27, 0xf0, 0x9f, 0x98, 0x80, '2'},
         lines({"digit 1", "digit 2"})},
        {"a string too long to be typing is dropped at a pause",
         {27,  ']', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
          '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2',
          '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', PAUSE},
         ""},
        {"SS3 keys with a modifier: Shift+F1, Ctrl+keypad Enter, Ctrl+↑",
         {27, 'O', '2', 'P', 27, 'O', '5', 'M', 27, 'O', '1', ';', '5', 'A', 27, 'O', '5', 'q'},
         ""},
        {"a mouse report and its payload", {KEY_MOUSE, '1', '2', '3'}, ""},
        {"a mouse payload of Escape and Enter", {KEY_MOUSE, 27, '\r', 4}, ""},
        // The terminal's own bytes for the game's keys, however slowly they come.
        {"cursor keys in both modes",
         {27, '[', 'A', 27, 'O', 'B', 27, '[', 'C', PAUSE, 27, 'O', 'D'},
         lines({"arrow 0", "arrow 2", "arrow 1", "arrow 3"})},
        {"keypad digits and Enter in application mode",
         {27, 'O', 'p', 27, 'O', 'y', 27, 'O', 'M'},
         lines({"digit 0", "digit 9", "enter"})},
        {"a cursor key with a modifier", {27, '[', '1', ';', '2', 'B', 27, 'O', '5', 'C'}, ""},
        {"SGR mouse reports: press and release, wheel",
         {27,  '[', '<', '0', ';', '1', '2', ';', '2', '1', 'M', 27,  '[', '<', '0', ';',
          '1', '2', ';', '2', '1', 'm', 27,  '[', '<', '6', '4', ';', '2', ';', '3', 'M'},
         ""},
        {"X10 mouse reports", {27, '[', 'M', ' ', '2', '1', 27, '[', 'M', '#', 'q', 'y'}, ""},
        {"UTF-8 mouse reports: coordinates past 95 in two bytes",
         {27,  '[',  'M',  ' ',       0xc3, 0xa8, '1',  27,   '[',  'M', ' ',
          '1', 0xc2, 0x80, KEY_MOUSE, 0xc2, 0xa0, 0xdf, 0xbf, 0xc3, 0xa8},
         ""},
        {"X10 mouse reports with a byte past 127, and the key after",
         {27, '[', 'M', ' ', 0xc3, '!', '1', 27, '[', 'M', ' ', '!', 0xc3, '2'},
         lines({"digit 1", "digit 2"})},
        {"an X10 mouse payload of Escape, Enter and Ctrl-D", {27, '[', 'M', 27, '\r', 4}, ""},
        {"8-bit control sequences: Insert, an X10 report",
         {0x9b, '2', '~', 0x9b, 'M', ' ', '2', '1'},
         ""},
        {"0x9b inside a UTF-8 character is no control sequence",
         {0xc4, 0x9b, '2', 0xe2, 0x86, 0x9b, '1'},
         lines({"digit 2", "digit 1"})},
        {"a bracketed paste is dropped whole",
         {27, '[', '2', '0', '0', '~', '2', 'q', 'y', KEY_UP, '\r',
          4,  27,  '[', 'A', 27,  '[', '2', '0', '1', '~'},
         ""},
        {"a paste holding what looks like its end",
         {27,  '[', '2', '0', '0', '~', 27,  '[', '2', '0', '2',
          '~', '1', 27,  27,  '[', '2', '0', '1', '~', '2'},
         lines({"digit 2"})},
        {"help and the scroll keys as terminals send them",
         {27,  'O', 'P', 27,  '[', '1', '1', '~', 27,  '[',
          '[', 'A', 27,  '[', '5', '~', 27,  '[', '6', '~'},
         lines({"help", "help", "help", "page_up", "page_down"})},
        {"other function keys", {27, '[', '[', 'B', 27, '[', '1', '5', '~', 27, '[', '2', '~'}, ""},
        {"a resize inside a paste",
         {27, '[', '2', '0', '0', '~', '1', KEY_RESIZE, '2', 27, '[', '2', '0', '1', '~'},
         lines({"resize"})},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        KeyDecoder decoder;
        EXPECT_EQ(keys_of(decoder, run.codes), run.keys);
        // What comes next counts on its own.
        EXPECT_EQ(keys_of(decoder, {'3', KEY_UP}), lines({"digit 3", "arrow 0"}));
    }
}

// ESCDELAY as curses reads it: milliseconds, up to ten seconds; otherwise the default.
TEST(Decoder, EscapeDelayFromTheEnvironment) {
    const struct {
        const char* text;
        int milliseconds;
    } delays[] = {
        {nullptr, 25}, {"", 25},   {"200", 200}, {"0", 0},    {"10000", 10'000},
        {"10001", 25}, {"-1", 25}, {"12ms", 25}, {" 12", 12}, {"x", 25},
    };
    for (const auto& delay : delays) {
        SCOPED_TRACE(delay.text == nullptr ? "unset" : delay.text);
        EXPECT_EQ(escape_delay_of(delay.text), delay.milliseconds);
    }
}

} // namespace
