// What a cast does: the damage rule, the hero's cast with its payment and target
// choice, and an enemy's cast with its precision roll.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "console.h"
#include "ennemy.h"
#include "interfaces.h"
#include "player.h"
#include "scripted_chance.h"
#include "spells.h"
#include "stream_guard.h"

namespace {

// The empty last entry is the blank line that closes a target list. The two escaped bytes are the
// UTF-8 form of ï.
const std::string TWO_FOES_LIST = lines({"0, Arzkalin", "1, Coinditha\xc3\xaf", ""});

// Returns a copy, so a test can change the spell, as the one with a health cost does, without
// touching the book.
Spell book_spell(const std::string& name) {
    for (const Spell& spell : built_in_book()) {
        if (spell.name == name) {
            return spell;
        }
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a value must still be returned.
    // The fatal FAIL can't be used here because the function isn't void.
    ADD_FAILURE() << "no spell " << name << " in the book";
    return Spell{};
}

// A spell whose damage is the only thing that varies, so a table row's numbers come straight from
// the damage rule.
Spell blow(std::int32_t damage) {
    Spell spell;
    init_spell(spell, "Blow", damage, 0, 1.0f, false, {}, {});
    return spell;
}

// One case of the damage rule: shield, health and damage going in, then the shield and health
// expected afterwards.
struct Damage {
    const char* rule;
    std::int32_t shield;
    std::int32_t health;
    std::int32_t damage;
    std::int32_t shield_after;
    std::int32_t health_after;
};

// With shield 5, health 30 and damage 20, the shield takes 5 and the remaining 15 brings health to
// 15. A shield of -3 counts as none: damage 10 takes exactly 10 health, not 13.
const Damage damages[] = {
    {"shield above the damage takes it all", 20, 30, 10, 10, 30},
    {"shield equal to the damage drops to 0", 10, 30, 10, 0, 30},
    {"shield below the damage breaks, health takes the rest", 5, 30, 20, 0, 15},
    {"no shield: health takes it all", 0, 30, 10, 0, 20},
    {"a negative shield is left alone", -3, 30, 10, -3, 20},
    {"beyond shield plus health, health stops at 0", 5, 10, 40, 0, 0},
    {"beyond health with no shield, health stops at 0", 0, 5, 10, 0, 0},
    {"no health left stays at 0", 0, 0, 10, 0, 0},
};

TEST(DamageRule, OnAnEnemyHitByTheHero) {
    for (const Damage& row : damages) {
        SCOPED_TRACE(row.rule);
        Ennemy enemy;
        init_ennemy(enemy, "Target", 0, row.health, row.shield, 1, 0, 0.0f, 0.0f, {});
        spell_damage(enemy, blow(row.damage));
        EXPECT_EQ(enemy.shield, row.shield_after);
        EXPECT_EQ(enemy.health, row.health_after);
    }
}

// Runs the same table as the enemy test, so both directions are held to one rule. An enemy's cast
// is rolled, so each row queues a success to make the blow land.
TEST(DamageRule, OnTheHeroHitByAnEnemy) {
    for (const Damage& row : damages) {
        SCOPED_TRACE(row.rule);
        scripted_chance::reset();
        scripted_chance::queue_successes({true});
        Player hero = built_in_hero();
        hero.shield = row.shield;
        hero.health = row.health;
        Ennemy enemy = fresh_foes()[0];
        Console console;
        ennemy_use_spell(blow(row.damage), hero, enemy);
        EXPECT_EQ(hero.shield, row.shield_after);
        EXPECT_EQ(hero.health, row.health_after);
        EXPECT_EQ(console.output(), "Arzkalin casts Blow\n");
    }
}

// Fire Ball costs 5 and Tailwind CSS 4, so the first two rows are one mana short, one with a zone
// spell and one with a single-target spell. The "0" left unread shows that a refusal comes before
// the target is asked for.
TEST(UseSpell, RefusesWithoutEnoughManaAndChangesNothing) {
    const struct {
        const char* spell;
        std::int32_t mana;
    } refusals[] = {{"Fire Ball", 4}, {"Tailwind CSS", 3}, {"Rolling Rock", 0}};
    for (const auto& row : refusals) {
        SCOPED_TRACE(row.spell);
        Player hero = built_in_hero();
        hero.mana = row.mana;
        std::vector<Ennemy> foes = fresh_foes();
        Console console("0\n");
        use_spell(book_spell(row.spell), hero, foes);
        EXPECT_EQ(console.output(), "Not enough mana\n");
        EXPECT_EQ(hero.mana, row.mana);
        EXPECT_EQ(hero.health, 50);
        EXPECT_EQ(foes[0].shield, 60);
        EXPECT_EQ(foes[1].shield, 15);
        EXPECT_EQ(unread_input(), "0\n");
    }
}

// The boundary of the mana check: 5 mana pays for a cost of 5 and leaves 0. Fire Ball's 10 damage
// then takes each foe's shield down, 60 to 50 and 15 to 5.
TEST(UseSpell, CastsWithManaExactlyEqualToTheCost) {
    Player hero = built_in_hero();
    hero.mana = 5;
    std::vector<Ennemy> foes = fresh_foes();
    Console console;
    use_spell(book_spell("Fire Ball"), hero, foes);
    EXPECT_EQ(console.output(), "Zorv le dieu casts Fire Ball\n");
    EXPECT_EQ(hero.mana, 0);
    EXPECT_EQ(foes[0].shield, 50);
    EXPECT_EQ(foes[1].shield, 5);
}

// The list of targets already shows the hero with the cast paid for, mana and health.
TEST(UseSpell, PaysBeforeTheTargetListIsShown) {
    Spell drain = book_spell("Tailwind CSS");
    drain.health_cost = 3;
    Player hero = built_in_hero();
    std::vector<Ennemy> foes = fresh_foes();
    std::vector<std::string> paid; // the hero's state as each line appears
    // The hero is captured by reference, so each flush records the mana and health of that very
    // moment, not those from before the cast.
    FlushRecorder screen([&](const std::string&) {
        paid.push_back("mana " + std::to_string(hero.mana) + ", health " +
                       std::to_string(hero.health));
    });
    Console console("1\n");
    // The Console still supplies the input, but output now goes to the recorder. Declared last,
    // this guard is destroyed first and puts the console's buffer back before the console restores
    // the original one.
    const StreamGuard recorded(std::cout, &screen);

    use_spell(drain, hero, foes);
    EXPECT_EQ(screen.pieces(), (std::vector<std::string>{"0, Arzkalin\n", "1, Coindithaï\n", "\n",
                                                         "Zorv le dieu casts Tailwind CSS\n"}));
    // Four flushes give four entries, all reading 50 - 4 = 46 mana and 50 - 3 = 47 health. Paying
    // after the list would show 50 and 50 in the first three.
    EXPECT_EQ(paid, std::vector<std::string>(4, "mana 46, health 47"));
    EXPECT_EQ(foes[1].shield, 7);
}

TEST(UseSpell, ZoneStrikesEveryFoeWithoutAskingForATarget) {
    Player hero = built_in_hero();
    std::vector<Ennemy> foes;
    create_ennemies(foes);
    Console console("1\n");
    use_spell(book_spell("Tsunami"), hero, foes);
    EXPECT_EQ(console.output(), "Zorv le dieu casts Tsunami\n");
    EXPECT_EQ(hero.mana, 42);
    EXPECT_EQ(foes[0].shield, 35);
    EXPECT_EQ(foes[1].shield, 45);
    EXPECT_EQ(foes[2].shield, 0);
    EXPECT_EQ(foes[2].health, 30);
    // The scripted "1" is still there, so the zone spell read no position.
    EXPECT_EQ(unread_input(), "1\n");
}

// Lightning does 20 damage: Coindithaï's shield takes 15 and the other 5 brings health from 30 to
// 25. Arzkalin's untouched numbers show that the position read decides who is hit.
TEST(UseSpell, SingleTargetStrikesOnlyTheChosenFoe) {
    Player hero = built_in_hero();
    std::vector<Ennemy> foes = fresh_foes();
    Console console("1\n");
    use_spell(book_spell("Lightning"), hero, foes);
    EXPECT_EQ(console.output(), TWO_FOES_LIST + "Zorv le dieu casts Lightning\n");
    EXPECT_EQ(hero.mana, 40);
    EXPECT_EQ(foes[0].shield, 60);
    EXPECT_EQ(foes[0].health, 70);
    EXPECT_EQ(foes[1].shield, 0);
    EXPECT_EQ(foes[1].health, 25);
}

// Once every enemy is dead the hero may still cast: the cast is paid and announced, and
// strikes nobody.
TEST(UseSpell, AtNoFoesStillPaysAndAnnouncesWithoutReading) {
    // The expected screens differ by one blank line: the single-target spell shows the closing
    // line of an empty list, the zone spell shows no list.
    const struct {
        const char* spell;
        std::string screen;
        std::int32_t mana_after;
    } casts[] = {
        {"Fire Ball", "Zorv le dieu casts Fire Ball\n", 45},
        {"Tailwind CSS", "\nZorv le dieu casts Tailwind CSS\n", 46},
    };
    for (const auto& row : casts) {
        SCOPED_TRACE(row.spell);
        Player hero = built_in_hero();
        std::vector<Ennemy> foes;
        Console console("1\n");
        use_spell(book_spell(row.spell), hero, foes);
        EXPECT_EQ(console.output(), row.screen);
        EXPECT_EQ(hero.mana, row.mana_after);
        EXPECT_EQ(unread_input(), "1\n");
    }
}

// Each row gives the number of times the list appears, the position chosen and what stays unread.
// In the second row -1, 2 and 99999999999 are refused, so the list shows four times before 1 is
// taken. After a number the newline stays unread, while text such as "abc def" loses its whole
// line.
TEST(ChooseTarget, AsksUntilAPositionNamesAFoe) {
    const struct {
        const char* rule;
        std::size_t foes;
        std::string input;
        std::size_t lists_shown;
        std::size_t position;
        std::string unread;
    } choices[] = {
        {"a valid position at once", 2, "1\n7\n", 1, 1, "\n7\n"},
        {"invalid positions each show the list again", 2, "-1\n2\n99999999999\n1\n7\n", 4, 1,
         "\n7\n"},
        {"text reads as position 0", 2, "abc def\n1\n", 1, 0, "1\n"},
        {"end of input picks the first foe", 2, "", 1, 0, ""},
        {"an invalid position, then end of input", 2, "9", 2, 0, ""},
        {"one foe left is still asked for", 1, "0\n", 1, 0, "\n"},
        {"one foe left, position 1 is invalid", 1, "1 0\n", 2, 0, "\n"},
    };
    for (const auto& row : choices) {
        SCOPED_TRACE(row.rule);
        std::vector<Ennemy> foes = fresh_foes();
        // Shrinking to one foe keeps Arzkalin at position 0, which makes position 1 invalid.
        foes.resize(row.foes);
        const std::string list = row.foes == 2 ? TWO_FOES_LIST : lines({"0, Arzkalin", ""});
        Console console(row.input);
        const Ennemy* target = choose_target(foes);
        // Compares addresses: the result must point at the element inside foes, since damage done
        // to a copy would be lost.
        EXPECT_EQ(target, &foes[row.position]);
        std::string lists;
        for (std::size_t shown = 0; shown < row.lists_shown; ++shown) {
            lists += list;
        }
        EXPECT_EQ(console.output(), lists);
        EXPECT_EQ(unread_input(), row.unread);
    }
}

// With nobody to choose, the answer is a null pointer, which a caller must check before using it.
TEST(ChooseTarget, AtNoFoesShowsTheEmptyListAndReadsNothing) {
    std::vector<Ennemy> foes;
    Console console("1\n");
    EXPECT_EQ(choose_target(foes), nullptr);
    EXPECT_EQ(console.output(), "\n");
    EXPECT_EQ(unread_input(), "1\n");
}

// On a hit, 12 damage brings the hero's shield from 20 to 8; on a miss it stays at 20. The health
// cost of 4 takes the enemy from 70 to 66 either way.
TEST(EnnemyUseSpell, LandsOnlyOnASuccessfulRollAgainstThePrecision) {
    const struct {
        bool lands;
        std::string line;
        std::int32_t hero_shield_after;
    } rolls[] = {
        {true, "Arzkalin casts Drain\n", 8},
        {false, "Arzkalin fails Drain\n", 20},
    };
    for (const auto& row : rolls) {
        SCOPED_TRACE(row.line);
        scripted_chance::reset();
        scripted_chance::queue_successes({row.lands});
        Spell drain;
        init_spell(drain, "Drain", 12, 9, 0.7f, true, {3}, {2});
        drain.health_cost = 4;
        Player hero = built_in_hero();
        Ennemy enemy = fresh_foes()[0];
        Console console;
        ennemy_use_spell(drain, hero, enemy);
        EXPECT_EQ(console.output(), row.line);
        // Exactly one roll is made, at the spell's own precision. The float comparison is exact,
        // so 0.7f has to arrive unchanged.
        EXPECT_EQ(scripted_chance::probabilities_asked(), std::vector<float>{0.7f});
        EXPECT_TRUE(scripted_chance::exhausted());
        EXPECT_EQ(hero.shield, row.hero_shield_after);
        EXPECT_EQ(hero.health, 50);
        EXPECT_EQ(hero.mana, 50) << "an enemy's cast costs the hero nothing";
        EXPECT_EQ(enemy.health, 66) << "the enemy pays the health cost, hit or miss";
        EXPECT_EQ(enemy.mana, 100) << "enemies pay no mana";
        // The health cost goes straight to health: a shield of 60 absorbs none of it.
        EXPECT_EQ(enemy.shield, 60);
    }
}

} // namespace
