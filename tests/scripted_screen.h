// The test build of spellduel-keys' screen: each frame the core builds is kept, with
// what an 80x24 screen would show of it, as the layout places it.
#pragma once

#include <string>
#include <vector>

#include "frame.h"
#include "layout.h"

namespace scripted_screen {

// The screen's size: the smallest spellduel-keys plays in.
constexpr int COLUMNS = 80;
constexpr int LINES = 24;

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

// Keeps `frame`, drawn for `model`, with what of it would be in sight.
void draw(const Model& model, const Frame& frame);
// Forgets every drawing.
void forget_frames();
// Every drawing since forget_frames().
const std::vector<Shown>& frames();

} // namespace scripted_screen
