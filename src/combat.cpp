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

// The combat menu's choices; any number but the first three leaves, 0 (what text reads
// as) among them.
constexpr std::int32_t SPELL_BOOK_CHOICE = 1;
constexpr std::int32_t CAST_CHOICE = 2;
constexpr std::int32_t ESCAPE_CHOICE = 3;
constexpr std::int32_t LEAVE_CHOICE = 0;

// How far ahead the turn order is looked for: a countdown that has not come round by
// then is told as never (the built-in ones come round within twenty ticks).
constexpr std::int32_t TURN_ORDER_TICKS = 1000;

constexpr std::ptrdiff_t FIRST_FOE = 1;
constexpr std::ptrdiff_t FOES_MET = 2;

bool is_dead(const Ennemy& enemy) {
    return enemy.health == 0;
}

// One tick of a combatant's countdown: true when it reaches exactly 0, which is a turn.
bool counts_down_to_turn(Player& hero) {
    inc_speed(hero, -1);
    return hero.speed == 0;
}
bool counts_down_to_turn(Ennemy& enemy) {
    inc_speed(enemy, -1);
    return enemy.speed == 0;
}

// After its turn, a combatant's countdown starts again at its period.
void restart_countdown(Player& hero) {
    init_speed(hero);
}
void restart_countdown(Ennemy& enemy) {
    init_speed(enemy);
}

// At the hero's turn, before the enemies of this tick count down: the scheduler played
// ahead on copies, by the same steps as the encounter, for how many of the hero's turns
// come before each enemy's next one.
std::vector<std::int32_t> turns_before(const Player& hero, const std::vector<Ennemy>& foes) {
    std::vector<std::int32_t> turns(foes.size(), 0);
    Player next_hero = hero;
    restart_countdown(next_hero);
    std::vector<Ennemy> ahead = foes;
    std::int32_t hero_turns = 1;
    std::size_t waiting = foes.size();
    for (std::int32_t tick = 0; tick < TURN_ORDER_TICKS && waiting > 0; ++tick) {
        if (tick > 0 && counts_down_to_turn(next_hero)) {
            ++hero_turns;
            restart_countdown(next_hero);
        }
        for (std::size_t place = 0; place < ahead.size(); ++place) {
            if (turns[place] == 0 && counts_down_to_turn(ahead[place])) {
                turns[place] = hero_turns;
                --waiting;
            }
        }
    }
    return turns;
}

// The hero's phase of tick `tick`; true when the hero's choice ended the encounter
// (an escape, or leaving).
bool hero_phase(Player& hero, std::vector<Ennemy>& foes, bool& in_combat, std::int32_t& choice,
                std::int32_t tick) {
    if (!counts_down_to_turn(hero)) {
        return false;
    }
    if (is_watched()) {
        tell(TurnBegins{tick, true, hero.name});
    }
    player_turn(hero, foes, in_combat, choice);
    const bool chosen_end = !in_combat;
    check_deads(hero, foes, in_combat);
    restart_countdown(hero);
    return chosen_end;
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
void enemy_phase(Player& hero, std::vector<Ennemy>& foes, bool& in_combat, std::int32_t tick) {
    // Invariant: foes[0, position) are the enemies present that this tick has visited.
    std::size_t position = 0;
    while (position < foes.size()) {
        Ennemy& enemy = foes[position];
        if (!counts_down_to_turn(enemy)) {
            ++position;
            continue;
        }
        if (is_watched()) {
            tell(TurnBegins{tick, false, enemy.name});
        }
        ennemy_turn(hero, enemy);
        // Counted before the check removes anyone, the acting enemy among them.
        const std::size_t visited = visited_after_check(foes, position);
        const bool acting_survives = !is_dead(enemy);
        check_deads(hero, foes, in_combat);
        if (acting_survives) {
            restart_countdown(foes[visited - 1]);
        }
        position = visited;
    }
}

// How the encounter that just ended did, told to the watcher with everyone as they are.
void tell_end(const Player& hero, const std::vector<Ennemy>& foes, bool chosen_end,
              std::int32_t choice) {
    Ending how = Ending::hero_fell;
    if (chosen_end) {
        how = choice == ESCAPE_CHOICE ? Ending::escaped : Ending::left;
    }
    tell_ended({how, hero.health != 0}, hero, foes);
}

// Tells the watcher of the dead enemies that check_deads is about to remove, each at
// its place among those still present once the ones before it are gone.
void tell_falls(const std::vector<Ennemy>& foes) {
    std::int32_t place = 0;
    for (const Ennemy& enemy : foes) {
        if (is_dead(enemy)) {
            tell(EnemyFalls{place, enemy.name});
        } else {
            ++place;
        }
    }
}

} // namespace

void init_combat(Player& hero, const std::vector<Ennemy>& roster) {
    // The foes met are copied over the last encounter's, whose names and spell lists
    // keep their storage: a long session allocates for its foes only when one fell.
    static std::vector<Ennemy> foes;
    foes.assign(roster.begin() + FIRST_FOE, roster.begin() + FIRST_FOE + FOES_MET);
    combat(hero, foes);
}

void combat(Player& hero, std::vector<Ennemy>& foes) {
    if (is_watched()) {
        EncounterBegins met;
        for (const Ennemy& enemy : foes) {
            met.foes.push_back(enemy.name);
        }
        tell(met);
    }
    bool in_combat = true;
    std::int32_t choice = 0;
    bool chosen_end = false;
    for (std::int32_t tick = 1; in_combat; ++tick) {
        chosen_end = hero_phase(hero, foes, in_combat, choice, tick);
        enemy_phase(hero, foes, in_combat, tick);
    }
    if (is_watched()) {
        tell_end(hero, foes, chosen_end, choice);
    }
}

void check_deads(Player& hero, std::vector<Ennemy>& foes, bool& in_combat) {
    if (hero.health == 0) {
        in_combat = false;
    }
    if (is_watched()) {
        tell_falls(foes);
    }
    std::erase_if(foes, is_dead);
}

void player_turn(Player& hero, std::vector<Ennemy>& foes, bool& in_combat, std::int32_t& choice) {
    display_combat_menu(hero, foes);
    if (is_watched()) {
        tell_asked(CombatMenuAsked{CAST_CHOICE, ESCAPE_CHOICE, LEAVE_CHOICE,
                                   flee_chance(hero, foes), cast_keys(), turns_before(hero, foes)},
                   hero, foes);
    }
    choice = read_number();
    select_combat_action(choice, hero, in_combat, foes);
}

void select_combat_action(std::int32_t choice, Player& hero, bool& in_combat,
                          std::vector<Ennemy>& foes) {
    switch (choice) {
    case SPELL_BOOK_CHOICE:
        print_spell_book(hero.spells);
        break;
    case CAST_CHOICE:
        attack(hero, foes);
        break;
    case ESCAPE_CHOICE:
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

float flee_chance(const Player& hero, const std::vector<Ennemy>& foes) {
    float lowest_menace = 1.0f;
    for (const Ennemy& enemy : foes) {
        lowest_menace = std::min(lowest_menace, enemy.menace);
    }
    return hero.escape * lowest_menace;
}

bool player_escape(const Player& hero, const std::vector<Ennemy>& foes) {
    const float chance = flee_chance(hero, foes);
    const bool success = random_success(chance);
    if (is_watched()) {
        tell(EscapeTried{chance, success});
    }
    return success;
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
