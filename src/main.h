// The entry: builds the hero and the roster once, then loops on the main menu.
#pragma once

#include <cstdint>
#include <vector>

#include "ennemy.h"
#include "player.h"

// Carries out one main-menu choice: 1 runs an encounter on a copy of the roster,
// anything else stops the main loop.
void select_menu(std::int32_t choice, Player& hero, std::vector<Ennemy>& roster, bool& running);
// The entry itself, as the tests, the fuzz harness and spellduel-keys link it: the same
// code built a second time with `main` renamed (CMake target spellduel_entry).
int spellduel_main();
