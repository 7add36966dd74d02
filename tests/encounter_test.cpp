// Encounters driven directly, with a hero or enemies set up in states that a whole game
// from the built-in numbers never reaches (the hero's 50 mana is never restored and
// cannot bring down Arzkalin's 130 of health and shield).
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "combat.h"
#include "console.h"
#include "enemy_turns.h"
#include "ennemy.h"
#include "expected_screens.h"
#include "player.h"
#include "scripted_chance.h"
#include "spells.h"

namespace {

using expected::arzkalin;
using expected::coindithai;
using expected::combat_screen;
using expected::hero;
using scripted_chance::casts;
using scripted_chance::fails;
using scripted_chance::queue_flee;
using slot::BUBBLE;
using slot::LIGHTNING;
using slot::ROLLING_ROCK;

constexpr std::size_t ARZKALIN = 0;
constexpr std::size_t COINDITHAI = 1;

// The built-in hero against the encounter's usual pair, as a fresh game has them, each
// enemy's turns and the hero's flee rolls scripted by roller.
class Encounter : public ChanceByRollerTest {
  protected:
    void SetUp() override {
        ChanceByRollerTest::SetUp();
        zorv = built_in_hero();
        foes = fresh_foes();
    }

    // Runs the encounter on `input` and returns everything it wrote.
    std::string play(const std::string& input) {
        Console console(input);
        combat(zorv, foes);
        return console.output();
    }

    void wound(std::size_t position, std::int32_t health, std::int32_t shield) {
        foes[position].health = health;
        foes[position].shield = shield;
    }

