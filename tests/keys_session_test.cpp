// Whole games of spellduel-keys from start-up: the real entry played through the
// front-end core, chance queued ahead by roller, keys typed in bursts by a scripted
// keyboard through the terminal's decoder, and each frame kept, its panels as text. For what
// depends on a roll: how an encounter ends, the parting round, keys typed ahead of its end, and a
// cast refused for mana.
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <curses.h>
#include <gtest/gtest.h>

#include "built_in.h"
#include "enemy_turns.h"
#include "scripted_chance.h"
#include "scripted_play.h"
#include "text.h"

namespace {

using scripted_chance::casts;
using scripted_chance::fails;
using scripted_chance::queue_flee;
using turns::arzkalin;
using turns::coindithai;
using Frame = scripted_screen::Shown;
using slot::BUBBLE;
using slot::LIGHTNING;
using slot::ROLLING_ROCK;
using slot::TSUNAMI;

constexpr int ESCAPE = 27;
const std::string COINDITHAI = "Coinditha\xc3\xaf";

class KeysSession : public ScriptedChanceTest {};

const Frame& last_frame() {
    return scripted_screen::frames().back();
}

// The run's summary of the last game played.
std::vector<std::string> summary;

// Plays a whole game on `bursts`; it must end with status 0.
// Every prompt fits an 80-column prompt line whole, "? help" beside it.
void play(const std::vector<std::vector<int>>& bursts) {
    scripted_screen::type(bursts);
    summary.clear();
    EXPECT_EQ(scripted_screen::play(summary), 0);
    constexpr int PROMPT_ROOM = 80 - 1 - 8;
    for (const Frame& frame : scripted_screen::frames()) {
        EXPECT_LE(cells(frame.prompt), PROMPT_ROOM) << frame.prompt;
    }
}

// The first frame drawn at `asking` after `from`, or the end.
std::vector<Frame>::const_iterator first_at(Asking asking,
                                            std::vector<Frame>::const_iterator from) {
    return std::find_if(from, scripted_screen::frames().end(),
                        [&](const Frame& frame) { return frame.question == asking; });
}

bool any_frame(const std::function<bool(const Frame&)>& test) {
    const std::vector<Frame>& frames = scripted_screen::frames();
    return std::any_of(frames.begin(), frames.end(), test);
}

std::size_t times_logged(const std::string& line) {
    const std::vector<std::string>& log = last_frame().log;
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
}

// How many lines of the last frame's log begin with `start`.
std::size_t times_begun(const std::string& start) {
    const std::vector<std::string>& log = last_frame().log;
    return static_cast<std::size_t>(std::count_if(
        log.begin(), log.end(), [&](const std::string& line) { return line.starts_with(start); }));
}

bool shows(const std::vector<std::string>& panel, const std::string& row) {
    return std::find(panel.begin(), panel.end(), row) != panel.end();
}

// The hero's 20 shield and 30 of its 50 health gone in three ticks, every flee failing:
// at its turn in tick 40 it has 20 health left, and both enemies are due in that tick,
// Arzkalin's Rolling Rock (15) and Coindithaï's Bubble (5) to come.
void queue_down_to_20_health() {
    queue_flee({false, false, false});
    arzkalin({casts(TSUNAMI), casts(TSUNAMI), casts(ROLLING_ROCK)}); // ticks 10, 20, 30
    coindithai({casts(BUBBLE)});                                     // tick 20
}
const std::vector<std::vector<int>> DOWN_TO_20_HEALTH = {{'1'}, {'3'}, {'3'}, {'3'}};

// Leaving with 20 health, and the enemies due in the same tick take the hero to 0: the
// screen says so, the fallen hero's screen beside the panels, which show the end as it is.
TEST_F(KeysSession, LeavingIntoAKillingPartingRoundIsToldAsTheHerosFall) {
    queue_down_to_20_health();
    arzkalin({casts(ROLLING_ROCK)}); // tick 40, after leaving
    coindithai({casts(BUBBLE)});
    std::vector<std::vector<int>> bursts = DOWN_TO_20_HEALTH;
    bursts.push_back({'l', 'y'});
    bursts.push_back({'q', 'y'});

    play(bursts);

    const std::vector<Frame>& frames = scripted_screen::frames();
    const auto at_20 = std::find_if(frames.begin(), frames.end(), [](const Frame& frame) {
        return frame.question == Asking::combat_menu && shows(frame.hero, "Health 20/50");
    });
    ASSERT_NE(at_20, frames.end()) << "no turn at 20 health";
    const Frame& end = last_frame();
    EXPECT_EQ(end.question, Asking::main_menu);
    EXPECT_EQ(end.notice, "You left; Arzkalin's Rolling Rock and " + COINDITHAI +
                              "'s Bubble took you to 0: Zorv le dieu has fallen.");
    // The fallen hero's screen and the final state, both in sight.
    ASSERT_FALSE(end.fallen.empty());
    EXPECT_EQ(end.fallen.front(), "Zorv le dieu has fallen");
    EXPECT_EQ(end.hero,
              (std::vector<std::string>{"Zorv le dieu", "Mage · Xp 0 · Speed 10/10", "Health 0/50",
                                        "Shield 0/20", "Mana 50/50", "Between encounters"}));
    EXPECT_EQ(end.enemies, (std::vector<std::string>{
                               "Enemies, as the encounter ended", "  0 Arzkalin", "  Health 70/70",
                               "  Shield 60/60", "  Menace 50% · s its spells", "  Speed 10/10",
                               "  1 " + COINDITHAI, "  Health 30/30", "  Shield 15/15",
                               "  Menace 80% · s its spells", "  Speed 20/20"}));
    EXPECT_EQ(times_logged("Arzkalin casts Rolling Rock: Zorv le dieu health 20 → 5"), 1U);
    EXPECT_EQ(times_logged(COINDITHAI + " casts Bubble: Zorv le dieu health 5 → 0"), 1U);
    EXPECT_EQ(times_logged("── Round 4 ──"), 1U);
}

TEST_F(KeysSession, AnEscapeIntoAKillingPartingRoundIsToldAsTheHerosFall) {
    queue_down_to_20_health();
    queue_flee({true}); // tick 40
    arzkalin({casts(ROLLING_ROCK)});
    coindithai({casts(BUBBLE)});
    std::vector<std::vector<int>> bursts = DOWN_TO_20_HEALTH;
    bursts.push_back({'3'});
    bursts.push_back({'q', 'y'});

    play(bursts);

    EXPECT_EQ(last_frame().notice, "You got away; Arzkalin's Rolling Rock and " + COINDITHAI +
                                       "'s Bubble took you to 0: Zorv le dieu has fallen.");
    EXPECT_TRUE(shows(last_frame().hero, "Health 0/50"));
}

// The hero gets away, and a 1 typed in the same burst, meant for the encounter, never
// starts another one: the chance queued holds no roll for it.
TEST_F(KeysSession, KeysTypedBeforeASuccessfulFleeNeverActAfterIt) {
    queue_flee({true});
    arzkalin({casts(ROLLING_ROCK)});

    play({{'1'}, {'3', '1', '3'}, {'q', 'y'}});

    EXPECT_EQ(scripted_screen::dropped(), (std::vector<int>{'1', '3'}));
    EXPECT_EQ(last_frame().question, Asking::main_menu);
    EXPECT_EQ(times_logged("You try to flee (50%): you get away"), 1U);
    EXPECT_EQ(times_logged("You meet Arzkalin, " + COINDITHAI), 1U);
    EXPECT_EQ(times_logged("You got away."), 1U);
    // The hero lives on with the parting Rolling Rock's damage shown.
    EXPECT_TRUE(shows(last_frame().hero, "Shield 5/20"));
}

TEST_F(KeysSession, LeavingIsSaidAndTheEnemiesDueStillAct) {
    arzkalin({fails(ROLLING_ROCK)});

    play({{'1'}, {'l', 'y'}, {'q', 'y'}});

    EXPECT_EQ(last_frame().notice, "You left the encounter.");
    EXPECT_EQ(times_logged("Arzkalin's Rolling Rock misses"), 1U);
}

// Four Lightnings bring the hero's 20 shield and 50 health to 0 while every flee fails.
TEST_F(KeysSession, TheHerosFallIsSaid) {
    queue_flee({false, false, false, false});
    arzkalin({casts(LIGHTNING), casts(LIGHTNING), casts(LIGHTNING), casts(LIGHTNING)});
    coindithai({casts(BUBBLE), casts(BUBBLE)}); // ticks 20 and 40

    play({{'1'}, {'3'}, {'3'}, {'3'}, {'3'}, {'q', 'y'}});

    EXPECT_EQ(last_frame().notice, "Arzkalin's Lightning took you to 0: Zorv le dieu has fallen.");
    EXPECT_EQ(times_logged("Arzkalin casts Lightning: Zorv le dieu health 25 → 5"), 1U);
    EXPECT_EQ(times_logged(COINDITHAI + " casts Bubble: Zorv le dieu at 0 already"), 1U);
    EXPECT_TRUE(shows(last_frame().hero, "Health 0/50"));
}

// Three Rolling Rocks leave 11 mana: the fourth is refused before the game gets
// anything, so no turn passes (no roll is queued for one); Escape, and the hero leaves.
TEST_F(KeysSession, ASpellBeyondTheHerosManaIsRefusedWithoutATurn) {
    // Ticks 10 to 40, the last after leaving.
    arzkalin({fails(ROLLING_ROCK), fails(ROLLING_ROCK), fails(ROLLING_ROCK), fails(ROLLING_ROCK)});
    coindithai({casts(BUBBLE), casts(BUBBLE)});
    const std::vector<int> rolling_rock = {'2', KEY_DOWN, KEY_UP, KEY_LEFT, '\r', '\r'};

    play({{'1'},
          rolling_rock,
          rolling_rock,
          rolling_rock,
          {'2', KEY_DOWN, KEY_UP, KEY_LEFT, '\r'},
          {ESCAPE},
          {'l', 'y'},
          {'q', 'y'}});

    EXPECT_EQ(times_begun("Zorv le dieu casts Rolling Rock"), 3U);
    EXPECT_EQ(
        times_logged("Zorv le dieu casts Rolling Rock (mana 24 → 11): Arzkalin shield 30 → 15"),
        1U);
    const std::vector<Frame>& frames = scripted_screen::frames();
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const Frame& frame) {
        return frame.notice == "Not enough mana: Rolling Rock costs 13";
    }));
    EXPECT_EQ(last_frame().notice, "You left the encounter.");
    EXPECT_TRUE(shows(last_frame().hero, "Mana 11/50"));
}

