/*
 * Fills the hero with the built-in mage's values, adjusts single stats and writes the status
 * block. The maxima are set first and the resets copy current values from them. The increments are
 * plain additions, so any limit has to be worked into the amount by the caller.
 */
#include "player.h"

#include <string_view>

#include "interfaces.h"

namespace {

constexpr std::int32_t MAGE = 0;
constexpr std::int32_t ALCHIMIST = 1;
constexpr std::int32_t WARRIOR = 2;
constexpr std::int32_t ENGINEER = 3;
constexpr std::int32_t ARCHER = 4;
constexpr std::int32_t TAMER = 5;

// The name shown for a class; a value outside the known classes shows as "Unknown".
std::string_view name_of_class(std::int32_t player_class) {
    switch (player_class) {
    case MAGE:
        return "Mage";
    case ALCHIMIST:
        return "Alchimist";
    case WARRIOR:
        return "Warrior";
    case ENGINEER:
        return "Engineer";
    case ARCHER:
        return "Archer";
    case TAMER:
        return "Tamer";
    default:
        // The game only ever makes a mage. A safety net for a hero filled in otherwise.
        return "Unknown";
    }
}

} // namespace

std::string_view class_name(const Player& hero) {
    return name_of_class(hero.player_class);
}

void init_default_mage(Player& hero) {
    hero.name = "Zorv le dieu";
    hero.player_class = MAGE;
    hero.xp = 0;
    hero.max_health = 50;
    hero.max_shield = 20;
    hero.max_speed = 10;
    hero.max_mana = 50;
    hero.max_energy = 0;
    // Must follow the maxima it copies: run earlier on a fresh hero, it would leave health at 0,
    // which counts as dead.
    init_stats(hero);
    // Appends, so a hero with a book already would hold each spell twice, and two matches make
    // cast_step wait for the end key.
    init_spells(hero.spells);
    hero.escape = 1.0f;
    hero.menace = 0.7f;
}

void init_stats(Player& hero) {
    hero.health = hero.max_health;
    hero.shield = hero.max_shield;
    hero.speed = hero.max_speed;
    hero.mana = hero.max_mana;
    hero.energy = hero.max_energy;
}

void init_speed(Player& hero) {
    hero.speed = hero.max_speed;
}

// For damage, take_damage caps the loss beforehand: health 50, shield 20 and damage 80 give
// -min(50, 60) = -50, so health stops at 0.
void inc_health(Player& hero, std::int32_t amount) {
    hero.health += amount;
}

void inc_shield(Player& hero, std::int32_t amount) {
    hero.shield += amount;
}

void inc_speed(Player& hero, std::int32_t amount) {
    hero.speed += amount;
}

// use_spell checks can_pay before passing the negated cost here.
void inc_mana(Player& hero, std::int32_t amount) {
    hero.mana += amount;
}

void inc_energy(Player& hero, std::int32_t amount) {
    hero.energy += amount;
}

void level_up(Player& hero, std::int32_t amount) {
    hero.xp += amount;
}

void print_player(const Player& hero) {
    write_line(hero.name);
    write_line(class_name(hero));
    write_line(format_number(start_line(), "Xp: ", hero.xp));
    write_line(format_stat(start_line(), "Health: ", hero.health, hero.max_health));
    write_line(format_stat(start_line(), "Shield: ", hero.shield, hero.max_shield));
    write_line(format_stat(start_line(), "Mana: ", hero.mana, hero.max_mana));
    write_line(format_stat(start_line(), "Energy: ", hero.energy, hero.max_energy));
    write_line(format_stat(start_line(), "Speed: ", hero.speed, hero.max_speed));
    // Stored as a fraction, shown times 100: the mage's 1.0 reads "100%".
    write_line(format_percent(start_line(), "Escape: ", hero.escape));
    write_line(format_percent(start_line(), "Menace: ", hero.menace));
    write_line("");
}
