// The game's terminal: the one reader of numbers, the one writer of lines, the screens
// that are not a status block or a spell block, and the watcher, the one way for
// whoever plays the game in its own process to learn what it asks and what happens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ennemy.h"
#include "player.h"

// Reads one whole number from standard input. Yields 0 for text (dropping the rest of
// its line) and, at once and for good, once input has ended or output has failed; a
// number beyond 32 bits yields the nearest 32-bit limit.
std::int32_t read_number();
// Writes `line`, a newline, and flushes, as one piece.
void write_line(std::string_view line);
// The storage the game builds each line of pieces in, emptied, then holding `beginning`:
// one string for the whole session, so that once it has grown to the longest line, no
// line the game writes needs a heap allocation. Each line is built in it and written
// before the next is started.
std::string& start_line(std::string_view beginning = {});

// Each formatter appends its text to `line` (start_line(), say) and returns `line`.
// A float as the output stream writes it by default (at most six significant digits).
std::string& format_float(std::string& line, float value);
// A line such as "Xp: 60": the label, then the number.
std::string& format_number(std::string& line, std::string_view label, std::int32_t value);
// A status-block line such as "Health: 50/50".
std::string& format_stat(std::string& line, std::string_view label, std::int32_t current,
                         std::int32_t maximum);
// A status-block line such as "Menace: 70%", from a fraction of 1.
std::string& format_percent(std::string& line, std::string_view label, float fraction);
// The same texts, each in a string of its own, for a front end that keeps them.
std::string format_float(float value);
std::string format_number(std::string_view label, std::int32_t value);
std::string format_stat(std::string_view label, std::int32_t current, std::int32_t maximum);
std::string format_percent(std::string_view label, float fraction);

// The main menu.
void display_menu();
// The combat screen: the hero, every foe, and the combat menu.
void display_combat_menu(const Player& hero, const std::vector<Ennemy>& foes);
// The foes, numbered from 0, then an empty line.
void display_ennemies(const std::vector<Ennemy>& foes);
// The line that opens an enemy's turn.
void display_ennemi_turn(const Ennemy& enemy);

// ---- The watcher ----
//
// A front end that plays the game in its own process sets a watcher once, before the
// game starts. The game then tells it each question as it asks it, with the numbers that
// answer it and the hero and enemies as they stand, and each thing that happens, where
// it happens. With none set, nothing is told and nothing is built for telling: the
// shipped game sets none. Every report is a plain value.

// The main menu.
struct MainMenuAsked {
    std::int32_t search = 0; // starts an encounter
    std::int32_t quit = 0;   // ends the game
};
// The combat menu, at the hero's turn.
struct CombatMenuAsked {
    std::int32_t cast = 0;    // starts a cast
    std::int32_t escape = 0;  // tries to flee
    std::int32_t leave = 0;   // leaves the encounter (as any number not listed does)
    float flee_chance = 0.0f; // what a try to flee would succeed with, 0..1
    CastKeys cast_keys;       // the keys of the cast that `cast` starts
    // For each enemy present, in their order: how many of the hero's turns, this one
    // first, come before its next turn (1: right after this one); 0 for never.
    std::vector<std::int32_t> turns_before;
};
// The next key of a cast under way.
struct CastKeyAsked {
    CastKeys keys; // the numbers of the arrows and of the end key
};
// The enemy a single-target spell goes to.
struct TargetAsked {
    std::vector<std::int32_t> positions; // the number of each enemy present, in their order
};
using Question = std::variant<MainMenuAsked, CombatMenuAsked, CastKeyAsked, TargetAsked>;

// A stat before and after something.
struct Change {
    std::int32_t before = 0;
    std::int32_t after = 0;
};
// An encounter begins.
struct EncounterBegins {
    std::vector<std::string> foes; // the names of those met, in their order
};
// A combatant's countdown reached 0: its turn begins.
struct TurnBegins {
    std::int32_t tick = 0; // the encounter's tick, from 1: turns of one tick share it
    bool hero = false;     // the hero's turn, or an enemy's
    std::string name;      // whose turn
};
// What one cast did to one target.
struct Hit {
    bool hero = false;      // the target is the hero, or an enemy
    std::int32_t place = 0; // an enemy's place among those present
    std::string name;       // the target's
    Change health;
    Change shield;
};
// A cast that was made, by the hero or by an enemy, and everything it did.
struct SpellCast {
    bool by_hero = false;
    std::string caster;
    std::string spell;
    Change mana;           // the caster's
    Change health;         // the caster's
    std::vector<Hit> hits; // in the order dealt; none when no one was there
};
// An enemy's cast that missed the hero.
struct SpellMissed {
    std::string caster;
    std::string spell;
};
enum class Refusal : std::uint8_t {
    not_enough_mana, // the hero cannot pay for the spell
    no_such_spell,   // the keys typed begin no spell
};
// The hero's cast that the game refused: nothing is paid, nothing is hit.
struct CastRefused {
    Refusal why = Refusal::no_such_spell;
    std::vector<std::int32_t> keys; // the keys typed
    std::string spell;              // the spell they name (not_enough_mana)
    std::int32_t mana_cost = 0;     // (not_enough_mana)
    std::int32_t mana = 0;          // the hero's
};
// The hero tried to flee.
struct EscapeTried {
    float chance = 0.0f; // 0..1
    bool success = false;
};
// A dead enemy leaves those present.
struct EnemyFalls {
    std::int32_t place = 0; // among those present, the enemies told of before it gone
    std::string name;
};
// A hit brought the hero's health to 0.
struct HeroFalls {
    std::string by;    // the enemy that dealt it
    std::string spell; // its spell
};
using Happening = std::variant<EncounterBegins, TurnBegins, SpellCast, SpellMissed, CastRefused,
                               EscapeTried, EnemyFalls, HeroFalls>;

enum class Ending : std::uint8_t {
    escaped,   // the hero fled
    left,      // the hero chose to leave
    hero_fell, // the hero's health reached 0 while the encounter went on
};
// An encounter is over, once the tick it ended in is (its last enemy turns included).
struct EncounterEnds {
    Ending how = Ending::left;
    bool hero_lives = true; // after that whole tick
};

struct Watcher {
    // Each question, just before the game reads its answer, with the hero and the
    // enemies present (none at the main menu).
    std::function<void(const Question&, const Player&, const std::vector<Ennemy>&)> asked;
    // Each thing that happens, as it happens.
    std::function<void(const Happening&)> happened;
    // Each encounter's end, with the hero and the enemies still present as they are then.
    std::function<void(const EncounterEnds&, const Player&, const std::vector<Ennemy>&)> ended;
};

// Sets the watcher every later report goes to; an empty one stops the reports.
void set_watcher(Watcher watcher);
// Whether a watcher is set: a report is built only then.
bool is_watched();
// Reports to the watcher; each does nothing when none is set.
void tell_asked(const Question& question, const Player& hero, const std::vector<Ennemy>& foes);
void tell(const Happening& happening);
void tell_ended(const EncounterEnds& end, const Player& hero, const std::vector<Ennemy>& foes);