// Tailwind CSS, ended with Enter, then Bubble, whose keys begin the same way: the game
// gets Bubble's keys alone (an end key left over would cast Tailwind CSS again).
TEST_F(KeysSession, ACastEndedWithEnterLeavesNothingForTheNextCast) {
    arzkalin(
        {fails(ROLLING_ROCK), fails(ROLLING_ROCK), fails(ROLLING_ROCK)}); // the last after leaving
    coindithai({fails(BUBBLE)});
    play({{'1'},
          {'2', KEY_UP, KEY_UP, KEY_UP, '\r', '\r'},
          {'2', KEY_UP, KEY_UP, KEY_UP, KEY_UP, '\r'},
          {'l', 'y'},
          {'q', 'y'}});

    EXPECT_EQ(
        times_logged("Zorv le dieu casts Tailwind CSS (mana 50 → 46): Arzkalin shield 60 → 52"),
        1U);
    EXPECT_EQ(times_logged("Zorv le dieu casts Bubble (mana 46 → 44): Arzkalin shield 52 → 47"),
              1U);
    EXPECT_EQ(last_frame().notice, "You left the encounter.");
}

// The target prompt, whole, with the digits that pick among two enemies.
TEST_F(KeysSession, TheTargetPromptNamesTheSpellTheEnemyAndTheDigits) {
    arzkalin({fails(ROLLING_ROCK)}); // tick 10, after leaving
    play({{'1'},
          {'2', KEY_UP, KEY_UP, KEY_UP, '\r'},
          {KEY_DOWN},
          {ESCAPE},
          {ESCAPE},
          {'l', 'y'},
          {'q', 'y'}});

    const std::vector<Frame>& frames = scripted_screen::frames();
    const auto prompted = [&](const std::string& prompt) {
        return std::any_of(frames.begin(), frames.end(),
                           [&](const Frame& frame) { return frame.prompt == prompt; });
    };
    EXPECT_TRUE(prompted("Tailwind CSS at Arzkalin?   ↑↓ choose · Enter casts · 0-1 · Esc back"));
    EXPECT_TRUE(
        prompted("Tailwind CSS at " + COINDITHAI + "?   ↑↓ choose · Enter casts · 0-1 · Esc back"));
    const auto chosen = std::find_if(frames.begin(), frames.end(), [](const Frame& frame) {
        return shows(frame.enemies, "▶ 1 " + COINDITHAI);
    });
    EXPECT_NE(chosen, frames.end());
}

