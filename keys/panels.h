// What the hero's and the enemies' panels say, row by row, worked out from the model
// alone: the screen draws these rows, and a test reads them without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "front.h"
#include "model.h"

// The colour of a stat's bar.
enum class Tint : std::uint8_t { plain, health, shield, mana };

struct Row {
    std::string text;         // the words; for a stat, its label
    bool stat = false;        // a stat: its label, current/maximum, then a bar
    std::int32_t current = 0; // (a stat)
    std::int32_t maximum = 0; // (a stat)
    Tint tint = Tint::plain;  // (a stat)
    int indent = 0;           // cells before it
    bool bold = false;
};

// The rows of one combatant, or a line said in its stead.
struct Block {
    std::vector<Row> rows;
    bool chosen = false; // the enemy highlighted as the target
};

struct Panel {
    std::string title;
    std::vector<Block> blocks;
};

// The hero as it stands now.
Panel hero_panel(const Model& model);
// Each enemy of the encounter, under way or just over: those standing with their stats
// and their place as a target, the fallen marked.
Panel enemies_panel(const Model& model, const Front& front);

// A row as text: a stat is "Health 50/50", without its bar.
std::string text_of(const Row& row);
// The panel as text: its title, then each row, one a line.
std::vector<std::string> text_of(const Panel& panel);
