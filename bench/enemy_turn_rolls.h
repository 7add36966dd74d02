// The rolls of one enemy's turn, as the game makes them, for the benchmarks to weigh
// alone and beside the writing of a session.
#pragma once

#include <cstddef>
#include <vector>

#include "combat.h"
#include "ennemy.h"
#include "utilities.h"

// The enemy that takes the one turn of every encounter of the long session: the first
// one an encounter meets, roster entry 1 (combat.h), with its spells as the roster has
// them.
inline const Ennemy& first_foe() {
    constexpr std::size_t FIRST_FOE = 1;
    static const Ennemy foe = [] {
        std::vector<Ennemy> roster;
        create_ennemies(roster);
        return roster[FIRST_FOE];
    }();
    return foe;
}

// A spell drawn among the first foe's, then the roll against its precision. True when
// the spell lands.
inline bool roll_enemy_turn() {
    return random_success(choose_spell(first_foe()).precision);
}
