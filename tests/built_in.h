// The game's built-in characters, freshly made, as a new game has them.
#pragma once

#include <cstdint>
#include <vector>

#include "ennemy.h"
#include "player.h"
#include "spells.h"

Player built_in_hero();
std::vector<Spell> built_in_book();
std::vector<Ennemy> built_in_roster();
// The enemies of a fresh encounter: roster entries 1 and 2, "Arzkalin" and "Coindithaï".
std::vector<Ennemy> fresh_foes();

// The places of the enemies' spells in their lists, for scripting their draws.
namespace slot {
constexpr std::int32_t TSUNAMI = 0; // Arzkalin's
constexpr std::int32_t ROLLING_ROCK = 1;
constexpr std::int32_t LIGHTNING = 2;
constexpr std::int32_t BUBBLE = 0; // Coindithaï's only one
} // namespace slot
