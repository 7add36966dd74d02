// The game itself, in this process, with its standard streams turned to the full
// screen: its lines feed the model the screen is drawn from, and its reader gets the
// numbers that the player's keys make.
#pragma once

// Plays the game on the screen that open_screen took; returns the game's exit status.
int play_with_keys();
