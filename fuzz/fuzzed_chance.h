// The fuzz build of chance: every roll and draw of the game is decided by bytes taken
// from the fuzz input, so that one input replays one whole session exactly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzed_chance {

// From now on, rolls and draws take their outcomes from `bytes`, one byte each, in turn
// and over and over again; with no bytes every draw gets 0. The bytes must outlive the
// session. Also resets the count of draws.
void use(const std::uint8_t* bytes, std::size_t size);
// The rolls and draws made since the last use().
std::size_t draws();

} // namespace fuzzed_chance