// A long encounter: the log keeps its newest lines, the end among them.
TEST_F(KeysSession, ALongEncounterKeepsTheNewestLogLines) {
    constexpr int TURNS = 300;
    std::vector<std::vector<int>> bursts = {{'1'}};
    // Every flee fails, and the enemies, left to themselves, miss.
    for (int turn = 1; turn <= TURNS; ++turn) {
        queue_flee({false});
        bursts.push_back({'3'});
    }
    bursts.push_back({'l', 'y'});
    bursts.push_back({'q', 'y'});

    play(bursts);

    EXPECT_EQ(last_frame().notice, "You left the encounter.");
    EXPECT_EQ(last_frame().log.size(), HISTORY_LINES);
    EXPECT_EQ(last_frame().log.back(), "You left the encounter.");
    EXPECT_EQ(times_logged("── Round 301 ──"), 1U);
    // The encounter's first line, logged once, is among the oldest dropped.
    const std::string meeting = "You meet Arzkalin, " + COINDITHAI;
    EXPECT_TRUE(any_frame([&](const Frame& frame) {
        return std::count(frame.log.begin(), frame.log.end(), meeting) == 1;
    }));
    EXPECT_EQ(times_logged(meeting), 0U);
}

// Quitting at the combat menu: the game meets the end of its input, leaves the
// encounter (the enemies due still act, unseen) and ends with status 0.
TEST_F(KeysSession, QuittingEndsTheGameFromAnyMenu) {
    arzkalin({casts(ROLLING_ROCK)});

    play({{'1'}, {'q', 'n'}, {'q', 'y', '1'}});

    EXPECT_EQ(last_frame().question, Asking::combat_menu);
    EXPECT_EQ(last_frame().prompt, "Quit the game? (y/n; any other key: no)");
}

