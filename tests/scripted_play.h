// The test build of spellduel-keys' keyboard and its play: scripted bursts of key
// codes through the terminal's real decoder, in an 80x24 screen's room as the layout
// gives it, each frame drawn by the scripted screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loop.h"
#include "scripted_screen.h"

namespace scripted_screen {

// The keyboard types each burst at once, the next one only after the program has read
// every key of the one before; after the last burst it sends Ctrl-D. Frames and dropped
// keys are forgotten.
void type(const std::vector<std::vector<int>>& bursts);
// Plays a whole game on the bursts typed, chance watched by roller (scripted_chance's
// watching), the runs recorded before it being `runs` (none: it keeps no record); the
// game's exit status, and the run's summary in `summary`.
int play(std::vector<std::string>& summary, std::optional<RunsRead> runs = std::nullopt);
// The session of the last game played, as it ended.
const Session& session();
// The keys dropped as typed ahead, in order.
const std::vector<int>& dropped();

} // namespace scripted_screen
