// The run's tally, told by the game's watcher: each thing that happens adds to it.
#pragma once

#include "interfaces.h"
#include "tally.h"

// Adds what `happening` does to the run.
void tally_happening(Tally& tally, const Happening& happening);
// The encounter is over.
void tally_ended(Tally& tally, const EncounterEnds& end);