// --- A run with a beginning and an end ---

const std::vector<int> FIRE_BALL = {'2', KEY_UP, KEY_RIGHT, KEY_UP};
const std::vector<int> TAILWIND_AT_COINDITHAI = {'2', KEY_UP, KEY_UP, KEY_UP, '\r', '1'};

// A Fire Ball (10 off each shield) and a Tailwind CSS at Coindithaï (5 off its shield
// and 3 off its health), then two failed flees, while the enemies' 15, 20, 5, 20 and 20
// take the hero's 20 shield and 50 health: the last Lightning finds 10 health left.
// Tick 10: shield 20 → 5; tick 20: shield 0, health 35 → 30; tick 30: health 10; tick
// 40: health 0.
void queue_a_run_to_the_fall() {
    queue_flee({false, false}); // ticks 30 and 40
    arzkalin({casts(TSUNAMI), casts(LIGHTNING), casts(LIGHTNING), casts(LIGHTNING)});
    coindithai({casts(BUBBLE), casts(BUBBLE)}); // ticks 20 and 40
}
const std::vector<std::vector<int>> A_RUN_TO_THE_FALL = {
    {'1'}, FIRE_BALL, TAILWIND_AT_COINDITHAI, {'3'}, {'3'}};

// The hero falls: a screen of its own names it, the encounter and the enemy's spell,
// with the tally so far, and says that the game goes on at 0 health. Leaving sums the
// run up, each figure the one the game reported.
TEST_F(KeysSession, TheFallenHerosScreenAndTheRunsSummary) {
    queue_a_run_to_the_fall();
    std::vector<std::vector<int>> bursts = A_RUN_TO_THE_FALL;
    bursts.push_back({'q', 'y'});

    play(bursts);

    EXPECT_EQ(
        times_logged("Zorv le dieu casts Fire Ball (mana 50 → 45): Arzkalin shield 60 → 50, " +
                     COINDITHAI + " shield 15 → 5"),
        1U);
    EXPECT_EQ(times_logged("Zorv le dieu casts Tailwind CSS (mana 45 → 41): " + COINDITHAI +
                           " shield 5 → 0, health 30 → 27"),
              1U);
    EXPECT_EQ(times_logged("Arzkalin casts Lightning: Zorv le dieu health 10 → 0"), 1U);
    const Frame& fallen = last_frame();
    EXPECT_EQ(fallen.question, Asking::main_menu);
    const std::vector<std::string> tally = {
        "  Encounters met: 1", "  Spells cast: 2 (Fire Ball 1, Tailwind CSS 1)",
        "  Damage dealt: 28, taken: 70", "  Enemies fallen: 0", "  Escapes: 2 tried, 0 made"};
    std::vector<std::string> screen = {"Zorv le dieu has fallen",
                                       "in encounter 1, to Arzkalin's Lightning.", "",
                                       "The run so far:"};
    screen.insert(screen.end(), tally.begin(), tally.end());
    screen.insert(screen.end(), {"",
                                 "The game goes on, as its rules have it: 1 starts a new "
                                 "encounter, which Zorv le dieu begins with 0 health, and which "
                                 "ends as a fall at its first turn: what is lost stays lost.",
                                 "q leaves the game, with the run's summary."});
    EXPECT_EQ(fallen.fallen, screen);
    std::vector<std::string> summed = {"spellduel-keys: Zorv le dieu's run"};
    summed.insert(summed.end(), tally.begin(), tally.end());
    summed.push_back("  Zorv le dieu fell in encounter 1, to Arzkalin's Lightning.");
    summed.push_back("  The run ended as you quit, between encounters.");
    EXPECT_EQ(summary, summed);
}

