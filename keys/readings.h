// What the game's numbers mean for the player: how low a health is, and when a
// combatant acts next, counted in the hero's turns.
#pragma once

#include <cstdint>
#include <string>

// How a health bar warns.
enum class HealthBand : std::uint8_t {
    high,   // above two thirds
    middle, // down to a third
    low,    // below a third
};

HealthBand health_band(std::int32_t current, std::int32_t maximum);

// At the hero's turn, before the enemies of this tick count down: when an enemy whose
// countdown shows `countdown` acts next, with the hero acting every `hero_period`
// ticks from now on. "after you" (in this tick), "after your next turn", "in 3 turns";
// "never" for a countdown that can no longer reach 0 exactly.
std::string when_acting(std::int32_t countdown, std::int32_t hero_period);
