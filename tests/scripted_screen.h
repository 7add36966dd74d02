// The test build of spellduel-keys' screen: the keyboard types scripted bursts of key
// codes, and each drawing of the screen is kept as what it would show.
#pragma once

#include <string>
#include <vector>

#include "model.h"

namespace scripted_screen {

// What one drawing showed at 80x24: the question it was drawn at, the bottom lines, the
// log, and the hero's and the enemies' panels as text (title first, a stat without its
// bar). A panel that the help or the fallen hero's screen hides, where the screen draws
// them, is empty: a frame holds what the player could see.
struct Frame {
    Asking question;
    std::string prompt;
    std::string notice;
    std::vector<std::string> log;      // every line the log keeps, seen or not
    std::vector<std::string> log_view; // the lines the log panel shows, scrolled or not
    std::vector<std::string> hero;
    std::vector<std::string> enemies;
    std::vector<std::string> help;   // the help over the screen, when it is open
    std::vector<std::string> fallen; // the fallen hero's screen, when it is shown
};

// The keyboard types each burst at once, the next one only after the program has read
// every key of the one before; after the last burst it sends Ctrl-D. Frames and dropped
// keys are forgotten.
void type(const std::vector<std::vector<int>>& bursts);
// Every drawing since type().
const std::vector<Frame>& frames();
// The keys dropped as typed ahead, in order.
const std::vector<int>& dropped();

} // namespace scripted_screen