// Quitting mid-encounter sums the run up as it was then: the enemies' parting round,
// played unseen as the game winds down, is not in it.
TEST_F(KeysSession, TheSummaryIsTheRunAsThePlayerLeftIt) {
    arzkalin({casts(TSUNAMI), casts(LIGHTNING)}); // ticks 10 and 20, the last after quitting
    coindithai({casts(BUBBLE)});
    play({{'1'}, FIRE_BALL, {'q', 'y'}});

    EXPECT_EQ(summary, (std::vector<std::string>{
                           "spellduel-keys: Zorv le dieu's run", "  Encounters met: 1",
                           "  Spells cast: 1 (Fire Ball 1)", "  Damage dealt: 20, taken: 15",
                           "  Enemies fallen: 0", "  Escapes: 0 tried, 0 made",
                           "  The run ended as you quit, in encounter 1."}));
}

// The game's own Quit, asked first: 2, then y. Any other key goes back.
TEST_F(KeysSession, TwoAtTheMainMenuAsksBeforeQuitting) {
    arzkalin({fails(TSUNAMI)}); // tick 10, after leaving
    play({{'2'}, {'n'}, {'1'}, {'l', 'y'}, {'2', 'y'}});

    EXPECT_TRUE(any_frame([](const Frame& frame) {
        return frame.prompt == "Quit the game? (y/n; any other key: no)";
    }));
    EXPECT_EQ(times_logged("You meet Arzkalin, " + COINDITHAI), 1U);
    EXPECT_EQ(last_frame().question, Asking::main_menu);
    EXPECT_EQ(summary.back(), "  The run ended as you quit, between encounters.");
}

