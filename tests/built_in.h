// The game's built-in characters, freshly made, as a new game has them.
#pragma once

#include <vector>

#include "ennemy.h"
#include "player.h"
#include "spells.h"

Player built_in_hero();
std::vector<Spell> built_in_book();
std::vector<Ennemy> built_in_roster();
// The enemies of a fresh encounter: roster entries 1 and 2, "Arzkalin" and "Coindithaï".
std::vector<Ennemy> fresh_foes();
