#include "readings.h"

HealthBand health_band(std::int32_t current, std::int32_t maximum) {
    // In whole numbers: 3 × current against 2 × maximum and against maximum.
    const std::int64_t thrice = std::int64_t{3} * current;
    if (thrice > std::int64_t{2} * maximum) {
        return HealthBand::high;
    }
    return thrice >= maximum ? HealthBand::middle : HealthBand::low;
}

std::string when_acting(std::int32_t countdown, std::int32_t hero_period) {
    if (countdown <= 0) {
        return "never";
    }
    // The enemy acts in tick `countdown`, this one being the first; the hero acts first
    // in this tick and again every hero_period ticks, before the enemies each time.
    const std::int32_t period = hero_period > 0 ? hero_period : 1;
    const std::int32_t hero_turns = (countdown - 1) / period + 1;
    if (hero_turns == 1) {
        return "after you";
    }
    if (hero_turns == 2) {
        return "after your next turn";
    }
    return "in " + std::to_string(hero_turns) + " turns";
}
