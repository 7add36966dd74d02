// The test build of spellduel-keys' terminal: the keyboard delivers scripted reads and
// the screen is kept, byte for byte.
#pragma once

#include <string>
#include <vector>

namespace scripted_terminal {

// Empties the screen; the keyboard then delivers `reads`, one per read, and after them
// the end of input. An empty read stands for a pause of the keyboard.
void type(const std::vector<std::string>& reads);
// Everything written to the screen since the last type().
const std::string& screen();

} // namespace scripted_terminal
