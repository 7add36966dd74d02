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

// The blocks, written out letter for letter in expected_screens.h; element and
// arrow lines end with a space after their last entry.
TEST(SpellBook, ShowsTheHerosSpellsInBookOrder) {
    EXPECT_EQ(book_screen(built_in_hero().spells), expected::spell_book());
}

struct Block {
    const char* rule;
    Spell spell;
    std::string screen;
};

// One block per spell; `Spell` fields left out keep their defaults (no cost, no zone).
const Block blocks[] = {
    {"a health cost shows between mana cost and precision",
     {.name = "Drain",
      .damage = 7,
      .health_cost = 4,
      .mana_cost = 3,
      .precision = 0.5f,
      .element_list = {3},
      .combinaison = {2}},
     lines({"Drain", "Damage : 7", "Mana cost : 3", "Health cost : 4", "Precision : 0.5",
            "Elements : Earth ", "Combinaison : ↓ ", ""})},
    {"a negative health cost shows nothing",
     {.name = "Mend",
      .damage = 0,
      .health_cost = -2,
      .mana_cost = 1,
      .precision = 0.25f,
      .element_list = {4},
      .combinaison = {3}},
     lines({"Mend", "Damage : 0", "Mana cost : 1", "Precision : 0.25", "Elements : Eather ",
            "Combinaison : ← ", ""})},
    {"no element leaves the label alone",
     {.name = "Void",
      .damage = 1,
      .precision = 1.0f,
      .zone = true,
      .element_list = {},
      .combinaison = {1, 1}},
     lines({"Void", "Damage : 1", "Mana cost : 0", "Precision : 1", "Elements : ", "Zone",
            "Combinaison : → → ", ""})},
    {"every element by name",
     {.name = "Storm",
      .damage = 2,
      .mana_cost = 2,
      .precision = 0.9f,
      .element_list = {0, 1, 2, 3, 4},
      .combinaison = {}},
     lines({"Storm", "Damage : 2", "Mana cost : 2", "Precision : 0.9",
            "Elements : Fire Air Water Earth Eather ", "Combinaison : ", ""})},
    {"every arrow, in UTF-8",
     {.name = "Arrows",
      .damage = 1,
      .mana_cost = 1,
      .precision = 1.0f,
      .element_list = {},
      .combinaison = {0, 1, 2, 3}},
     lines({"Arrows", "Damage : 1", "Mana cost : 1", "Precision : 1", "Elements : ",
            "Combinaison : \xe2\x86\x91 \xe2\x86\x92 \xe2\x86\x93 \xe2\x86\x90 ", ""})},
    // Below the first and one past the last: 5, the key that ends a cast, has no glyph.
    {"an element or an arrow outside its table shows as ?",
     {.name = "Odd",
      .damage = 1,
      .mana_cost = 1,
      .precision = 1.0f,
      .element_list = {-1, 5},
      .combinaison = {-1, 4, 5}},
     lines({"Odd", "Damage : 1", "Mana cost : 1", "Precision : 1", "Elements : ? ? ",
            "Combinaison : ? ? ? ", ""})},
};

TEST(SpellBook, ShowsOptionalLinesElementsAndArrowsAsTheSpellHasThem) {
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.rule);
        EXPECT_EQ(book_screen({block.spell}), block.screen);
    }
    EXPECT_EQ(book_screen({}), "");
}

} // namespace
