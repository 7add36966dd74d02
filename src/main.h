// The entry: builds the hero and the roster once, then loops on the main menu.
#pragma once

#include <cstdint>
#include <vector>

#include "ennemy.h"
#include "player.h"

// Carries out one main-menu choice: 1 runs an encounter on a copy of the roster,
// anything else stops the main loop.
void select_menu(std::int32_t choice, Player& hero, std::vector<Ennemy>& roster, bool& running);
// The game itself, from start-up to the end of the main menu, on std::cin and std::cout;
// returns the exit status. The shipped program runs it (program.cpp), and the tests, the
// fuzz harness and a front end play whole sessions through it in their own process.
int spellduel_main();
