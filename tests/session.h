// Whole games, played in-process through the real entry.
#pragma once

#include <string>

#include "main.h"

// Plays one whole game from start-up on `input`, with the chance outcomes already
// queued in scripted_chance, and returns everything the game wrote.
std::string play_session(const std::string& input);
