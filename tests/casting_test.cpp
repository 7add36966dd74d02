// Casting by arrow keys: which keys cast which spell of the hero's book, what the
// player sees, and how many keys a cast takes.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "console.h"
#include "ennemy.h"
#include "player.h"
#include "spells.h"

namespace {

constexpr std::int32_t UP = 0;
constexpr std::int32_t RIGHT = 1;
constexpr std::int32_t DOWN = 2;
constexpr std::int32_t LEFT = 3;
constexpr std::int32_t END_SPELL = 5;

const std::string TARGETS = lines({"0, Arzkalin", "1, Coinditha\xc3\xaf", ""});
const std::string NO_SPELL = "Spell doesn't exist\n";

std::string casts(const std::string& spell) {
    return "Zorv le dieu casts " + spell + "\n";
}

// One whole cast against "Arzkalin" (shield 60) and "Coindithaï" (shield 15, health 30).
// Every input ends with a 7 that no cast should take; the input left over shows how
// many keys, and which target position, the cast read.
struct Cast {
    const char* keys;
    std::string screen;
    std::string unread = " 7";
    std::int32_t mana = 50;
    std::int32_t mana_after = 50;
    std::int32_t arzkalin_shield = 60;
    std::int32_t coindithai_shield = 15;
    std::int32_t coindithai_health = 30;
};

const std::vector<Cast> outcomes = {
    // A single complete candidate casts on its last key.
    {.keys = "0 1 0 7",
     .screen = casts("Fire Ball"),
     .mana_after = 45,
     .arzkalin_shield = 50,
     .coindithai_shield = 5},
    {.keys = "0 2 1 7",
     .screen = casts("Tsunami"),
     .mana_after = 42,
     .arzkalin_shield = 45,
     .coindithai_shield = 0},
    {.keys = "0 0 0 0 1 7",
     .screen = TARGETS + casts("Bubble"),
     .mana_after = 48,
     .coindithai_shield = 10},
    {.keys = "2 0 3 0 1 7",
     .screen = TARGETS + casts("Lightning"),
     .mana_after = 40,
     .coindithai_shield = 0,
     .coindithai_health = 25},
    // The end key casts a combination that begins a longer one.
    {.keys = "0 0 0 5 0 7",
     .screen = TARGETS + casts("Tailwind CSS"),
     .mana_after = 46,
     .arzkalin_shield = 52},
    {.keys = "2 0 3 5 0 7",
     .screen = TARGETS + casts("Rolling Rock"),
     .mana_after = 37,
     .arzkalin_shield = 45},
    // One key per line.
    {.keys = "0\n1\n0\n7",
     .screen = casts("Fire Ball"),
     .unread = "\n7",
     .mana_after = 45,
     .arzkalin_shield = 50,
     .coindithai_shield = 5},
    {.keys = "2\n0\n3\n5\n1\n7",
     .screen = TARGETS + casts("Rolling Rock"),
     .unread = "\n7",
     .mana_after = 37,
     .coindithai_shield = 0},
    // A key that no spell continues gives up on that key.
    {.keys = "3 7", .screen = NO_SPELL},
    {.keys = "0 3 7", .screen = NO_SPELL},
    {.keys = "0 0 0 3 7", .screen = NO_SPELL},
    {.keys = "4 7", .screen = NO_SPELL},
    {.keys = "6 7", .screen = NO_SPELL},
    {.keys = "-1 7", .screen = NO_SPELL},
    {.keys = "0 4 7", .screen = NO_SPELL},
    {.keys = "0 0 6 7", .screen = NO_SPELL},
    {.keys = "2 0 3 -1 7", .screen = NO_SPELL},
    // The end key on an incomplete combination ends the cast silently.
    {.keys = "5 7", .screen = ""},
    {.keys = "0 1 5 7", .screen = ""},
    {.keys = "0 0 5 7", .screen = ""},
    {.keys = "2 0 5 7", .screen = ""},
    // Lacking mana ends the cast before any target is asked for.
    {.keys = "0 1 0 7", .screen = "Not enough mana\n", .mana = 4, .mana_after = 4},
    {.keys = "0 0 0 5 7", .screen = "Not enough mana\n", .mana = 3, .mana_after = 3},
    // At the end of input every key reads as UP, which casts Bubble on the fourth;
    // its target is then the first foe.
    {.keys = "",
     .screen = TARGETS + casts("Bubble"),
     .unread = "",
     .mana_after = 48,
     .arzkalin_shield = 55},
    {.keys = "2", .screen = NO_SPELL, .unread = ""},
};

TEST(Casting, OutcomesOfTheBuiltInBook) {
    for (const Cast& row : outcomes) {
        SCOPED_TRACE("keys \"" + std::string(row.keys) + "\" at mana " + std::to_string(row.mana));
        Player hero = built_in_hero();
        hero.mana = row.mana;
        std::vector<Ennemy> foes = fresh_foes();
        Console console(row.keys);
        casting_spell(hero, foes);
        EXPECT_EQ(console.output(), row.screen);
        EXPECT_EQ(unread_input(), row.unread);
        EXPECT_EQ(hero.mana, row.mana_after);
        EXPECT_EQ(foes[0].shield, row.arzkalin_shield);
        EXPECT_EQ(foes[0].health, 70);
        EXPECT_EQ(foes[1].shield, row.coindithai_shield);
        EXPECT_EQ(foes[1].health, row.coindithai_health);
    }
}

// Key by key: whether the cast asks for another key, and the keys it then holds.
TEST(CastSpell, AsksForKeysUntilTheCastIsOver) {
    const struct {
        std::vector<std::int32_t> keys;
        std::vector<bool> asks_again;
        std::vector<std::int32_t> combo_after;
    } casts[] = {
        {{UP, RIGHT, UP}, {true, true, false}, {}},
        {{UP, UP, UP, UP}, {true, true, true, false}, {}},
        {{UP, LEFT}, {true, false}, {}},
        {{END_SPELL}, {false}, {}},
        {{UP, RIGHT, END_SPELL}, {true, true, false}, {UP, RIGHT}},
        {{DOWN, UP, LEFT, END_SPELL}, {true, true, true, false}, {DOWN, UP, LEFT}},
    };
    for (const auto& row : casts) {
        SCOPED_TRACE(::testing::PrintToString(row.keys));
        Player hero = built_in_hero();
        std::vector<Ennemy> foes = fresh_foes();
        Console console("0\n");
        std::vector<std::int32_t> combo;
        std::vector<bool> asks_again;
        for (const std::int32_t key : row.keys) {
            asks_again.push_back(cast_spell(hero, combo, key, foes));
        }
        EXPECT_EQ(asks_again, row.asks_again);
        EXPECT_EQ(combo, row.combo_after);
    }
}

TEST(PossibleSpell, CountsTheSpellsThatBeginWithTheKeys) {
    const struct {
        std::vector<std::int32_t> combo;
        std::int32_t candidates;
    } counts[] = {
        {{}, 6},
        {{UP}, 4},
        {{UP, UP}, 2},
        {{UP, UP, UP}, 2},
        {{UP, UP, UP, UP}, 1},
        {{UP, UP, UP, UP, UP}, 0},
        {{UP, RIGHT}, 1},
        {{UP, DOWN}, 1},
        {{UP, RIGHT, UP}, 1},
        {{DOWN}, 2},
        {{DOWN, UP, LEFT}, 2},
        {{DOWN, UP, LEFT, UP}, 1},
        {{LEFT}, 0},
        {{RIGHT, UP}, 0},
        {{4}, 0},
        {{END_SPELL}, 0},
        {{UP, -1}, 0},
    };
    const std::vector<Spell> book = built_in_hero().spells;
    for (const auto& row : counts) {
        EXPECT_EQ(possible_spell(book, row.combo), row.candidates)
            << ::testing::PrintToString(row.combo);
    }
}

TEST(FindSpellByCombinaison, FindsTheExactMatchOrFallsBackToTheFirstSpell) {
    const struct {
        std::vector<std::int32_t> combo;
        const char* found;
    } lookups[] = {
        {{UP, RIGHT, UP}, "Fire Ball"},
        {{UP, DOWN, RIGHT}, "Tsunami"},
        {{UP, UP, UP}, "Tailwind CSS"},
        {{DOWN, UP, LEFT}, "Rolling Rock"},
        {{DOWN, UP, LEFT, UP}, "Lightning"},
        {{UP, UP, UP, UP}, "Bubble"},
        {{UP, DOWN}, "Fire Ball"},
        {{UP, UP}, "Fire Ball"},
        {{}, "Fire Ball"},
        {{UP, UP, UP, UP, UP}, "Fire Ball"},
        {{9}, "Fire Ball"},
    };
    const std::vector<Spell> book = built_in_hero().spells;
    for (const auto& row : lookups) {
        const Spell found = find_spell_by_combinaison(book, row.combo);
        EXPECT_EQ(found.name, row.found) << ::testing::PrintToString(row.combo);
    }
}

TEST(FindSpellByCombinaison, TakesTheFirstOfTwoSpellsWithTheSameCombination) {
    std::vector<Spell> book(3);
    init_spell(book[0], "First", 1, 1, 1.0f, false, {}, {LEFT});
    init_spell(book[1], "Second", 2, 1, 1.0f, false, {}, {RIGHT});
    init_spell(book[2], "Third", 3, 1, 1.0f, false, {}, {RIGHT});
    EXPECT_EQ(find_spell_by_combinaison(book, {RIGHT}).name, "Second");
    EXPECT_EQ(find_spell_by_combinaison(book, {UP}).name, "First");
    EXPECT_EQ(find_spell_by_combinaison({}, {UP}).name, "");
}

} // namespace
