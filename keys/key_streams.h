// The game itself, in this process: its watcher's reports feed the model the screen is
// drawn from, its reader gets the numbers that the player's keys make, and its printed
// lines go nowhere.
#pragma once

#include <string>
#include <vector>

// Plays the game on the screen that open_screen took; returns the game's exit status,
// and the run's summary in `summary`, as it was when the player left (or when the game
// ended by its own Quit).
int play_with_keys(std::vector<std::string>& summary);
