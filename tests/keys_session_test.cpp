// Whole games of spellduel-keys from start-up: the real entry and the game's streams,
// chance queued ahead, keys typed in bursts by a scripted keyboard, and each drawing of
// the screen kept. For what depends on a roll: how an encounter ends, keys typed ahead
// of its end, and a cast refused for mana.
#include <algorithm>
#include <string>
#include <vector>

#include <curses.h>
#include <gtest/gtest.h>

#include "built_in.h"
#include "key_streams.h"
#include "scripted_chance.h"
#include "scripted_screen.h"

namespace {

using scripted_chance::casts;
using scripted_chance::escape_fails;
using scripted_chance::escape_succeeds;
using scripted_chance::fails;
using scripted_chance::queue;
using scripted_screen::Frame;
using slot::BUBBLE;
using slot::LIGHTNING;
using slot::ROLLING_ROCK;

constexpr int ESCAPE = 27;

class KeysSession : public ScriptedChanceTest {};

const Frame& last_frame() {
    return scripted_screen::frames().back();
}

// Plays a whole game on `bursts`; it must end with status 0.
void play(const std::vector<std::vector<int>>& bursts) {
    scripted_screen::type(bursts);
    EXPECT_EQ(play_with_keys(), 0);
}

std::size_t times_logged(const std::string& line) {
    const std::vector<std::string>& log = last_frame().log;
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
}

// The hero gets away, and a 1 typed in the same burst, meant for the encounter, never
// starts another one: the chance queued holds no roll for it.
TEST_F(KeysSession, KeysTypedBeforeASuccessfulFleeNeverActAfterIt) {
    queue({escape_succeeds(), casts(ROLLING_ROCK)});

    play({{'1'}, {'3', '1', '3'}, {'q', 'y'}});

    EXPECT_EQ(scripted_screen::dropped(), (std::vector<int>{'1', '3'}));
    EXPECT_EQ(last_frame().question, Question::main_menu);
    EXPECT_EQ(times_logged("Escape succesfully"), 1U);
    EXPECT_EQ(times_logged("You meet Arzkalin, Coindithaï"), 1U);
    EXPECT_EQ(times_logged("You got away."), 1U);
}

TEST_F(KeysSession, LeavingIsSaidAndTheEnemiesDueStillAct) {
    queue({fails(ROLLING_ROCK)});

    play({{'1'}, {'l'}, {'q', 'y'}});

    EXPECT_EQ(last_frame().notice, "You left the encounter.");
    EXPECT_EQ(times_logged("Arzkalin fails Rolling Rock"), 1U);
}

// Four Lightnings bring the hero's 20 shield and 50 health to 0 while every flee fails.
TEST_F(KeysSession, TheHerosFallIsSaid) {
    queue({escape_fails(), casts(LIGHTNING),                  // tick 10
           escape_fails(), casts(LIGHTNING), casts(BUBBLE),   // tick 20
           escape_fails(), casts(LIGHTNING),                  // tick 30
           escape_fails(), casts(LIGHTNING), casts(BUBBLE)}); // tick 40

    play({{'1'}, {'3'}, {'3'}, {'3'}, {'3'}, {'q', 'y'}});

    EXPECT_EQ(last_frame().notice, "Zorv le dieu has fallen.");
    EXPECT_EQ(times_logged("Zorv le dieu: health 25 → 5"), 1U);
}

// Three Rolling Rocks leave 11 mana: the fourth is refused before the game gets
// anything, so no turn passes (no roll is queued for one); Escape, and the hero leaves.
TEST_F(KeysSession, ASpellBeyondTheHerosManaIsRefusedWithoutATurn) {
    queue({fails(ROLLING_ROCK),                  // tick 10
           fails(ROLLING_ROCK), casts(BUBBLE),   // tick 20
           fails(ROLLING_ROCK),                  // tick 30
           fails(ROLLING_ROCK), casts(BUBBLE)}); // tick 40, after leaving
    const std::vector<int> rolling_rock = {'2', KEY_DOWN, KEY_UP, KEY_LEFT, '\r', '\r'};

    play({{'1'},
          rolling_rock,
          rolling_rock,
          rolling_rock,
          {'2', KEY_DOWN, KEY_UP, KEY_LEFT, '\r'},
          {ESCAPE},
          {'l'},
          {'q', 'y'}});

    EXPECT_EQ(times_logged("Zorv le dieu casts Rolling Rock"), 3U);
    EXPECT_EQ(times_logged("Zorv le dieu: mana 24 → 11"), 1U);
    const std::vector<Frame>& frames = scripted_screen::frames();
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const Frame& frame) {
        return frame.notice == "Not enough mana: Rolling Rock costs 13";
    }));
    EXPECT_EQ(last_frame().notice, "You left the encounter.");
}

// An encounter long enough that the transcript is cut back (at 4000 entries, about a
// hundred turns): the model still reads the screens after the cut, and the end is said.
TEST_F(KeysSession, ALongEncounterIsStillReadAfterItsTranscriptIsCut) {
    constexpr int TURNS = 150;
    std::vector<std::vector<int>> bursts = {{'1'}};
    for (int turn = 1; turn <= TURNS; ++turn) {
        queue({escape_fails(), fails(ROLLING_ROCK)});
        if (turn % 2 == 0) {
            queue({fails(BUBBLE)});
        }
        bursts.push_back({'3'});
    }
    queue({fails(ROLLING_ROCK)}); // after leaving, in turn 151
    bursts.push_back({'l'});
    bursts.push_back({'q', 'y'});

    play(bursts);

    EXPECT_EQ(last_frame().notice, "You left the encounter.");
    EXPECT_GE(times_logged("Escape not succesfully"), 10U);
}

// Quitting at the combat menu: the game meets the end of its input, leaves the
// encounter (the enemies due still act, unseen) and ends with status 0.
TEST_F(KeysSession, QuittingEndsTheGameFromAnyMenu) {
    queue({casts(ROLLING_ROCK)});

    play({{'1'}, {'q', 'n'}, {'q', 'y', '1'}});

    EXPECT_EQ(last_frame().question, Question::combat_menu);
    EXPECT_EQ(last_frame().prompt, "Quit? (y/n)");
}

} // namespace
