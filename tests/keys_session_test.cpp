// Whole games through spellduel-keys' streams, from start-up: the real entry, chance
// queued ahead, keys from a scripted keyboard, and the screen compared byte for byte,
// the echo of each key taken included.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "console.h"
#include "expected_screens.h"
#include "key_streams.h"
#include "scripted_chance.h"
#include "scripted_terminal.h"

namespace {

using expected::arzkalin;
using expected::coindithai;
using expected::combat_screen;
using expected::first_combat_screen;
using expected::hero;
using expected::main_menu;
using scripted_chance::casts;
using scripted_chance::fails;
using scripted_chance::queue;
using slot::BUBBLE;
using slot::ROLLING_ROCK;
using slot::TSUNAMI;

const std::string UP = "\x1b[A";
const std::string DOWN = "\x1b[B";
const std::string CTRL_D = "\x04";

class KeysSession : public ScriptedChanceTest {};

// The screen after a whole game on `reads`, each delivered by one read of the keyboard.
std::string played(const std::vector<std::string>& reads) {
    scripted_terminal::type(reads);
    EXPECT_EQ(play_with_keys(), 0);
    return scripted_terminal::screen();
}

// Every key typed ahead in one read, each judged by the screen that asks for it: the
// target choice passes over 7 and 2, which list no enemy, and 0 leaves the encounter.
TEST_F(KeysSession, TypedAheadCastAtATargetThenLeaving) {
    queue({fails(ROLLING_ROCK), fails(ROLLING_ROCK), casts(BUBBLE)});

    EXPECT_EQ(played({"12" + UP + UP + UP + "\r721" + "0" + CTRL_D}),
              main_menu() + "1\n" + first_combat_screen() + "2\n↑ ↑ ↑ ↵\n" +
                  lines({"0, Arzkalin", "1, Coindithaï", ""}) + "1\n" +
                  lines({"Zorv le dieu casts Tailwind CSS", "Arzkalin's turn",
                         "Arzkalin fails Rolling Rock"}) +
                  combat_screen(hero(50, 20, 46), arzkalin(70, 60, 1) + coindithai(30, 7, 1)) +
                  "0\n" +
                  lines({"Arzkalin's turn", "Arzkalin fails Rolling Rock", "Coindithaï's turn",
                         "Coindithaï casts Bubble"}) +
                  main_menu());
}

// Key by key: Escape then `[` typed by hand, dropped at the pause after it, so that 1
// still starts the encounter; the spell book; then ↓ ↑ ↑, a sequence split across
// reads among them, which names no spell; Ctrl-D then leaves the encounter and ends
// the game.
TEST_F(KeysSession, SpellBookThenACastOfNoSpellThenCtrlD) {
    queue({casts(ROLLING_ROCK), casts(TSUNAMI), casts(BUBBLE), fails(ROLLING_ROCK)});

    EXPECT_EQ(played({"\x1b[", "", "1", "1", "2", DOWN, "\x1bO", "A", UP, CTRL_D}),
              main_menu() + "1\n" + first_combat_screen() + "1\n" + expected::spell_book() +
                  lines({"Arzkalin's turn", "Arzkalin casts Rolling Rock"}) +
                  combat_screen(hero(50, 5, 50), arzkalin(70, 60, 1) + coindithai(30, 15, 1)) +
                  "2\n↓ ↑ ↑\n" +
                  lines({"Spell doesn't exist", "Arzkalin's turn", "Arzkalin casts Tsunami",
                         "Coindithaï's turn", "Coindithaï casts Bubble"}) +
                  combat_screen(hero(35, 0, 50), arzkalin(70, 60, 1) + coindithai(30, 15, 11)) +
                  lines({"Arzkalin's turn", "Arzkalin fails Rolling Rock"}) + main_menu());
}

} // namespace
