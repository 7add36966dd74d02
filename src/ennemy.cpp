/*
 * Builds the enemy roster and supplies the small operations that change or print one enemy.
 * create_ennemies fills a temporary spell book, gives each enemy copies from it and appends the
 * enemies to the caller's roster. init_ennemy sets the maxima and has init_stats copy them into
 * the current values, which the inc_ functions later shift.
 */
#include "ennemy.h"

#include <utility>

#include "interfaces.h"

namespace {

// Book positions of the spells handed to the roster.
constexpr std::size_t FIRE_BALL = 0;
constexpr std::size_t TSUNAMI = 1;
constexpr std::size_t TAILWIND_CSS = 2;
constexpr std::size_t ROLLING_ROCK = 3;
constexpr std::size_t LIGHTNING = 4;
// The highest position used: the book needs at least six entries, as pick_spells indexes it
// unchecked.
constexpr std::size_t BUBBLE = 5;

// Copies of the book entries at `positions`, in that order.
std::vector<Spell> pick_spells(const std::vector<Spell>& book,
                               std::initializer_list<std::size_t> positions) {
    std::vector<Spell> picked;
    for (const std::size_t position : positions) {
        picked.push_back(book[position]);
    }
    return picked;
}

} // namespace

void init_ennemy(Ennemy& enemy, std::string name, std::int32_t xp, std::int32_t max_health,
                 std::int32_t max_shield, std::int32_t max_speed, std::int32_t max_mana,
                 float escape, float menace, std::vector<Spell> spells) {
    enemy.name = std::move(name);
    enemy.xp = xp;
    enemy.max_health = max_health;
    enemy.max_shield = max_shield;
    enemy.max_speed = max_speed;
    enemy.max_mana = max_mana;
    // Must come after the maxima, which it copies into the current values.
    init_stats(enemy);
    enemy.escape = escape;
    enemy.menace = menace;
    enemy.spells = std::move(spells);
}

void init_stats(Ennemy& enemy) {
    enemy.health = enemy.max_health;
    enemy.shield = enemy.max_shield;
    // The countdown starts full, so an enemy with a period of 10 first acts on the tenth tick.
    enemy.speed = enemy.max_speed;
    enemy.mana = enemy.max_mana;
}

void init_speed(Ennemy& enemy) {
    enemy.speed = enemy.max_speed;
}

void create_ennemies(std::vector<Ennemy>& roster) {
    std::vector<Spell> book;
    init_spells(book);
    Ennemy enemy;
    init_ennemy(enemy, "Emplialin", 60, 40, 50, 20, 50, 0.8f, 0.6f,
                pick_spells(book, {FIRE_BALL, TAILWIND_CSS, LIGHTNING}));
    // push_back stores a copy, so the same local can be refilled for the next entry.
    roster.push_back(enemy);
    // Order matters: init_combat takes entries 1 and 2, which are this enemy and the next when the
    // roster starts empty.
    init_ennemy(enemy, "Arzkalin", 60, 70, 60, 10, 100, 1.0f, 0.5f,
                pick_spells(book, {TSUNAMI, ROLLING_ROCK, LIGHTNING}));
    roster.push_back(enemy);
    init_ennemy(enemy, "Coindithaï", 32, 30, 15, 20, 10, 0.9f, 0.8f, pick_spells(book, {BUBBLE}));
    roster.push_back(enemy);
}

void inc_health(Ennemy& enemy, std::int32_t amount) {
    // Nothing is clamped here, and combat takes an enemy for dead only at exactly 0, so the caller
    // must keep the result from going below.
    enemy.health += amount;
}

void inc_shield(Ennemy& enemy, std::int32_t amount) {
    enemy.shield += amount;
}

void inc_speed(Ennemy& enemy, std::int32_t amount) {
    enemy.speed += amount;
}

void print_ennemy(const Ennemy& enemy) {
    write_line(enemy.name);
    write_line(format_number(start_line(), "Xp: ", enemy.xp));
    write_line(format_stat(start_line(), "Health: ", enemy.health, enemy.max_health));
    write_line(format_stat(start_line(), "Shield: ", enemy.shield, enemy.max_shield));
    write_line(format_stat(start_line(), "Speed: ", enemy.speed, enemy.max_speed));
    write_line(format_stat(start_line(), "Mana: ", enemy.mana, enemy.max_mana));
    write_line(format_percent(start_line(), "Escape: ", enemy.escape));
    write_line(format_percent(start_line(), "Menace: ", enemy.menace));
    std::string& spells = start_line("Spells: ");
    for (const Spell& spell : enemy.spells) {
        spells += spell.name;
        spells += ", ";
    }
    write_line(spells);
    write_line("");
}
