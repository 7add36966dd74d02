// The test build of chance: the game's rolls and draws return outcomes queued by the
// test, and every probability asked for is recorded.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace scripted_chance {

// Forgets every queued outcome and every recorded probability.
void reset();
// Queues outcomes for the next calls of random_success.
void queue_successes(std::initializer_list<bool> outcomes);
// Queues positions for the next calls of random_choice.
void queue_choices(std::initializer_list<std::int32_t> positions);
// The probabilities random_success was called with, in order.
const std::vector<float>& probabilities_asked();
// True when every queued outcome has been used.
bool exhausted();

} // namespace scripted_chance
