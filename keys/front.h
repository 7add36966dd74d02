// The player's side of the front end: what the keys do on each question the game asks.
// A cast is composed here whole, its target chosen too, before the game gets any of
// it: a key that no spell continues, a combination left unfinished, a spell beyond the
// hero's mana or a cancelled cast hand the game nothing, so no turn passes for them.
// The rules are the game's own (cast_step, ends_as_spell, can_pay, the hero's book), and
// so are the numbers handed: each comes from the question it answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder.h"
#include "model.h"
#include "spells.h"

enum class Mode : std::uint8_t {
    answering,       // a menu of the game, answered by one key
    composing,       // the arrows of a cast
    targeting,       // the enemy a single-target spell goes to
    confirming_quit, // "Quit? (y/n)"
};

struct Front {
    Mode mode = Mode::answering;
    std::vector<std::int32_t> keys;     // the cast's keys so far, as the game numbers them
    Spell spell;                        // the spell the keys name, once they do (targeting)
    bool ended_by_enter = false;        // its keys also begin a longer spell's
    std::int32_t target = 0;            // the enemy highlighted, as its place among those present
    std::string notice;                 // what the last key was refused for, if it was
    Mode before_quit = Mode::answering; // where "no" to "Quit?" goes back to
    bool quitting = false;              // the player chose to quit
};

// One answer for the game's reader, and the question it is meant for: an answer that
// meets another question is never handed. For a target, `value` is the enemy's place
// among those present, which the question turns into its number; for any other
// question it is the number itself.
struct Handover {
    Asking question = Asking::none;
    std::int32_t value = 0;
};

// Takes `key` with the game at `model`; appends to `answers` what the game is to get.
void react(Front& front, const Model& model, const Key& key, std::vector<Handover>& answers);

// The number `handover` hands at `question`, or none when it is not meant for it.
std::optional<std::int32_t> number_for(const Handover& handover,
                                       const std::optional<Question>& question);

// The answer the front end gives without a key: at a combat menu with no enemy left
// there is nothing to fight, so it leaves the encounter.
std::optional<Handover> automatic_answer(const Model& model);

// Whether the keys composed so far can still become `spell`.
bool is_still_possible(const Front& front, const Spell& spell);

// The prompt line: what is asked, and which keys answer.
std::string prompt_of(const Model& model, const Front& front);
// The line above it: what the last key was refused for, or how an encounter ended.
std::string notice_of(const Model& model, const Front& front);
