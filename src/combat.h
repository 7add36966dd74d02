// One encounter: the countdown scheduler, the hero's combat menu, escape, the removal
// of the dead, and the enemies' turns.
#pragma once

#include <cstdint>
#include <vector>

#include "ennemy.h"
#include "player.h"

// Runs one encounter of the hero against copies of roster entries 1 and 2, at full
// strength: the roster itself is never touched.
void init_combat(Player& hero, const std::vector<Ennemy>& roster);
// The tick loop; returns when the hero has died, fled or left.
void combat(Player& hero, std::vector<Ennemy>& foes);
// Ends the encounter if the hero is dead; removes dead enemies, keeping the order.
void check_deads(Player& hero, std::vector<Ennemy>& foes, bool& in_combat);
// The hero's turn: the combat screen, one choice read into `choice`, carried out.
void player_turn(Player& hero, std::vector<Ennemy>& foes, bool& in_combat, std::int32_t& choice);
// Carries out one combat-menu choice; anything but 1, 2 or 3 leaves the encounter.
void select_combat_action(std::int32_t choice, Player& hero, bool& in_combat,
                          std::vector<Ennemy>& foes);
// The "Cast spell" choice: a mage casts, any other class loses the turn.
void attack(Player& hero, std::vector<Ennemy>& foes);
// The hero's chance to flee: its escape times the lowest menace present (a menace
// above 1 counts as 1).
float flee_chance(const Player& hero, const std::vector<Ennemy>& foes);
// Rolls the hero's attempt to flee against flee_chance.
bool player_escape(const Player& hero, const std::vector<Ennemy>& foes);
// Rolls an enemy's own attempt to flee.
bool escape(const Ennemy& enemy);
// An enemy's whole turn: announcement, a spell drawn at random, the cast.
void ennemy_turn(Player& hero, Ennemy& enemy);
// One of the enemy's spells, drawn uniformly; the enemy needs one.
const Spell& choose_spell(const Ennemy& enemy);
