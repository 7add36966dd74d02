// spellduel-keys: what each run of keyboard bytes hands the game on each screen, and how
// the front end tells the screens apart by the game's own output.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "console.h"
#include "interfaces.h"
#include "keys.h"

namespace {

// The view after the game has shown what `show` writes.
GameView view_after(const std::function<void()>& show) {
    Console console;
    show();
    GameView view;
    std::istringstream written(console.output());
    for (std::string line; std::getline(written, line);) {
        follow_line(view, line);
    }
    return view;
}

GameView main_menu() {
    return view_after(display_menu);
}

GameView combat_menu() {
    return view_after([] { display_combat_menu(built_in_hero(), fresh_foes()); });
}

GameView cast() {
    GameView view = combat_menu();
    answer_key(view, {KeyKind::digit, 2});
    return view;
}

GameView target_choice() {
    return view_after([] { display_ennemies(fresh_foes()); });
}

// What the game is handed for `reads`, typed on one screen with nothing written in
// between; ^D marks the end of input, and an empty read a pause of the keyboard.
std::string handed(GameView view, const std::vector<std::string>& reads) {
    KeyDecoder decoder;
    std::string text;
    for (const std::string& read : reads) {
        if (read.empty()) {
            end_of_burst(decoder);
        }
        for (const char byte : read) {
            const Answer answer =
                answer_key(view, decode_byte(decoder, static_cast<unsigned char>(byte)));
            text += answer.kind == AnswerKind::end_of_input ? "^D" : answer.for_game;
        }
    }
    return text;
}

struct KeysCase {
    const char* name;
    std::vector<std::string> reads;
    const char* at_main_menu;
    const char* at_combat_menu;
    const char* in_a_cast;
    // Two enemies listed: 0 and 1.
    const char* at_target_choice;
};

void PrintTo(const KeysCase& keys, std::ostream* out) {
    *out << keys.name;
}

class KeysTest : public testing::TestWithParam<KeysCase> {};

TEST_P(KeysTest, HandsTheGameWhatTheScreenAsks) {
    const KeysCase& keys = GetParam();
    EXPECT_EQ(handed(main_menu(), keys.reads), keys.at_main_menu);
    EXPECT_EQ(handed(combat_menu(), keys.reads), keys.at_combat_menu);
    EXPECT_EQ(handed(cast(), keys.reads), keys.in_a_cast);
    EXPECT_EQ(handed(target_choice(), keys.reads), keys.at_target_choice);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTest,
    testing::Values(
        KeysCase{"up_csi", {"\x1b[A"}, "", "", "0\n", ""},
        KeysCase{"arrows_csi", {"\x1b[A\x1b[C\x1b[B\x1b[D"}, "", "", "0\n1\n2\n3\n", ""},
        KeysCase{"arrows_ss3", {"\x1bOA\x1bOC\x1bOB\x1bOD"}, "", "", "0\n1\n2\n3\n", ""},
        KeysCase{"split_after_escape", {"\x1b", "[", "A"}, "", "", "0\n", ""},
        KeysCase{"split_inside_ss3", {"\x1bO", "B"}, "", "", "2\n", ""},
        KeysCase{"split_unknown_sequence", {"\x1b[2", "~1"}, "1\n", "1\n", "", "1\n"},
        KeysCase{"insert_key_taken_whole", {"\x1b[2~"}, "", "", "", ""},
        KeysCase{"page_down_taken_whole", {"\x1b[6~"}, "", "", "", ""},
        KeysCase{"ctrl_up_taken_whole", {"\x1b[1;5A"}, "", "", "", ""},
        KeysCase{"function_key_taken_whole", {"\x1bOP\x1b[15~"}, "", "", "", ""},
        KeysCase{"lone_escape_then_digit",
                 {"\x1b"
                  "1"},
                 "1\n",
                 "1\n",
                 "",
                 "1\n"},
        KeysCase{"lone_escape_then_arrow", {"\x1b", "\x1b[A"}, "", "", "0\n", ""},
        // A pause ends a sequence typed by hand; the keys after it count on their own.
        KeysCase{"pause_after_escape_bracket", {"\x1b[", "", "1"}, "1\n", "1\n", "", "1\n"},
        KeysCase{"pause_after_escape_o", {"\x1bO", "", "2"}, "2\n", "2\n", "", ""},
        KeysCase{"pause_after_lone_escape", {"\x1b", "", "[A"}, "", "", "", ""},
        KeysCase{"pause_between_keys", {"\x1b[A", "", "\x1b[A"}, "", "", "0\n0\n", ""},
        KeysCase{"ctrl_d", {"\x04"}, "^D", "^D", "^D", "^D"},
        KeysCase{"ctrl_d_breaks_a_sequence", {"\x1b[1\x04"}, "^D", "^D", "^D", "^D"},
        KeysCase{"digit_0", {"0"}, "0\n", "0\n", "", "0\n"},
        KeysCase{"digit_1", {"1"}, "1\n", "1\n", "", "1\n"},
        KeysCase{"digit_2", {"2"}, "2\n", "2\n", "", ""},
        KeysCase{"digit_3", {"3"}, "3\n", "3\n", "", ""},
        KeysCase{"digits_no_menu_lists", {"49"}, "4\n9\n", "4\n9\n", "", ""},
        KeysCase{"enter_lf", {"\n"}, "", "", "5\n", ""},
        KeysCase{"enter_cr", {"\r"}, "", "", "5\n", ""},
        KeysCase{"keypad_enter", {"\x1bOM"}, "", "", "5\n", ""},
        KeysCase{"letters", {"aqZx ", "\xc3\xaf\t\x7f"}, "", "", "", ""},
        // A key typed ahead is judged by the screen that asks for it: after 2 the
        // combat menu has become a cast.
        KeysCase{
            "cast_typed_ahead", {"2\x1b[A\x1b[C\x1b[A"}, "2\n", "2\n0\n1\n0\n", "0\n1\n0\n", ""}),
    [](const testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

TEST(KeysScreens, AreTheGameScreensThatAsk) {
    EXPECT_EQ(main_menu().screen, Screen::main_menu);
    EXPECT_EQ(combat_menu().screen, Screen::combat_menu);
    EXPECT_EQ(cast().screen, Screen::cast);
    const GameView two = target_choice();
    EXPECT_EQ(two.screen, Screen::target_choice);
    EXPECT_EQ(two.targets, 2);
    const GameView one = view_after([] { display_ennemies({fresh_foes().back()}); });
    EXPECT_EQ(one.screen, Screen::target_choice);
    EXPECT_EQ(one.targets, 1);
    // With no enemy left the game shows an empty list and asks nothing.
    EXPECT_EQ(view_after([] { display_ennemies({}); }).screen, Screen::other);
}

TEST(KeysScreens, EndWithTheNextLineWritten) {
    GameView after_cast = cast();
    follow_line(after_cast, "Spell doesn't exist");
    EXPECT_EQ(after_cast.screen, Screen::other);
    GameView after_menu = main_menu();
    follow_line(after_menu, "");
    EXPECT_EQ(after_menu.screen, Screen::other);
}

// The screen reads like a session typed in line mode: the menu digit on its own line,
// the keys of a cast together on the next, closed before the game writes again.
TEST(KeysEcho, ReadsLikeLineMode) {
    GameView view = combat_menu();
    std::string echo = answer_key(view, {KeyKind::digit, 2}).echo;
    for (const Key& key : {Key{KeyKind::arrow, 0}, Key{KeyKind::arrow, 0}, Key{KeyKind::arrow, 0},
                           Key{KeyKind::enter, 0}}) {
        echo += answer_key(view, key).echo;
    }
    echo += close_echo(view);
    EXPECT_EQ(echo, "2\n↑ ↑ ↑ ↵\n");
    EXPECT_EQ(close_echo(view), "");
    EXPECT_EQ(answer_key(view, {KeyKind::digit, 7}).echo, "");
}

} // namespace
