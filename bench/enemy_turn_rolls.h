// The rolls of one enemy's turn, as the game makes them, for the benchmarks to weigh
// alone and beside the writing of a session.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "utilities.h"

// A spell drawn among Arzkalin's three (Tsunami, Rolling Rock, Lightning), then the roll
// against its precision: Arzkalin takes the one turn of every encounter of the long
// session. True when the spell lands.
inline bool roll_enemy_turn() {
    constexpr std::array<float, 3> precisions{1.0f, 0.7f, 0.8f};
    const std::int32_t drawn = random_choice(std::vector<std::int32_t>(precisions.size(), 0));
    return random_success(precisions[static_cast<std::size_t>(drawn)]);
}
