// The game itself, in this process: its watcher's reports feed the model the screen is
// drawn from, its reader gets the numbers that the player's keys make, and its printed
// lines go nowhere.
#pragma once

// Plays the game on the screen that open_screen took; returns the game's exit status.
int play_with_keys();
