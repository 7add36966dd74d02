// The hero and the enemies: the built-in characters, their status blocks, and the
// stat operations that play is made of.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "console.h"
#include "ennemy.h"
#include "player.h"
#include "spells.h"

namespace {

// The numbers of the elements, and of the arrow keys as the player types them.
constexpr std::int32_t FIRE = 0;
constexpr std::int32_t AIR = 1;
constexpr std::int32_t WATER = 2;
constexpr std::int32_t EARTH = 3;
// The arrow keys reuse the elements' numbers 0 to 3, and both lists of a spell hold plain
// integers, so the compiler cannot catch a key written where an element belongs.
constexpr std::int32_t UP = 0;
constexpr std::int32_t RIGHT = 1;
constexpr std::int32_t DOWN = 2;
constexpr std::int32_t LEFT = 3;

// The built-in spells, written out.
const Spell FIRE_BALL{.name = "Fire Ball",
                      .damage = 10,
                      .mana_cost = 5,
                      .precision = 0.8f,
                      .zone = true,
                      .element_list = {FIRE},
                      .combinaison = {UP, RIGHT, UP}};
const Spell TSUNAMI{.name = "Tsunami",
                    .damage = 15,
                    .mana_cost = 8,
                    .precision = 1.0f,
                    .zone = true,
                    .element_list = {WATER},
                    .combinaison = {UP, DOWN, RIGHT}};
// Here and in the next three spells zone is left out and keeps the record's default, false;
// health_cost is left out of all six and stays 0.
const Spell TAILWIND_CSS{.name = "Tailwind CSS",
                         .damage = 8,
                         .mana_cost = 4,
                         .precision = 0.8f,
                         .element_list = {AIR},
                         .combinaison = {UP, UP, UP}};
const Spell ROLLING_ROCK{.name = "Rolling Rock",
                         .damage = 15,
                         .mana_cost = 13,
                         .precision = 0.7f,
                         .element_list = {EARTH},
                         .combinaison = {DOWN, UP, LEFT}};
const Spell LIGHTNING{.name = "Lightning",
                      .damage = 20,
                      .mana_cost = 10,
                      .precision = 0.8f,
                      .element_list = {AIR, FIRE},
                      .combinaison = {DOWN, UP, LEFT, UP}};
// Extends Tailwind CSS by one UP, just as Lightning extends Rolling Rock.
const Spell BUBBLE{.name = "Bubble",
                   .damage = 5,
                   .mana_cost = 2,
                   .precision = 1.0f,
                   .element_list = {AIR, WATER},
                   .combinaison = {UP, UP, UP, UP}};

// Compares field by field, as the record declares no equality operator: a field added to Spell
// needs its own line here, or a difference in it goes unnoticed. EXPECT carries on after a
// mismatch, so one run reports each field that differs.
void expect_same_spell(const Spell& actual, const Spell& expected) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.damage, expected.damage);
    EXPECT_EQ(actual.health_cost, expected.health_cost);
    EXPECT_EQ(actual.mana_cost, expected.mana_cost);
    EXPECT_EQ(actual.precision, expected.precision);
    EXPECT_EQ(actual.zone, expected.zone);
    EXPECT_EQ(actual.element_list, expected.element_list);
    EXPECT_EQ(actual.combinaison, expected.combinaison);
}

void expect_same_spells(const std::vector<Spell>& actual, const std::vector<Spell>& expected) {
    // Must come before the loop, which would read past the end of a shorter actual list. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t slot = 0; slot < expected.size(); ++slot) {
        expect_same_spell(actual[slot], expected[slot]);
    }
}

std::string hero_block(const Player& hero) {
    Console console;
    print_player(hero);
    return console.output();
}

std::string enemy_block(const Ennemy& enemy) {
    Console console;
    print_ennemy(enemy);
    return console.output();
}

