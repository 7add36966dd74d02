// What the front end knows of the game, worked out from the game's own lines and the
// answers handed to its reader, and from nothing else: the latest status of the hero
// and of each enemy, the question being asked, and what happened, turn by turn. It is
// a value computed afresh from the transcript, so it cannot drift from what the game
// wrote.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of the transcript: a whole line the game wrote (without its newline), or
// an answer the front end handed the game's reader (the number, without its newline).
struct Entry {
    bool answer = false;
    std::string text;
};
using Transcript = std::vector<Entry>;

// A stat shown as current/maximum.
struct Gauge {
    std::int32_t current = 0;
    std::int32_t maximum = 0;
};

struct HeroStatus {
    std::string name;
    std::string class_name; // as the game shows it: "Mage"
    std::int32_t xp = 0;
    Gauge health;
    Gauge shield;
    Gauge mana;
    Gauge energy;
    Gauge speed;                  // the turn countdown and its period
    std::string escape;           // the percentage as shown, without its "%"
    std::string menace;           //
    float escape_fraction = 0.0f; // the same, as a fraction of 1
};

struct EnemyStatus {
    std::string name;
    std::int32_t xp = 0;
    Gauge health;
    Gauge shield;
    Gauge speed;
    Gauge mana;
    std::string escape; // percentages as shown, without their "%"
    std::string menace;
    float menace_fraction = 0.0f;
    std::string spells; // the list as shown: "Tsunami, Rolling Rock, Lightning, "
};

// The numbers the game's menus read, as a player types them at the plain game.
namespace answer {
constexpr std::string_view SEARCH = "1"; // main menu: Search ennemies
constexpr std::string_view QUIT = "2";   // main menu: Quit
constexpr std::string_view SPELL_BOOK = "1";
constexpr std::string_view CAST = "2";
constexpr std::string_view FLEE = "3";
// Any number the combat menu does not list leaves the encounter.
constexpr std::string_view LEAVE = "0";
// Ends a combination early, during a cast (the game's END_SPELL).
constexpr std::string_view END_OF_COMBINATION = "5";
} // namespace answer

// What the game's reader waits for now.
enum class Question : std::uint8_t {
    none,        // nothing the front end knows (the game is between screens)
    main_menu,   // "1. Search ennemies", "2. Quit"
    combat_menu, // the hero's turn
    cast_key,    // the next key of a cast under way
    target,      // a position in the numbered list of enemies
};

// How the last encounter ended.
enum class Outcome : std::uint8_t { none, escaped, left, enemies_fell, hero_fell };

struct Model {
    Question question = Question::none;
    // The statuses of the latest combat screen, once there has been one.
    bool has_status = false;
    HeroStatus hero;
    std::vector<EnemyStatus> enemies;
    // At a target question, how many enemies the list numbers.
    std::int32_t targets = 0;
    // An encounter is under way: a combat screen came since the last main menu.
    bool in_encounter = false;
    // At the main menu after an encounter, how it ended.
    Outcome outcome = Outcome::none;
    // What happened, oldest first: the game's lines for turns, casts, misses, refusals
    // and escapes, word for word; after each combat screen what changed since the one
    // before ("Arzkalin: shield 60 → 50"); and the start and end of each encounter.
    std::vector<std::string> log;
};

// The model of everything `transcript` holds.
Model model_of(const Transcript& transcript);

// The hero's chance to flee, in percent, as the statuses show it: its escape times the
// lowest menace present (never more than 1).
float flee_chance(const Model& model);

// What the log says of an outcome.
std::string outcome_text(const Model& model);
