// What the keys do above the game's questions: help over the screen, a question before
// a key that cannot be taken back, and scrolling. None of it reaches the game or costs
// a turn; the keys it lets through go on to the player's side (front) as they came,
// or as the keys they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder.h"
#include "front.h"
#include "help.h"
#include "model.h"

// Where the player stands, as far as the layer cares.
enum class Situation : std::uint8_t {
    main_menu,   // between encounters
    hero_fallen, // between encounters, the hero fallen
    your_turn,   // the hero's turn, nothing composed yet
    composing,   // a cast's arrows, or its target
    quitting,    // "Quit? (y/n)", which the player's side answers
    other,       // anything else (the game between questions)
};

// The question asked before a key that cannot be taken back.
enum class Confirming : std::uint8_t {
    nothing,
    quit_game, // 2 at the main menu
    leave,     // l at the hero's turn: the enemies due still act
};

// What a key scrolls.
enum class Scroll : std::uint8_t { none, log_back, log_on, book, enemies };

struct Layer {
    bool help = false;                       // the help is over the screen
    Confirming asking = Confirming::nothing; // a question is waiting for y or n
    Key asked_for;                           // the key it asks about, which yes lets through
    int book_scroll = 0;                     // the first spell the book shows
    int enemy_scroll = 0;                    // the first enemy the enemy panel shows
};

// Whether the last encounter ended with the hero's fall, and no other has begun.
bool is_hero_fallen(const Model& model);
// Where the player stands at `model`, with `front` as it is.
Situation situation_of(const Model& model, const Front& front);
// The help's topic at `model`, with `front` as it is.
HelpTopic help_topic_of(const Model& model, const Front& front);

// What a key comes to, past the layer.
struct Passed {
    std::vector<Key> keys;        // for the player's side, in order; none when taken here
    Scroll scroll = Scroll::none; // what to scroll
};

// Takes `key` at `situation`, the game asking `question`: the numbers a key stands for
// are that question's.
Passed through_layer(Layer& layer, Situation situation, const std::optional<Question>& question,
                     const Key& key);

// The prompt while a question is asked, or "" when none is.
std::string asking_prompt(const Layer& layer);
// The prompt line: the help's way out while it is open, the layer's question while
// one is asked, and the player's side's prompt otherwise.
std::string prompt_line(const Model& model, const Front& front, const Layer& layer);
