// The built-in enemies' turns, scripted by roller for a game watched through
// scripted_chance::watching(): each queues, in order, the spell that enemy draws at its
// turns and whether it lands. An enemy a test leaves out draws its first spell and misses.
#pragma once

#include <initializer_list>

#include "scripted_chance.h"

namespace turns {

inline void arzkalin(std::initializer_list<scripted_chance::Roll> rolls) {
    scripted_chance::queue_for("Arzkalin", rolls);
}

inline void coindithai(std::initializer_list<scripted_chance::Roll> rolls) {
    scripted_chance::queue_for("Coinditha\xc3\xaf", rolls);
}

} // namespace turns
