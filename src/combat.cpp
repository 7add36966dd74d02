// One encounter. Every combatant has a countdown, `speed`, lowered by 1 each tick; a
// combatant whose countdown is exactly 0 right after that takes a turn, and its
// countdown then restarts at its period, `max_speed`. In each tick the hero counts down
// (and acts) first, then each enemy in list order. After every turn the dead are
// handled: dead enemies leave the list at once, and the hero's death ends the
// encounter once the tick is over, as do a successful escape and leaving. Killing
// every enemy does not end it: the hero still has to flee or leave.
#include "combat.h"

#include <algorithm>
#include <utility>

#include "interfaces.h"
#include "utilities.h"

namespace {

// The class value that may cast (the mage's).
constexpr std::int32_t CASTER_CLASS = 0;

constexpr std::size_t FIRST_FOE = 1;
constexpr std::size_t SECOND_FOE = 2;
constexpr std::size_t FOES_MET = 2;

bool is_dead(const Ennemy& enemy) {
    return enemy.health == 0;
}

void hero_phase(Player& hero, std::vector<Ennemy>& foes, bool& in_combat, std::int32_t& choice) {
    inc_speed(hero, -1);
    if (hero.speed != 0) {
        return;
    }
    player_turn(hero, foes, in_combat, choice);
    check_deads(hero, foes, in_combat);
    init_speed(hero);
}

// How many of the enemies visited so far, the one at `position` included, are still
// present once check_deads has removed the dead: the place where the visit goes on.
// The acting enemy, when it survives, stands just before it.
std::size_t visited_after_check(const std::vector<Ennemy>& foes, std::size_t position) {
    const std::size_t visited = position + 1;
    const auto visited_end = foes.begin() + static_cast<std::ptrdiff_t>(visited);
    return visited - static_cast<std::size_t>(std::count_if(foes.begin(), visited_end, is_dead));
}

// Each enemy still present when its place in the order comes up is visited once,
// however `foes` shrinks behind or ahead of it.
void enemy_phase(Player& hero, std::vector<Ennemy>& foes, bool& in_combat) {
    // Invariant: foes[0, position) are the enemies present that this tick has visited.
    std::size_t position = 0;
    while (position < foes.size()) {
        Ennemy& enemy = foes[position];
        inc_speed(enemy, -1);
        if (enemy.speed != 0) {
            ++position;
            continue;
        }
        ennemy_turn(hero, enemy);
        // Counted before the check removes anyone, the acting enemy among them.
        const std::size_t visited = visited_after_check(foes, position);
        const bool acting_survives = !is_dead(enemy);
        check_deads(hero, foes, in_combat);
        if (acting_survives) {
            init_speed(foes[visited - 1]);
        }
        position = visited;
    }
}

} // namespace

void init_combat(Player& hero, const std::vector<Ennemy>& roster) {
    // Only the two foes are copied, into a list sized for them.
    std::vector<Ennemy> foes;
    foes.reserve(FOES_MET);
    foes.push_back(roster[FIRST_FOE]);
    foes.push_back(roster[SECOND_FOE]);
    combat(hero, foes);
}

void combat(Player& hero, std::vector<Ennemy>& foes) {
    bool in_combat = true;
    std::int32_t choice = 0;
    while (in_combat) {
        hero_phase(hero, foes, in_combat, choice);
        enemy_phase(hero, foes, in_combat);
    }
}

void check_deads(Player& hero, std::vector<Ennemy>& foes, bool& in_combat) {
    if (hero.health == 0) {
        in_combat = false;
    }
    std::erase_if(foes, is_dead);
}

void player_turn(Player& hero, std::vector<Ennemy>& foes, bool& in_combat, std::int32_t& choice) {
    display_combat_menu(hero, foes);
    choice = read_number();
    select_combat_action(choice, hero, in_combat, foes);
}

void select_combat_action(std::int32_t choice, Player& hero, bool& in_combat,
                          std::vector<Ennemy>& foes) {
    switch (choice) {
    case 1:
        print_spell_book(hero.spells);
        break;
    case 2:
        attack(hero, foes);
        break;
    case 3:
        // spellduel-keys logs both lines, and tells an escape by the first
        // (NOTICES and ESCAPED, keys/model.cpp).
        if (player_escape(hero, foes)) {
            write_line("Escape succesfully");
            in_combat = false;
        } else {
            write_line("Escape not succesfully");
        }
        break;
    default:
        in_combat = false;
        break;
    }
}

void attack(Player& hero, std::vector<Ennemy>& foes) {
    if (hero.player_class == CASTER_CLASS) {
        casting_spell(hero, foes);
    }
}

bool player_escape(const Player& hero, const std::vector<Ennemy>& foes) {
    float lowest_menace = 1.0f;
    for (const Ennemy& enemy : foes) {
        lowest_menace = std::min(lowest_menace, enemy.menace);
    }
    return random_success(hero.escape * lowest_menace);
}

bool escape(const Ennemy& enemy) {
    return random_success(enemy.escape);
}

void ennemy_turn(Player& hero, Ennemy& enemy) {
    display_ennemi_turn(enemy);
    // Not a copy: the cast changes the enemy's health, never its spells.
    const Spell& spell = choose_spell(enemy);
    ennemy_use_spell(spell, hero, enemy);
}

const Spell& choose_spell(const Ennemy& enemy) {
    // Only the list's length counts; it is handed over, not copied.
    std::vector<std::int32_t> slots(enemy.spells.size(), 0);
    return enemy.spells[static_cast<std::size_t>(random_choice(std::move(slots)))];
}