    Player zorv;
    std::vector<Ennemy> foes;
};

// One Fire Ball kills both (10 is exactly Arzkalin's shield plus health), both leave
// with the same check, and nobody acts in that tick. With no enemy left, Bubble still
// shows the (empty) target list, reads nothing, costs its mana and says it was cast;
// fleeing is then sure.
TEST_F(Encounter, ZoneSpellKillsBothThenEmptyTargetListThenSureEscape) {
    wound(ARZKALIN, 5, 5);
    wound(COINDITHAI, 3, 0);
    queue_flee({true});

    EXPECT_EQ(play("2 0 1 0\n2 0 0 0 0\n3\n"),
              combat_screen(hero(50, 20, 50), arzkalin(5, 5, 1) + coindithai(3, 0, 11)) +
                  lines({"Zorv le dieu casts Fire Ball"}) + combat_screen(hero(50, 20, 45)) +
                  lines({"", "Zorv le dieu casts Bubble"}) + combat_screen(hero(50, 20, 43)) +
                  lines({"Escape succesfully"}));
    EXPECT_TRUE(foes.empty());
    EXPECT_EQ(scripted_chance::probabilities_asked(), (std::vector<float>{1.0f}));
}

// Arzkalin falls to a single-target Lightning (shield 5 plus health 15 is exactly its
// damage): it is gone from the next screen and from the target list, where Coindithaï
// moves up to 0. Fleeing is then rolled at 1.0 x 0.8, Coindithaï's menace, and
// Coindithaï still casts in the tick of the successful escape.
TEST_F(Encounter, ArzkalinKilledThenCoindithaiMovesUpAndEscapeIsRolledAtItsMenace) {
    wound(ARZKALIN, 15, 5);
    turns::coindithai({casts(BUBBLE), casts(BUBBLE)});
    queue_flee({false, true});

    EXPECT_EQ(
        play("2 2 0 3 0\n0\n2 0 0 0 5\n1\n0\n3\n3\n"),
        combat_screen(hero(50, 20, 50), arzkalin(15, 5, 1) + coindithai(30, 15, 11)) +
            lines({"0, Arzkalin", "1, Coindithaï", "", "Zorv le dieu casts Lightning"}) +
            combat_screen(hero(50, 20, 40), coindithai(30, 15, 1)) +
            lines({"0, Coindithaï", "", "0, Coindithaï", "", "Zorv le dieu casts Tailwind CSS",
                   "Coindithaï's turn", "Coindithaï casts Bubble"}) +
            combat_screen(hero(50, 15, 36), coindithai(30, 7, 11)) +
            lines({"Escape not succesfully"}) +
            combat_screen(hero(50, 15, 36), coindithai(30, 7, 1)) +
            lines({"Escape succesfully", "Coindithaï's turn", "Coindithaï casts Bubble"}));
    ASSERT_EQ(foes.size(), 1u);
    EXPECT_EQ(foes[0].name, "Coindithaï");
    EXPECT_EQ(scripted_chance::probabilities_asked(), (std::vector<float>{1.0f, 0.8f, 0.8f, 1.0f}));
}

// A Fire Ball strikes both and kills Arzkalin alone: Arzkalin is gone from the next
// screen and from the target list, where Coindithaï, hurt too, moves up to 0.
TEST_F(Encounter, ZoneSpellKillsOneFoeAndTheOtherMovesUp) {
    wound(ARZKALIN, 5, 5);
    turns::coindithai({casts(BUBBLE)});

    EXPECT_EQ(play("2 0 1 0\n2 0 0 0 5\n0\n4\n"),
              combat_screen(hero(50, 20, 50), arzkalin(5, 5, 1) + coindithai(30, 15, 11)) +
                  lines({"Zorv le dieu casts Fire Ball"}) +
                  combat_screen(hero(50, 20, 45), coindithai(30, 5, 1)) +
                  lines({"0, Coindithaï", "", "Zorv le dieu casts Tailwind CSS",
                         "Coindithaï's turn", "Coindithaï casts Bubble"}) +
                  combat_screen(hero(50, 15, 41), coindithai(27, 0, 11)));
}

// A countdown that starts below 0 only goes further down: it never reads exactly 0, so
// the hero never gets a turn, and the encounter ends when Arzkalin's first Lightning
// kills the hero in tick 10.
TEST_F(Encounter, HeroWhoseCountdownStartsBelowZeroIsNeverDue) {
    zorv.speed = -1;
    zorv.health = 20;
    zorv.shield = 0;
    turns::arzkalin({casts(LIGHTNING)});

    EXPECT_EQ(play(""), lines({"Arzkalin's turn", "Arzkalin casts Lightning"}));
    EXPECT_EQ(zorv.health, 0);
    EXPECT_EQ(zorv.speed, -11);
}

// The same for an enemy: Coindithaï, starting at -1, has not acted by tick 20, where its
// countdown reads -21, while Arzkalin acts in ticks 10 and 20.
TEST_F(Encounter, EnemyWhoseCountdownStartsBelowZeroIsNeverDue) {
    foes[COINDITHAI].speed = -1;
    turns::arzkalin({fails(ROLLING_ROCK), fails(ROLLING_ROCK)});

    EXPECT_EQ(play("1\n4\n"),
              combat_screen(hero(50, 20, 50), arzkalin(70, 60, 1) + coindithai(30, 15, -10)) +
                  expected::spell_book() +
                  lines({"Arzkalin's turn", "Arzkalin fails Rolling Rock"}) +
                  combat_screen(hero(50, 20, 50), arzkalin(70, 60, 1) + coindithai(30, 15, -20)) +
                  lines({"Arzkalin's turn", "Arzkalin fails Rolling Rock"}));
    EXPECT_EQ(foes[COINDITHAI].speed, -21);
}

// An encounter can start with a foe already dead. It stays until the first check, which
// comes after Coindithaï's turn in tick 3 and moves Coindithaï up to place 0: its own
// countdown, not a place past the end, restarts, so it acts again in tick 23, and its
// countdown reads 19 when the hero is first due, in tick 25.
TEST_F(Encounter, EnemyPhaseFollowsTheActingEnemyWhenADeadOneAheadOfItLeaves) {
    wound(ARZKALIN, 0, 60);
    foes[COINDITHAI].speed = 3;
    zorv.speed = 25;
    turns::coindithai({casts(BUBBLE), casts(BUBBLE)});

    EXPECT_EQ(play("4\n"), lines({"Coindithaï's turn", "Coindithaï casts Bubble",
                                  "Coindithaï's turn", "Coindithaï casts Bubble"}) +
                               combat_screen(hero(50, 10, 50), coindithai(30, 15, 19)));
    ASSERT_EQ(foes.size(), 1u);
    EXPECT_EQ(foes[0].name, "Coindithaï");
}

// A refused cast pays nothing, hits nothing and, for a single-target spell, shows no
// target list and reads no position: the next number goes to the next combat menu.
TEST_F(Encounter, NotEnoughManaRefusesTheCast) {
    zorv.mana = 4;
    turns::arzkalin({fails(ROLLING_ROCK), fails(ROLLING_ROCK), fails(ROLLING_ROCK)});
    turns::coindithai({casts(BUBBLE)});

    EXPECT_EQ(play("2 2 0 3 5\n2 0 1 0\n4\n"),
              combat_screen(hero(50, 20, 4), arzkalin(70, 60, 1) + coindithai(30, 15, 11)) +
                  lines({"Not enough mana", "Arzkalin's turn", "Arzkalin fails Rolling Rock"}) +
                  combat_screen(hero(50, 20, 4), arzkalin(70, 60, 1) + coindithai(30, 15, 1)) +
                  lines({"Not enough mana", "Arzkalin's turn", "Arzkalin fails Rolling Rock",
                         "Coindithaï's turn", "Coindithaï casts Bubble"}) +
                  combat_screen(hero(50, 15, 4), arzkalin(70, 60, 1) + coindithai(30, 15, 11)) +
                  lines({"Arzkalin's turn", "Arzkalin fails Rolling Rock"}));
    EXPECT_EQ(zorv.mana, 4);
}

// The encounter takes the hero's countdown as it finds it: 3 ticks to go means a first
// turn in tick 3, before any enemy is due.
TEST_F(Encounter, HeroCountdownIsNotReArmedWhenTheEncounterStarts) {
    zorv.speed = 3;

    EXPECT_EQ(play("4\n"),
              combat_screen(hero(50, 20, 50), arzkalin(70, 60, 8) + coindithai(30, 15, 18)));
    EXPECT_EQ(zorv.speed, 10);
}

// An enemy that kills itself in its own turn leaves at once; the enemy that moves up
// into its place is still visited in that tick, acts once, and alone has its countdown
// restarted.
TEST_F(Encounter, EnemyPhaseVisitsTheNextEnemyWhenTheActingOneDies) {
    Spell blood_pact;
    init_spell(blood_pact, "Blood Pact", 0, 0, 1.0f, false, {}, {});
    blood_pact.health_cost = 35;
    foes[ARZKALIN].spells = {blood_pact};
    constexpr std::int32_t BLOOD_PACT = 0;
    turns::arzkalin({casts(BLOOD_PACT), casts(BLOOD_PACT)});
    turns::coindithai({casts(BUBBLE)});

    EXPECT_EQ(play("2 4\n2 4\n4\n"),
              combat_screen(hero(50, 20, 50),
                            arzkalin(70, 60, 1, "Blood Pact, ") + coindithai(30, 15, 11)) +
                  lines({"Spell doesn't exist", "Arzkalin's turn", "Arzkalin casts Blood Pact"}) +
                  combat_screen(hero(50, 20, 50),
                                arzkalin(35, 60, 1, "Blood Pact, ") + coindithai(30, 15, 1)) +
                  lines({"Spell doesn't exist", "Arzkalin's turn", "Arzkalin casts Blood Pact",
                         "Coindithaï's turn", "Coindithaï casts Bubble"}) +
                  combat_screen(hero(50, 15, 50), coindithai(30, 15, 11)));
}

// An enemy that dies in its own turn restarts no countdown: Arzkalin, visited ahead of
// Coindithaï in tick 1, still reads 9 when the hero is due in tick 2.
TEST_F(Encounter, EnemyPhaseRestartsNoCountdownWhenTheActingOneDies) {
    Spell blood_pact;
    init_spell(blood_pact, "Blood Pact", 0, 0, 1.0f, false, {}, {});
    blood_pact.health_cost = 30;
    foes[COINDITHAI].spells = {blood_pact};
    constexpr std::int32_t BLOOD_PACT = 0;
    foes[COINDITHAI].speed = 1;
    zorv.speed = 2;
    turns::coindithai({casts(BLOOD_PACT)});

    EXPECT_EQ(play("4\n"), lines({"Coindithaï's turn", "Coindithaï casts Blood Pact"}) +
                               combat_screen(hero(50, 20, 50), arzkalin(70, 60, 9)));
    ASSERT_EQ(foes.size(), 1u);
    EXPECT_EQ(foes[0].speed, 8);
}

Ennemy enemy_with_health(const std::string& name, std::int32_t health) {
    Ennemy enemy;
    enemy.name = name;
    enemy.health = health;
    return enemy;
}

std::vector<std::string> names(const std::vector<Ennemy>& foes) {
    std::vector<std::string> found;
    for (const Ennemy& enemy : foes) {
        found.push_back(enemy.name);
    }
    return found;
}

// Dead enemies next to each other, first and last: one pass removes them all and keeps
// the living in order. Only the hero's death ends the encounter.
TEST(CheckDeads, RemovesEveryDeadEnemyAndEndsTheEncounterOnlyOnTheHerosDeath) {
    Player zorv = built_in_hero();
    std::vector<Ennemy> foes = {enemy_with_health("a", 0), enemy_with_health("b", 0),
                                enemy_with_health("c", 7), enemy_with_health("d", 0),
                                enemy_with_health("e", 1), enemy_with_health("f", 0)};
    bool in_combat = true;

    check_deads(zorv, foes, in_combat);
    EXPECT_EQ(names(foes), (std::vector<std::string>{"c", "e"}));
    EXPECT_TRUE(in_combat);

    zorv.health = 0;
    check_deads(zorv, foes, in_combat);
    EXPECT_EQ(names(foes), (std::vector<std::string>{"c", "e"}));
    EXPECT_FALSE(in_combat);
}

// An enemy's own attempt to flee is one roll at its own escape chance, and its outcome
// is the answer.
TEST(EnemyEscape, RollsAtTheEnemysOwnChanceAndReturnsTheRoll) {
    for (const Ennemy& enemy : built_in_roster()) {
        for (const bool outcome : {true, false}) {
            SCOPED_TRACE(enemy.name + (outcome ? ", success" : ", failure"));
            scripted_chance::reset();
            scripted_chance::queue_successes({outcome});
            EXPECT_EQ(escape(enemy), outcome);
            EXPECT_EQ(scripted_chance::probabilities_asked(), std::vector<float>{enemy.escape});
        }
    }
}

} // namespace
