// Whole games from start-up, played through the real entry on a scripted keyboard, with
// chance outcomes queued ahead by roller: each enemy's turns and the hero's flee rolls.
// Each test compares everything the game wrote.
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "console.h"
#include "enemy_turns.h"
#include "expected_screens.h"
#include "scripted_chance.h"
#include "session.h"
#include "stream_guard.h"

namespace {

using expected::arzkalin;
using expected::coindithai;
using expected::combat_screen;
using expected::first_combat_screen;
using expected::hero;
using expected::main_menu;
using scripted_chance::casts;
using scripted_chance::fails;
using scripted_chance::queue_flee;
using slot::BUBBLE;
using slot::LIGHTNING;
using slot::ROLLING_ROCK;
using slot::TSUNAMI;

class WholeGame : public ChanceByRollerTest {};

// A Fire Ball at both, and leaving at the next turn.
const std::string TYPICAL_INPUT = "1\n2\n0 1 0\n4\n";

void queue_typical_rolls() {
    turns::arzkalin({casts(TSUNAMI), fails(ROLLING_ROCK)});
    turns::coindithai({casts(BUBBLE)});
}

std::string typical_screens() {
    return main_menu() + first_combat_screen() +
           lines({"Zorv le dieu casts Fire Ball", "Arzkalin's turn", "Arzkalin casts Tsunami"}) +
           combat_screen(hero(50, 5, 45), arzkalin(70, 50, 1) + coindithai(30, 5, 1)) +
           lines({"Arzkalin's turn", "Arzkalin fails Rolling Rock", "Coindithaï's turn",
                  "Coindithaï casts Bubble"}) +
           main_menu();
}

TEST_F(WholeGame, TypicalPathFromAFreshStart) {
    queue_typical_rolls();
    EXPECT_EQ(play_session(TYPICAL_INPUT), typical_screens());
}

// A program that plays the game through a pipe waits for each screen before it
// answers: every line has to reach it whole, on its own, as soon as it is written.
TEST_F(WholeGame, EveryLineIsFlushedOnItsOwnAndWhole) {
    queue_typical_rolls();
    Console console(TYPICAL_INPUT);
    FlushRecorder screen;
    const StreamGuard recorded(std::cout, &screen);

    EXPECT_EQ(spellduel_main(), 0);
    EXPECT_EQ(screen.unflushed(), "") << "written, never flushed";
    std::string flushed;
    for (const std::string& piece : screen.pieces()) {
        EXPECT_EQ(piece.find('\n'), piece.size() - 1) << "flushed as one piece: " << piece;
        flushed += piece;
    }
    EXPECT_EQ(flushed, typical_screens());
}

// The hero never flees nor leaves; Lightning after Lightning brings it to 0 in tick 40,
// and Coindithaï, due in that same tick, still casts at a hero already at 0. The next
// encounter meets fresh enemies, while the hero comes back with 0 health and 40 mana
// and is out at the close of tick 10, after Arzkalin's turn.
TEST_F(WholeGame, HeroKilledThenNextEncounterEndsAfterItsFirstTurns) {
    turns::arzkalin(
        {casts(LIGHTNING), casts(LIGHTNING), casts(LIGHTNING), casts(LIGHTNING), casts(LIGHTNING)});
    turns::coindithai({casts(BUBBLE), casts(BUBBLE)});
    queue_flee({false});

    EXPECT_EQ(
        play_session("1\n2 0 1 0\n3\n2 4\n2\n0\n1\n0\n1\n2 4\n"),
        main_menu() + first_combat_screen() +
            lines({"Zorv le dieu casts Fire Ball", "Arzkalin's turn", "Arzkalin casts Lightning"}) +
            combat_screen(hero(50, 0, 45), arzkalin(70, 50, 1) + coindithai(30, 5, 1)) +
            lines({"Escape not succesfully", "Arzkalin's turn", "Arzkalin casts Lightning",
                   "Coindithaï's turn", "Coindithaï casts Bubble"}) +
            combat_screen(hero(25, 0, 45), arzkalin(70, 50, 1) + coindithai(30, 5, 11)) +
            lines({"Spell doesn't exist", "Arzkalin's turn", "Arzkalin casts Lightning"}) +
            combat_screen(hero(5, 0, 45), arzkalin(70, 50, 1) + coindithai(30, 5, 1)) +
            lines({"Zorv le dieu casts Fire Ball", "Arzkalin's turn", "Arzkalin casts Lightning",
                   "Coindithaï's turn", "Coindithaï casts Bubble"}) +
            main_menu() +
            combat_screen(hero(0, 0, 40), arzkalin(70, 60, 1) + coindithai(30, 15, 11)) +
            lines({"Spell doesn't exist", "Arzkalin's turn", "Arzkalin casts Lightning"}) +
            main_menu());
}

// Fleeing is rolled at 1.0 x 0.5, the lowest menace present. A successful escape ends
// the encounter only once the tick is over: both enemies due in tick 20 still cast.
TEST_F(WholeGame, FailedThenSuccessfulEscape) {
    queue_flee({false, true});
    turns::arzkalin({casts(TSUNAMI), fails(LIGHTNING)});
    turns::coindithai({casts(BUBBLE)});

    EXPECT_EQ(play_session("1\n3\n3\n"),
              main_menu() + first_combat_screen() +
                  lines({"Escape not succesfully", "Arzkalin's turn", "Arzkalin casts Tsunami"}) +
                  combat_screen(hero(50, 5, 50), arzkalin(70, 60, 1) + coindithai(30, 15, 1)) +
                  lines({"Escape succesfully", "Arzkalin's turn", "Arzkalin fails Lightning",
                         "Coindithaï's turn", "Coindithaï casts Bubble"}) +
                  main_menu());
    EXPECT_EQ(scripted_chance::probabilities_asked(),
              (std::vector<float>{0.5f, 1.0f, 0.5f, 0.8f, 1.0f}));
}

TEST_F(WholeGame, SpellBookUsesUpTheTurn) {
    turns::arzkalin({casts(ROLLING_ROCK), casts(TSUNAMI)});
    turns::coindithai({casts(BUBBLE)});

    EXPECT_EQ(play_session("1\n1\n4\n"),
              main_menu() + first_combat_screen() + expected::spell_book() +
                  lines({"Arzkalin's turn", "Arzkalin casts Rolling Rock"}) +
                  combat_screen(hero(50, 5, 50), arzkalin(70, 60, 1) + coindithai(30, 15, 1)) +
                  lines({"Arzkalin's turn", "Arzkalin casts Tsunami", "Coindithaï's turn",
                         "Coindithaï casts Bubble"}) +
                  main_menu());
}

// Past the end, below 0 and beyond 32 bits: each shows the list again and reads again.
TEST_F(WholeGame, InvalidTargetPositionsAreAskedAgain) {
    turns::arzkalin({fails(ROLLING_ROCK), fails(ROLLING_ROCK)});
    turns::coindithai({casts(BUBBLE)});

    const std::string targets = lines({"0, Arzkalin", "1, Coindithaï", ""});
    EXPECT_EQ(play_session("1\n2 0 0 0 5\n2\n-1\n2147483648\n1\n4\n"),
              main_menu() + first_combat_screen() + targets + targets + targets + targets +
                  lines({"Zorv le dieu casts Tailwind CSS", "Arzkalin's turn",
                         "Arzkalin fails Rolling Rock"}) +
                  combat_screen(hero(50, 20, 46), arzkalin(70, 60, 1) + coindithai(30, 7, 1)) +
                  lines({"Arzkalin's turn", "Arzkalin fails Rolling Rock", "Coindithaï's turn",
                         "Coindithaï casts Bubble"}) +
                  main_menu());
}

struct LeavingCase {
    std::string name;
    std::string input;
};

class LeavingAtTheFirstTurn : public WholeGame,
                              public ::testing::WithParamInterface<LeavingCase> {};

// Any combat-menu answer but 1, 2 or 3, end of input included, leaves without a word;
// Arzkalin, due in the same tick, still takes its turn, and the main menu comes once
// more. When input has ended, that main menu ends the game.
TEST_P(LeavingAtTheFirstTurn, ArzkalinStillActsThenTheMainMenuReturns) {
    turns::arzkalin({casts(LIGHTNING)});

    EXPECT_EQ(play_session(GetParam().input),
              main_menu() + first_combat_screen() +
                  lines({"Arzkalin's turn", "Arzkalin casts Lightning"}) + main_menu());
}

INSTANTIATE_TEST_SUITE_P(Answers, LeavingAtTheFirstTurn,
                         ::testing::Values(LeavingCase{"Four", "1\n4\n"},
                                           LeavingCase{"Zero", "1\n0\n"},
                                           LeavingCase{"Negative", "1\n-1\n"},
                                           LeavingCase{"BeyondThirtyTwoBits", "1\n99999999999\n"},
                                           LeavingCase{"Text", "1\nrun away\n"},
                                           LeavingCase{"EndOfInputAfterTheLine", "1\n"},
                                           LeavingCase{"EndOfInputRightAfterTheDigit", "1"}),
                         [](const ::testing::TestParamInfo<LeavingCase>& info) {
                             return info.param.name;
                         });

TEST_F(WholeGame, EndOfInputAtTheMainMenuEndsTheGame) {
    EXPECT_EQ(play_session(""), main_menu());
}

struct InterruptedCast {
    std::string name;
    std::string keys;        // typed after choosing to cast; then input ends
    std::string cast_output; // what the cast wrote
    std::int32_t mana;       // the hero's mana after it
    std::int32_t arzkalin_shield;
    std::int32_t coindithai_shield;
};

class InputEndsDuringACast : public WholeGame,
                             public ::testing::WithParamInterface<InterruptedCast> {};

// Every read after the end of input yields 0 (↑), so a cast ends within four keys, and
// a target choice picks the first enemy. The encounter then goes on to tick 20, where
// the combat menu reads the end of input and leaves.
TEST_P(InputEndsDuringACast, TheCastEndsAndTheGameWindsDown) {
    const InterruptedCast& cast = GetParam();
    turns::arzkalin({fails(ROLLING_ROCK), fails(ROLLING_ROCK)});
    turns::coindithai({casts(BUBBLE)});

    EXPECT_EQ(
        play_session("1\n2\n" + cast.keys),
        main_menu() + first_combat_screen() + cast.cast_output +
            lines({"Arzkalin's turn", "Arzkalin fails Rolling Rock"}) +
            combat_screen(hero(50, 20, cast.mana), arzkalin(70, cast.arzkalin_shield, 1) +
                                                       coindithai(30, cast.coindithai_shield, 1)) +
            lines({"Arzkalin's turn", "Arzkalin fails Rolling Rock", "Coindithaï's turn",
                   "Coindithaï casts Bubble"}) +
            main_menu());
}

const std::string BUBBLE_AT_ARZKALIN =
    lines({"0, Arzkalin", "1, Coindithaï", "", "Zorv le dieu casts Bubble"});

INSTANTIATE_TEST_SUITE_P(
    Keys, InputEndsDuringACast,
    ::testing::Values(
        // ↑ ↑ ↑ ↑ from the end of input alone: Bubble, at the first enemy.
        InterruptedCast{"BeforeAnyKey", "", BUBBLE_AT_ARZKALIN, 48, 55, 15},
        // ↓ ↑ ↑ names nothing.
        InterruptedCast{"AfterOneKey", "2", lines({"Spell doesn't exist"}), 50, 60, 15},
        // ↑ → ↑ is Fire Ball.
        InterruptedCast{"AfterTwoKeys", "0 1", lines({"Zorv le dieu casts Fire Ball"}), 45, 50, 5},
        InterruptedCast{"AfterThreeKeys", "0 0 0", BUBBLE_AT_ARZKALIN, 48, 55, 15},
        // ↓ ↑ ← ↑ is Lightning.
        InterruptedCast{"AfterThreeKeysOfLightning", "2 0 3\n",
                        lines({"0, Arzkalin", "1, Coindithaï", "", "Zorv le dieu casts Lightning"}),
                        40, 40, 15},
        InterruptedCast{
            "AtTheTargetChoice", "0 0 0 5\n",
            lines({"0, Arzkalin", "1, Coindithaï", "", "Zorv le dieu casts Tailwind CSS"}), 46, 52,
            15}),
    [](const ::testing::TestParamInfo<InterruptedCast>& info) { return info.param.name; });

} // namespace