// How the player left, as the runs file records it, with the tally as it was then: q y
// and Ctrl-D (the keyboard's end) mid-encounter, the main menu's 2 y between encounters.
TEST_F(KeysSession, SaysHowThePlayerLeft) {
    constexpr int CTRL_D = 4;
    struct Case {
        std::vector<std::vector<int>> bursts;
        LeftBy by;
        bool in_encounter;
    };
    for (const Case& each :
         {Case{{{'1'}, FIRE_BALL, {'q', 'y'}}, LeftBy::quit_key, true},
          Case{{{'1'}, FIRE_BALL, {CTRL_D}}, LeftBy::end_of_input, true},
          Case{{{'1'}, FIRE_BALL, {'l', 'y'}, {'2', 'y'}}, LeftBy::menu_quit, false}}) {
        arzkalin({casts(TSUNAMI), casts(LIGHTNING)}); // ticks 10 and 20, the last after leaving
        coindithai({casts(BUBBLE)});
        play(each.bursts);
        const Session& session = scripted_screen::session();
        ASSERT_TRUE(session.left.has_value());
        const Left& left = *session.left;
        EXPECT_EQ(left_by(session), each.by);
        EXPECT_EQ(left.in_encounter, each.in_encounter);
        EXPECT_EQ(left.tally.cast,
                  (std::vector<std::pair<std::string, std::int32_t>>{{"Fire Ball", 1}}));
        EXPECT_EQ(left.tally.encounters, 1);
        EXPECT_EQ(summary, summary_lines(left.tally, left.in_encounter));
        const ::Run run = run_left(session, "2025-06-01T18:04:59Z", "1.0.0");
        EXPECT_EQ(run.left_by, each.by);
        EXPECT_EQ(run.in_encounter, each.in_encounter);
        EXPECT_EQ(run.cast, left.tally.cast);
    }
}

// l says the enemies due still act, and asks; n stays, and costs no turn.
TEST_F(KeysSession, LeavingAsksAndSaysTheEnemiesDueStillAct) {
    arzkalin({fails(TSUNAMI)}); // tick 10, after leaving
    play({{'1'}, {'l'}, {'n'}, {'l'}, {'y'}, {'q', 'y'}});

    const std::string asked = "Leave? The enemies due still act first. (y/n; any other key: no)";
    const std::vector<Frame>& frames = scripted_screen::frames();
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [&](const Frame& frame) { return frame.prompt == asked; }),
              2);
    EXPECT_EQ(last_frame().notice, "You left the encounter.");
    EXPECT_EQ(times_logged("Arzkalin's Tsunami misses"), 1U);
}

// Help opens over any question, and the key after it only closes it: the 3 that closes
// it flees nowhere, and the 3 after it does. At the main menu too.
TEST_F(KeysSession, HelpCostsNoTurn) {
    queue_flee({false});                        // tick 10
    arzkalin({fails(TSUNAMI), fails(TSUNAMI)}); // ticks 10 and 20, the last after quitting
    coindithai({fails(BUBBLE)});
    play({{'?'}, {'1'}, {'1'}, {'?'}, {'3'}, {'3'}, {'2', '?'}, {KEY_UP}, {'q', 'y'}});

    EXPECT_EQ(times_begun("You meet"), 1U);
    EXPECT_EQ(times_begun("You try to flee"), 1U);
    const std::vector<Frame>& frames = scripted_screen::frames();
    const auto helped = [&](const std::string& line) {
        return any_frame([&](const Frame& frame) {
            return std::find(frame.help.begin(), frame.help.end(), line) != frame.help.end();
        });
    };
    EXPECT_TRUE(helped("Between encounters:"));
    EXPECT_TRUE(helped("Your turn:"));
    EXPECT_TRUE(helped("Casting: nothing is cast, and no turn spent, until the spell is whole"));
    // The arrow that closed the help during the cast added nothing.
    EXPECT_FALSE(
        any_frame([](const Frame& frame) { return frame.prompt.starts_with("Cast spell: ↑"); }));
    EXPECT_TRUE(frames.back().help.empty());
}

