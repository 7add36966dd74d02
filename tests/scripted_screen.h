// The test build of spellduel-keys' screen: the keyboard types scripted bursts of key
// codes through the terminal's real decoder, the room is an 80x24 screen's as the
// layout gives it, and each frame the core builds is kept, with what it would show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame.h"
#include "layout.h"
#include "loop.h"

namespace scripted_screen {

// What one drawing showed at 80x24: the question it was drawn at, the bottom lines, the
// log, and the hero's and the enemies' panels as text (title first, a stat without its
// bar). A panel that the help or the fallen hero's screen hides, where the screen draws
// them, is empty: a shown frame holds what the player could see.
struct Shown {
    Asking question;
    std::string prompt;
    std::string notice;
    std::vector<std::string> log;      // every line the log keeps, seen or not
    std::vector<std::string> log_view; // the log panel's rows, scrolled or not
    std::vector<std::string> hero;
    std::vector<std::string> enemies;
    std::vector<std::string> help;   // the help over the screen, when it is open
    std::vector<std::string> fallen; // the fallen hero's screen, when it is shown
    Frame frame;                     // the whole frame it was drawn from
};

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
// Every drawing since type().
const std::vector<Shown>& frames();
// The keys dropped as typed ahead, in order.
const std::vector<int>& dropped();

} // namespace scripted_screen
