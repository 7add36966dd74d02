// The hero: its record, its stat operations, the built-in mage and its status block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "spells.h"

struct Player {
    std::string name;              // shown first in the status block and in cast lines
    std::int32_t player_class = 0; // one of the class constants; only a mage casts
    std::int32_t xp = 0;           // experience, shown only
    std::int32_t health = 0;       // the hero is dead when this is 0
    std::int32_t shield = 0;       // absorbs damage before health
    std::int32_t speed = 0;        // turn countdown: a turn is due when it reaches 0
    std::int32_t mana = 0;         // paid to cast
    std::int32_t energy = 0;       // shown only
    std::int32_t max_health = 0;
    std::int32_t max_shield = 0;
    std::int32_t max_speed = 0; // the turn period
    std::int32_t max_mana = 0;
    std::int32_t max_energy = 0;
    float escape = 0.0f;       // base chance to flee, 0..1
    float menace = 0.0f;       // shown only
    std::vector<Spell> spells; // the spell book
};

// Fills an empty hero as the built-in mage, spell book included.
void init_default_mage(Player& hero);
// Restores every current stat to its maximum.
void init_stats(Player& hero);
// Restores the turn countdown to its period.
void init_speed(Player& hero);
// The inc_ operations add `amount` (negative to lower); none of them clamps.
void inc_health(Player& hero, std::int32_t amount);
void inc_shield(Player& hero, std::int32_t amount);
void inc_speed(Player& hero, std::int32_t amount);
void inc_mana(Player& hero, std::int32_t amount);
void inc_energy(Player& hero, std::int32_t amount);
// Adds `amount` to the hero's experience.
void level_up(Player& hero, std::int32_t amount);
// The name of the hero's class, as its status block shows it ("Mage").
std::string_view class_name(const Player& hero);
// Writes the hero's status block, closed by an empty line.
void print_player(const Player& hero);