// At the first turn the countdowns are drawn before the enemies count down: Arzkalin's
// 1/10 comes right after the hero, Coindithaï's 11/20 after its next turn.
TEST_F(KeysSession, TurnOrderIsToldInTheHerosTurnsAtTheFirstTurn) {
    arzkalin({fails(TSUNAMI)}); // tick 10, after quitting
    play({{'1'}, {'q', 'y'}});

    const auto first_turn = first_at(Asking::combat_menu, scripted_screen::frames().begin());
    ASSERT_NE(first_turn, scripted_screen::frames().end());
    EXPECT_TRUE(shows(first_turn->enemies, "  Speed 1/10 · after you"));
    EXPECT_TRUE(shows(first_turn->enemies, "  Speed 11/20 · after your next turn"));
    EXPECT_TRUE(shows(first_turn->enemies, "  Menace 50% · s its spells"));
    EXPECT_TRUE(shows(first_turn->hero, "Chance to flee 50%"));
    EXPECT_TRUE(shows(first_turn->hero, "Mage · Xp 0 · Speed 0/10 · now"));
    EXPECT_EQ(first_turn->prompt, "Your turn: 2 Cast spell · 3 Escape (50%) · l leave · q quit");
}

// What the enemies' panels say of when each acts next, checked against the turns the
// game then plays: at every turn of the hero, who flees and fails while the enemies
// miss, each enemy's "after you", "after your next turn" or "in N turns" is the number
// of the hero's tries to flee, this one included, before that enemy's next cast.
TEST_F(KeysSession, TheTurnOrderToldIsTheOrderPlayed) {
    constexpr int TURNS = 12;
    std::vector<std::vector<int>> bursts = {{'1'}};
    for (int turn = 0; turn < TURNS; ++turn) {
        queue_flee({false});
        bursts.push_back({'3'});
    }
    bursts.push_back({'q', 'y'});
    play(bursts);

    const std::vector<std::string>& log = last_frame().log;
    const auto hero_turns_before = [&](std::size_t from, const std::string& enemy) {
        int tries = 0;
        for (std::size_t line = from; line < log.size(); ++line) {
            if (log[line].starts_with("You try to flee")) {
                ++tries;
            } else if (log[line].starts_with(enemy + "'s ") ||
                       log[line].starts_with(enemy + " casts")) {
                return tries;
            }
        }
        return -1; // not before the end
    };
    const auto told = [](const std::string& when) {
        if (when == "after you") {
            return 1;
        }
        if (when == "after your next turn") {
            return 2;
        }
        return when.starts_with("in ") ? std::stoi(when.substr(3)) : 0;
    };
    int checked = 0;
    std::size_t last_log = 0;
    for (const Frame& frame : scripted_screen::frames()) {
        if (frame.question != Asking::combat_menu || frame.log.size() == last_log) {
            continue;
        }
        last_log = frame.log.size();
        std::string enemy;
        for (const std::string& row : frame.enemies) {
            if (row.size() > 4 && row.starts_with("  ") &&
                std::isdigit(static_cast<unsigned char>(row[2])) != 0 && row[3] == ' ') {
                enemy = row.substr(4);
            } else if (const std::size_t dot = row.find("· ");
                       row.starts_with("  Speed ") && dot != std::string::npos) {
                const int expected = told(row.substr(dot + std::string("· ").size()));
                const int played = hero_turns_before(frame.log.size(), enemy);
                if (played >= 0) {
                    EXPECT_EQ(expected, played) << enemy << " at log line " << frame.log.size();
                    ++checked;
                }
            }
        }
    }
    EXPECT_GE(checked, 2 * (TURNS - 3));
}

} // namespace