// The chances are stored as fractions and shown as whole percents. Menace is 0.7f, a float
// slightly below 0.7, so cutting off its exact hundredfold would show 69% where 70% is expected.
TEST(StatusBlock, OfTheBuiltInHero) {
    EXPECT_EQ(
        hero_block(built_in_hero()),
        lines({"Zorv le dieu", "Mage", "Xp: 0", "Health: 50/50", "Shield: 20/20", "Mana: 50/50",
               "Energy: 0/0", "Speed: 10/10", "Escape: 100%", "Menace: 70%", ""}));
}

// A comma and a space follow each spell name, the last one included, and the expected text keeps
// them.
TEST(StatusBlock, OfEachRosterEntry) {
    const std::vector<std::string> blocks = {
        lines({"Emplialin", "Xp: 60", "Health: 40/40", "Shield: 50/50", "Speed: 20/20",
               "Mana: 50/50", "Escape: 80%", "Menace: 60%",
               "Spells: Fire Ball, Tailwind CSS, Lightning, ", ""}),
        lines({"Arzkalin", "Xp: 60", "Health: 70/70", "Shield: 60/60", "Speed: 10/10",
               "Mana: 100/100", "Escape: 100%", "Menace: 50%",
               "Spells: Tsunami, Rolling Rock, Lightning, ", ""}),
        lines({"Coinditha\xc3\xaf", "Xp: 32", "Health: 30/30", "Shield: 15/15", "Speed: 20/20",
               "Mana: 10/10", "Escape: 90%", "Menace: 80%", "Spells: Bubble, ", ""}),
    };
    const std::vector<Ennemy> roster = built_in_roster();
    // Stops the test before the loop can index past the end of blocks.
    ASSERT_EQ(roster.size(), blocks.size());
    for (std::size_t entry = 0; entry < roster.size(); ++entry) {
        SCOPED_TRACE("roster entry " + std::to_string(entry));
        EXPECT_EQ(enemy_block(roster[entry]), blocks[entry]);
    }
}

// Classes run from 0 to 5; 6 and -1 lie just outside, and the two int32 extremes would expose a
// lookup that uses the number as an index unchecked.
TEST(StatusBlock, NamesTheHerosClassAndUnknownOutsideTheClasses) {
    const struct {
        std::int32_t player_class;
        const char* shown;
    } classes[] = {
        {0, "Mage"},
        {1, "Alchimist"},
        {2, "Warrior"},
        {3, "Engineer"},
        {4, "Archer"},
        {5, "Tamer"},
        {6, "Unknown"},
        {-1, "Unknown"},
        {std::numeric_limits<std::int32_t>::max(), "Unknown"},
        {std::numeric_limits<std::int32_t>::min(), "Unknown"},
    };
    for (const auto& row : classes) {
        SCOPED_TRACE(row.player_class);
        Player hero = built_in_hero();
        hero.player_class = row.player_class;
        const std::string block = hero_block(hero);
        // Cutting before "Xp:" leaves the name and class lines. Were the label absent, find would
        // give npos and substr the whole block, so the comparison would fail instead of throwing.
        EXPECT_EQ(block.substr(0, block.find("Xp:")), lines({"Zorv le dieu", row.shown}));
    }
}

// The numbers 1 to 5 are all different, so an argument that lands in the wrong stat shows up in
// the block.
TEST(StatusBlock, OfAnEnemyWithoutSpellsEndsItsSpellLineAfterTheLabel) {
    Ennemy enemy;
    init_ennemy(enemy, "Gob", 1, 2, 3, 4, 5, 0.5f, 0.25f, {});
    EXPECT_EQ(enemy_block(enemy),
              lines({"Gob", "Xp: 1", "Health: 2/2", "Shield: 3/3", "Speed: 4/4", "Mana: 5/5",
                     "Escape: 50%", "Menace: 25%", "Spells: ", ""}));
}

