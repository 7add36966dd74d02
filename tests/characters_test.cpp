// The hero and the enemies: the built-in characters, their status blocks, and the
// stat operations that play is made of.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "console.h"
#include "ennemy.h"
#include "player.h"
#include "spells.h"

namespace {

void expect_same_spell(const Spell& actual, const Spell& expected) {
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.damage, expected.damage);
    EXPECT_EQ(actual.health_cost, expected.health_cost);
    EXPECT_EQ(actual.mana_cost, expected.mana_cost);
    EXPECT_EQ(actual.precision, expected.precision);
    EXPECT_EQ(actual.zone, expected.zone);
    EXPECT_EQ(actual.element_list, expected.element_list);
    EXPECT_EQ(actual.combinaison, expected.combinaison);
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

TEST(StatusBlock, OfTheBuiltInHero) {
    EXPECT_EQ(
        hero_block(built_in_hero()),
        lines({"Zorv le dieu", "Mage", "Xp: 0", "Health: 50/50", "Shield: 20/20", "Mana: 50/50",
               "Energy: 0/0", "Speed: 10/10", "Escape: 100%", "Menace: 70%", ""}));
}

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
    ASSERT_EQ(roster.size(), blocks.size());
    for (std::size_t entry = 0; entry < roster.size(); ++entry) {
        SCOPED_TRACE("roster entry " + std::to_string(entry));
        EXPECT_EQ(enemy_block(roster[entry]), blocks[entry]);
    }
}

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
        EXPECT_EQ(block.substr(0, block.find("Xp:")), lines({"Zorv le dieu", row.shown}));
    }
}

TEST(StatusBlock, OfAnEnemyWithoutSpellsEndsItsSpellLineAfterTheLabel) {
    Ennemy enemy;
    init_ennemy(enemy, "Gob", 1, 2, 3, 4, 5, 0.5f, 0.25f, {});
    EXPECT_EQ(enemy_block(enemy),
              lines({"Gob", "Xp: 1", "Health: 2/2", "Shield: 3/3", "Speed: 4/4", "Mana: 5/5",
                     "Escape: 50%", "Menace: 25%", "Spells: ", ""}));
}

// Clamping belongs to the damage rule alone: the stat operations just add.
TEST(StatOperations, AddWithoutClampingOnTheHero) {
    Player hero = built_in_hero();
    inc_health(hero, -60);
    inc_shield(hero, -25);
    inc_speed(hero, -11);
    inc_mana(hero, 7);
    inc_energy(hero, 3);
    level_up(hero, 12);
    EXPECT_EQ(hero.health, -10);
    EXPECT_EQ(hero.shield, -5);
    EXPECT_EQ(hero.speed, -1);
    EXPECT_EQ(hero.mana, 57);
    EXPECT_EQ(hero.energy, 3);
    EXPECT_EQ(hero.xp, 12);
    EXPECT_EQ(hero_block(hero), lines({"Zorv le dieu", "Mage", "Xp: 12", "Health: -10/50",
                                       "Shield: -5/20", "Mana: 57/50", "Energy: 3/0",
                                       "Speed: -1/10", "Escape: 100%", "Menace: 70%", ""}));
}

TEST(StatOperations, AddWithoutClampingOnAnEnemy) {
    Ennemy enemy = built_in_roster()[2];
    inc_health(enemy, -31);
    inc_shield(enemy, 5);
    inc_speed(enemy, -20);
    EXPECT_EQ(enemy.health, -1);
    EXPECT_EQ(enemy.shield, 20);
    EXPECT_EQ(enemy.speed, 0);
    const std::string block = enemy_block(enemy);
    EXPECT_NE(block.find(lines({"Health: -1/30", "Shield: 20/15", "Speed: 0/20"})),
              std::string::npos)
        << block;
}

TEST(StatOperations, InitStatsRestoresEveryCurrentValueOfTheHeroAndInitSpeedOnlySpeed) {
    Player hero = built_in_hero();
    hero.max_health = 80;
    hero.max_shield = 5;
    hero.max_speed = 3;
    hero.max_mana = 7;
    hero.max_energy = 9;
    hero.health = hero.shield = hero.speed = hero.mana = hero.energy = -4;

    init_speed(hero);
    EXPECT_EQ(hero.speed, 3);
    EXPECT_EQ(hero.health, -4);
    EXPECT_EQ(hero.shield, -4);
    EXPECT_EQ(hero.mana, -4);
    EXPECT_EQ(hero.energy, -4);

    init_stats(hero);
    EXPECT_EQ(hero.health, 80);
    EXPECT_EQ(hero.shield, 5);
    EXPECT_EQ(hero.speed, 3);
    EXPECT_EQ(hero.mana, 7);
    EXPECT_EQ(hero.energy, 9);
    EXPECT_EQ(hero.xp, 0);
}

TEST(StatOperations, InitStatsRestoresEveryCurrentValueOfAnEnemyAndInitSpeedOnlySpeed) {
    Ennemy enemy = built_in_roster()[0];
    enemy.max_health = 80;
    enemy.max_shield = 5;
    enemy.max_speed = 3;
    enemy.max_mana = 7;
    enemy.health = enemy.shield = enemy.speed = enemy.mana = -4;

    init_speed(enemy);
    EXPECT_EQ(enemy.speed, 3);
    EXPECT_EQ(enemy.health, -4);
    EXPECT_EQ(enemy.shield, -4);
    EXPECT_EQ(enemy.mana, -4);

    init_stats(enemy);
    EXPECT_EQ(enemy.health, 80);
    EXPECT_EQ(enemy.shield, 5);
    EXPECT_EQ(enemy.speed, 3);
    EXPECT_EQ(enemy.mana, 7);
    EXPECT_EQ(enemy.xp, 60);
}

TEST(InitEnnemy, SetsEachFieldFromItsArgumentAtFullStrength) {
    const std::vector<Spell> book = built_in_book();
    Ennemy enemy = built_in_roster()[0];
    init_ennemy(enemy, "Kobold", 11, 22, 33, 44, 55, 0.25f, 0.75f, {book[3]});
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
    ASSERT_EQ(enemy.spells.size(), 1u) << "the given spells replace the old ones";
    expect_same_spell(enemy.spells[0], book[3]);
}

TEST(Roster, EachEnemyHoldsCopiesOfItsNamedBookEntries) {
    const std::vector<Spell> book = built_in_book();
    const std::vector<std::vector<std::size_t>> book_entries = {{0, 2, 4}, {1, 3, 4}, {5}};
    const std::vector<Ennemy> roster = built_in_roster();
    ASSERT_EQ(roster.size(), book_entries.size());
    for (std::size_t entry = 0; entry < roster.size(); ++entry) {
        SCOPED_TRACE(roster[entry].name);
        ASSERT_EQ(roster[entry].spells.size(), book_entries[entry].size());
        for (std::size_t slot = 0; slot < book_entries[entry].size(); ++slot) {
            expect_same_spell(roster[entry].spells[slot], book[book_entries[entry][slot]]);
        }
    }
}

TEST(BuiltInHero, CarriesTheWholeBookInBookOrder) {
    const Player hero = built_in_hero();
    const std::vector<Spell> book = built_in_book();
    ASSERT_EQ(hero.spells.size(), book.size());
    for (std::size_t entry = 0; entry < book.size(); ++entry) {
        expect_same_spell(hero.spells[entry], book[entry]);
    }
    EXPECT_EQ(hero.escape, 1.0f);
    EXPECT_EQ(hero.menace, 0.7f);
}

} // namespace
