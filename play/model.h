// What the front end knows of the game: a value folded from the watcher's reports, and
// from nothing else. The game's printed lines are never read: each question, each thing
// that happens and each encounter's end is told, with the hero and the enemies as they
// stand, so the model only records; it never works anything out that the game did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ennemy.h"
#include "history.h"
#include "interfaces.h"
#include "player.h"
#include "tally.h"

// The watcher's reports as plain values: a question or an encounter's end with copies of
// the combatants the game showed with it, or something that happened.
struct Asked {
    Question question;
    Player hero;
    std::vector<Ennemy> foes; // those present, in their order
};
struct Ended {
    EncounterEnds end;
    Player hero;
    std::vector<Ennemy> foes; // those still present
};
using Report = std::variant<Asked, Happening, Ended>;

// Which question the game's reader waits for.
enum class Asking : std::uint8_t { none, main_menu, combat_menu, cast_key, target };

// An enemy met in the encounter, as last told: fallen ones stay, marked.
struct Foe {
    Ennemy enemy;
    bool fallen = false;
    std::int32_t place = 0; // its place among those standing, as last told
};

// How the last encounter ended, as much as the front end tells of it.
struct Outcome {
    Ending how = Ending::left;
    bool hero_lives = true;
    bool every_enemy_fell = false;
    // The enemies' casts that struck the hero after its last choice, in the tick that
    // choice ended ("Arzkalin's Rolling Rock").
    std::vector<std::string> parting_blows;
};

struct Model {
    // The question the game waits on now; none once it has been answered and until the
    // next one is asked.
    std::optional<Question> question;
    // At the hero's latest turn, for each enemy standing: how many of the hero's turns
    // come before its next one, as the combat menu told.
    std::vector<std::int32_t> turn_order;
    // The main menu as the game last asked it: its numbers between two questions.
    std::optional<MainMenuAsked> main_menu;
    // The hero as at the latest question or encounter's end, casts and hits since
    // included; there is one from the first main menu on.
    bool has_hero = false;
    Player hero;
    // Every enemy met in the current or last encounter, in their order, the fallen kept:
    // those standing, in that order, are the game's enemies present, and their places
    // among them are the targets'.
    std::vector<Foe> met;
    bool in_encounter = false; // between an encounter's beginning and its end
    std::int32_t rounds = 0;   // ticks of this encounter in which someone acted
    std::int32_t tick = 0;     // the encounter's latest such tick
    // Since the hero's latest turn: the blows that struck it (see Outcome).
    std::vector<std::string> blows_since_turn;
    // The blow that brought the hero's health to 0 in this encounter ("Arzkalin's
    // Tsunami"), once one has.
    std::string fatal_blow;
    // Of the last encounter, once it has ended (until the next begins).
    std::optional<Outcome> outcome;
    // What happened, oldest first, in the front end's words, each line with what it
    // means for the player; the newest lines, as many as the history keeps.
    History log;
    // The run so far.
    Tally tally;
};

// The model once `report` is taken in.
Model fold(Model model, const Report& report);
// The model of `reports`, in order, from nothing.
Model model_of(const std::vector<Report>& reports);

// Which question `question` is; `none` for no question.
Asking asking_of(const std::optional<Question>& question);
// The question whose numbers the player's keys hand: the one asked now, or between two
// questions the main menu as last asked.
std::optional<Question> numbered_question(const Model& model);
// The question `asked` when it is of kind T, else nullptr.
template <typename T> const T* asked_as(const std::optional<Question>& asked) {
    return asked ? std::get_if<T>(&*asked) : nullptr;
}
// The question asked now when it is of kind T, else nullptr.
template <typename T> const T* asked_now(const Model& model) {
    return asked_as<T>(model.question);
}

// The enemies standing, in their order: the game's enemies present.
std::vector<const Ennemy*> standing(const Model& model);
// Whether the last encounter ended with the hero's fall, and no other has begun.
bool is_hero_fallen(const Model& model);

// The keys of a combination as the game draws them, "↑ → ↑".
std::string arrows_of(const std::vector<std::int32_t>& keys);
// The keys that cast `spell` of `book`: its arrows, and ↵ where they also begin a longer
// spell's, so that Enter must end them.
std::string keys_text(const std::vector<Spell>& book, const Spell& spell);
// A chance of 0..1 as the game writes a percentage, "50%".
std::string percent_text(float fraction);

// What the front end says of an outcome: "You got away.", or "You left; Arzkalin's
// Rolling Rock took you to 0: Zorv le dieu has fallen."
std::string outcome_text(const Model& model);
