// The game itself, in this process: its watcher's reports feed the model the screen is
// drawn from, its reader gets the numbers that the player's keys make, and its printed
// lines go nowhere.
#pragma once

#include <string>
#include <vector>

#include "runs.h"
#include "tally.h"

// How the player left the run, and what it was then.
struct Left {
    Tally tally;                   // the run's tally when the player left
    LeftBy by = LeftBy::menu_quit; // q y, the main menu's Quit, or the end of input
};

// Plays the game on the screen that open_screen took; returns the game's exit status,
// and in `left` the run as it was when the player left (or when the game ended by its
// own Quit), summed up in `summary`. A terminal that hung up ends the input too.
int play_with_keys(std::vector<std::string>& summary, Left& left);
