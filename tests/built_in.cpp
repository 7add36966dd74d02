/*
 * Runs the game's own initialisers on new local objects and returns them by value, so a test may
 * change its copy freely.
 */
#include "built_in.h"

Player built_in_hero() {
    Player hero;
    init_default_mage(hero);
    return hero;
}

std::vector<Spell> built_in_book() {
    std::vector<Spell> book;
    init_spells(book);
    return book;
}

std::vector<Ennemy> built_in_roster() {
    std::vector<Ennemy> roster;
    create_ennemies(roster);
    return roster;
}

std::vector<Ennemy> fresh_foes() {
    const std::vector<Ennemy> roster = built_in_roster();
    return {roster[1], roster[2]};
}
