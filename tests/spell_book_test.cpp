// The spell record and the spell book screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "console.h"
#include "expected_screens.h"
#include "player.h"
#include "spells.h"

namespace {

std::string book_screen(const std::vector<Spell>& book) {
    Console console;
    print_spell_book(book);
    return console.output();
}

// The six blocks, written out letter for letter in expected_screens.h; element and
// arrow lines end with a space after their last entry.
TEST(SpellBook, ShowsTheHerosSixSpellsInBookOrder) {
    EXPECT_EQ(book_screen(built_in_hero().spells), expected::spell_book());
}

TEST(SpellBook, WritesTheArrowsAsUtf8) {
    std::vector<Spell> book(1);
    init_spell(book[0], "Arrows", 1, 1, 1.0f, false, {}, {0, 1, 2, 3});
    const std::string screen = book_screen(book);
    EXPECT_NE(screen.find("Combinaison : \xe2\x86\x91 \xe2\x86\x92 \xe2\x86\x93 \xe2\x86\x90 \n"),
              std::string::npos)
        << screen;
}

TEST(SpellBook, ShowsOptionalLinesOnlyWhenTheSpellHasThem) {
    struct Block {
        const char* rule;
        Spell spell;
        std::string screen;
    };
    std::vector<Block> blocks(4);
    blocks[0].rule = "a health cost shows between mana cost and precision";
    init_spell(blocks[0].spell, "Drain", 7, 3, 0.5f, false, {3}, {2});
    blocks[0].spell.health_cost = 4;
    blocks[0].screen = lines({"Drain", "Damage : 7", "Mana cost : 3", "Health cost : 4",
                              "Precision : 0.5", "Elements : Earth ", "Combinaison : ↓ ", ""});
    blocks[1].rule = "a negative health cost shows nothing";
    init_spell(blocks[1].spell, "Mend", 0, 1, 0.25f, false, {4}, {3});
    blocks[1].spell.health_cost = -2;
    blocks[1].screen = lines({"Mend", "Damage : 0", "Mana cost : 1", "Precision : 0.25",
                              "Elements : Eather ", "Combinaison : ← ", ""});
    blocks[2].rule = "no element leaves the label alone";
    init_spell(blocks[2].spell, "Void", 1, 0, 1.0f, true, {}, {1, 1});
    blocks[2].screen = lines({"Void", "Damage : 1", "Mana cost : 0", "Precision : 1",
                              "Elements : ", "Zone", "Combinaison : → → ", ""});
    blocks[3].rule = "every element by name";
    init_spell(blocks[3].spell, "Storm", 2, 2, 0.9f, false, {0, 1, 2, 3, 4}, {});
    blocks[3].screen = lines({"Storm", "Damage : 2", "Mana cost : 2", "Precision : 0.9",
                              "Elements : Fire Air Water Earth Eather ", "Combinaison : ", ""});
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.rule);
        EXPECT_EQ(book_screen({block.spell}), block.screen);
    }
    EXPECT_EQ(book_screen({}), "");
}

} // namespace
