// The enemies: their record, their stat operations, the built-in roster and their
// status block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spells.h"

struct Ennemy {
    std::string name;        // shown in status blocks, lists and messages
    std::int32_t xp = 0;     // shown only
    std::int32_t health = 0; // the enemy is dead when this is 0
    std::int32_t shield = 0; // absorbs damage before health
    std::int32_t speed = 0;  // turn countdown: a turn is due when it reaches 0
    std::int32_t mana = 0;   // shown, never spent
    std::int32_t max_health = 0;
    std::int32_t max_shield = 0;
    std::int32_t max_speed = 0; // the turn period
    std::int32_t max_mana = 0;
    float escape = 0.0f;       // the enemy's own chance to flee, 0..1
    float menace = 0.0f;       // the lowest menace present scales the hero's escape
    std::vector<Spell> spells; // drawn from at random on each turn; never empty
};

// Fills `enemy` at full strength with the given maxima and spells.
void init_ennemy(Ennemy& enemy, std::string name, std::int32_t xp, std::int32_t max_health,
                 std::int32_t max_shield, std::int32_t max_speed, std::int32_t max_mana,
                 float escape, float menace, std::vector<Spell> spells);
// Restores every current stat to its maximum.
void init_stats(Ennemy& enemy);
// Restores the turn countdown to its period.
void init_speed(Ennemy& enemy);
// Appends the three built-in enemies to an empty roster.
void create_ennemies(std::vector<Ennemy>& roster);
// The inc_ operations add `amount` (negative to lower); none of them clamps.
void inc_health(Ennemy& enemy, std::int32_t amount);
void inc_shield(Ennemy& enemy, std::int32_t amount);
void inc_speed(Ennemy& enemy, std::int32_t amount);
// Writes the enemy's status block, closed by an empty line.
void print_ennemy(const Ennemy& enemy);