// The stat operations of both kinds of combatant, on the built-in hero and on
// Coindithaï.
template <typename Combatant> class StatOperations : public ::testing::Test {
  protected:
    static constexpr bool IS_HERO = std::is_same_v<Combatant, Player>;
    // The two branches return different types, so the choice must be made by if constexpr: it
    // discards the branch that does not fit Combatant, which a plain if would still have to
    // compile.
    static Combatant built_in() {
        if constexpr (IS_HERO) {
            return built_in_hero();
        } else {
            // The entry is copied into the result before the temporary roster is destroyed.
            return built_in_roster()[2];
        }
    }
    static std::string block(const Combatant& combatant) {
        if constexpr (IS_HERO) {
            return hero_block(combatant);
        } else {
            return enemy_block(combatant);
        }
    }
};

// GoogleTest calls GetName with each type's index, unused here, and puts the result in the suite's
// name, as in StatOperations/Hero.
struct CombatantName {
    template <typename Combatant> static std::string GetName(int) {
        return std::is_same_v<Combatant, Player> ? "Hero" : "Enemy";
    }
};

using Combatants = ::testing::Types<Player, Ennemy>;
TYPED_TEST_SUITE(StatOperations, Combatants, CombatantName);

// Clamping belongs to the damage rule alone: the stat operations just add, past 0 and
// past the maximum, and the status block shows what they leave.
TYPED_TEST(StatOperations, AddWithoutClamping) {
    TypeParam combatant = TestFixture::built_in();
    combatant.health = 3;
    combatant.shield = 4;
    combatant.speed = 2;
    // 3 - 13 leaves -10, 4 + 100 passes either kind's maximum shield (20 or 15), and 2 - 3 leaves
    // -1.
    inc_health(combatant, -13);
    inc_shield(combatant, 100);
    inc_speed(combatant, -3);
    EXPECT_EQ(combatant.health, -10);
    EXPECT_EQ(combatant.shield, 104);
    EXPECT_EQ(combatant.speed, -1);
    const std::string block = TestFixture::block(combatant);
    // The newline ties the label to the start of a line and the slash ends the number. The maximum
    // after it is left out because it differs between the two kinds: health 50 for the hero, 30
    // for the enemy.
    for (const char* line : {"\nHealth: -10/", "\nShield: 104/", "\nSpeed: -1/"}) {
        EXPECT_NE(block.find(line), std::string::npos) << line << " in\n" << block;
    }
}

TYPED_TEST(StatOperations, InitStatsRestoresEveryCurrentValueAndInitSpeedOnlySpeed) {
    TypeParam combatant = TestFixture::built_in();
    const std::int32_t xp = combatant.xp;
    // These maxima differ from each other and from the built-in ones, so a value restored from the
    // wrong field, or from a constant, is caught.
    combatant.max_health = 80;
    combatant.max_shield = 5;
    combatant.max_speed = 3;
    combatant.max_mana = 7;
    combatant.health = combatant.shield = combatant.speed = combatant.mana = -4;
    // Energy belongs to the hero alone; the enemy's instantiation drops these lines, which would
    // not compile for it.
    if constexpr (TestFixture::IS_HERO) {
        combatant.max_energy = 9;
        combatant.energy = -4;
    }

    // Has to run before init_stats: once every value is full, nothing would show that init_speed
    // leaves the others at -4.
    init_speed(combatant);
    EXPECT_EQ(combatant.speed, 3);
    EXPECT_EQ(combatant.health, -4);
    EXPECT_EQ(combatant.shield, -4);
    EXPECT_EQ(combatant.mana, -4);
    if constexpr (TestFixture::IS_HERO) {
        EXPECT_EQ(combatant.energy, -4);
    }

    init_stats(combatant);
    EXPECT_EQ(combatant.health, 80);
    EXPECT_EQ(combatant.shield, 5);
    EXPECT_EQ(combatant.speed, 3);
    EXPECT_EQ(combatant.mana, 7);
    if constexpr (TestFixture::IS_HERO) {
        EXPECT_EQ(combatant.energy, 9);
    }
    // Compared with the value saved at the start, since the kinds begin differently: 0 for the
    // hero, 32 for the enemy.
    EXPECT_EQ(combatant.xp, xp);
}

