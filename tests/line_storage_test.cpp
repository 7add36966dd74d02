// The game builds its lines of pieces, and copies each encounter's foes, in storage that
// the session reuses: once a screen has been written, writing it again asks the heap for
// nothing, and an encounter met again asks it only for what its enemies' turns draw.
// This program's own operators new and delete count every allocation, so that none goes
// unseen; chance is the real one, which allocates nothing per roll either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <new>
#include <sstream>
#include <streambuf>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "combat.h"
#include "interfaces.h"
#include "spells.h"
#include "stream_guard.h"

namespace {

std::size_t allocations = 0;

// A screen that keeps nothing, so that it allocates nothing, and counts its lines.
class Discard : public std::streambuf {
  public:
    std::int64_t lines = 0;

  protected:
    int_type overflow(int_type c) override {
        lines += c == '\n' ? 1 : 0;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        for (std::streamsize at = 0; at < count; ++at) {
            lines += text[at] == '\n' ? 1 : 0;
        }
        return count;
    }
};

// Every line the game builds of pieces: the combat screen's status blocks, the spell
// book's blocks, the target list, a turn's line, and a cast of each side.
void write_every_kind_of_line(Player& hero, std::vector<Ennemy>& foes) {
    display_combat_menu(hero, foes);
    print_spell_book(hero.spells);
    display_ennemies(foes);
    display_ennemi_turn(foes.front());
    use_spell(hero.spells.front(), hero, foes);
    ennemy_use_spell(foes.front().spells.front(), hero, foes.front());
}

} // namespace

// Room only, from malloc, so that the counting itself needs none.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* room = std::malloc(size == 0 ? 1 : size)) {
        return room;
    }
    throw std::bad_alloc();
}

void operator delete(void* room) noexcept {
    std::free(room);
}

void operator delete(void* room, std::size_t) noexcept {
    std::free(room);
}

TEST(LineStorage, LinesWrittenAgainTakeNoAllocation) {
    Player hero = built_in_hero();
    std::vector<Ennemy> foes = fresh_foes();
    Discard screen;
    const StreamGuard lines(std::cout, &screen);
    // The first time, the storage grows to the longest line.
    write_every_kind_of_line(hero, foes);
    const std::int64_t first_lines = screen.lines;
    const std::size_t before = allocations;
    write_every_kind_of_line(hero, foes);
    const std::size_t made = allocations - before;
    EXPECT_EQ(made, 0U);
    EXPECT_EQ(screen.lines, 2 * first_lines);
}

TEST(LineStorage, AnEncounterMetAgainCopiesItsFoesIntoTheLastOnesStorage) {
    Player hero = built_in_hero();
    const std::vector<Ennemy> roster = built_in_roster();
    Discard screen;
    std::istringstream leave_each_time("0\n0\n");
    const StreamGuard lines(std::cout, &screen);
    const StreamGuard keys(std::cin, leave_each_time.rdbuf());
    // Left at the hero's first turn: the enemies due in that tick act, each drawing
    // its spell from a list of its spells' places, which the draw takes by value.
    init_combat(hero, roster);
    const std::size_t before = allocations;
    init_combat(hero, roster);
    EXPECT_LE(allocations - before, 2U);
}
