// The help screen's text: the keys of the question on screen and what each choice
// does, then what holds at every question: the spell book as a table, how fleeing
// works, and what carries over from one encounter to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interfaces.h"
#include "spells.h"

// The question the help is opened at.
enum class HelpTopic : std::uint8_t {
    main_menu,  // between encounters
    your_turn,  // the hero's turn
    casting,    // the arrows of a cast
    targeting,  // the enemy a spell goes to
    hero_fallen // the screen of the hero's fall
};

// The help's lines, none wider than the smallest screen's inside, for `book`; each
// menu's numbers as `asked`, the question the topic's keys answer, has them.
std::vector<std::string> help_lines(HelpTopic topic, const std::optional<Question>& asked,
                                    const std::vector<Spell>& book);