// Only the hero spends mana, has energy and gains experience.
TEST(HeroStatOperations, ManaEnergyAndExperienceAddWithoutClamping) {
    Player hero = built_in_hero();
    // Mana goes 50 + 7 = 57, then 57 - 60 = -3. The hero's maximum energy is 0, so 3 already
    // passes it, and 3 - 4 then gives -1.
    inc_mana(hero, 7);
    inc_energy(hero, 3);
    level_up(hero, 12);
    EXPECT_EQ(hero.mana, 57);
    EXPECT_EQ(hero.energy, 3);
    EXPECT_EQ(hero.xp, 12);
    inc_mana(hero, -60);
    inc_energy(hero, -4);
    EXPECT_EQ(hero.mana, -3);
    EXPECT_EQ(hero.energy, -1);
    EXPECT_EQ(hero_block(hero), lines({"Zorv le dieu", "Mage", "Xp: 12", "Health: 50/50",
                                       "Shield: 20/20", "Mana: -3/50", "Energy: -1/0",
                                       "Speed: 10/10", "Escape: 100%", "Menace: 70%", ""}));
}

TEST(InitEnnemy, SetsEachFieldFromItsArgumentAtFullStrength) {
    // Starts from an enemy that already holds three spells, so an init_ennemy that appended to the
    // list would leave four instead of one.
    Ennemy enemy = built_in_roster()[0];
    init_ennemy(enemy, "Kobold", 11, 22, 33, 44, 55, 0.25f, 0.75f, {ROLLING_ROCK});
    EXPECT_EQ(enemy.name, "Kobold");
    EXPECT_EQ(enemy.xp, 11);
    EXPECT_EQ(enemy.max_health, 22);
    EXPECT_EQ(enemy.max_shield, 33);
    EXPECT_EQ(enemy.max_speed, 44);
    EXPECT_EQ(enemy.max_mana, 55);
    EXPECT_EQ(enemy.health, 22);
    EXPECT_EQ(enemy.shield, 33);
    EXPECT_EQ(enemy.speed, 44);
    EXPECT_EQ(enemy.mana, 55);
    EXPECT_EQ(enemy.escape, 0.25f);
    EXPECT_EQ(enemy.menace, 0.75f);
    expect_same_spells(enemy.spells, {ROLLING_ROCK}); // the old ones are gone
}

TEST(Roster, EachEnemyHoldsItsOwnSpells) {
    // Order counts as well as content: scripted draws pick an enemy's spell by its position, as
    // the slot constants do with Lightning at 2 for Arzkalin.
    const std::vector<std::vector<Spell>> spells = {
        {FIRE_BALL, TAILWIND_CSS, LIGHTNING}, {TSUNAMI, ROLLING_ROCK, LIGHTNING}, {BUBBLE}};
    const std::vector<Ennemy> roster = built_in_roster();
    ASSERT_EQ(roster.size(), spells.size());
    for (std::size_t entry = 0; entry < roster.size(); ++entry) {
        SCOPED_TRACE(roster[entry].name);
        expect_same_spells(roster[entry].spells, spells[entry]);
    }
}

// The first place matters in play: find_spell_by_combinaison falls back to the first spell of the
// book, Fire Ball here, when no combination matches exactly.
TEST(BuiltInHero, CarriesTheWholeBookInBookOrder) {
    const Player hero = built_in_hero();
    expect_same_spells(hero.spells,
                       {FIRE_BALL, TSUNAMI, TAILWIND_CSS, ROLLING_ROCK, LIGHTNING, BUBBLE});
    EXPECT_EQ(hero.escape, 1.0f);
    EXPECT_EQ(hero.menace, 0.7f);
}

} // namespace
