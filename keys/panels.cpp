/*
 * Builds the two status panels as plain data, without touching the terminal. Both panel functions
 * read the model and make their rows through stat, whose numbers can become a bar, and words,
 * which is text only. The enemies' panel also reads the front, for the target to highlight. The
 * text_of pair flattens the same rows into lines. Nothing is kept between calls, so a panel shows
 * the model as it was when built.
 */
#include "panels.h"

#include <algorithm>

#include "interfaces.h"
#include "readings.h"

namespace {

Row stat(std::string label, std::int32_t current, std::int32_t maximum, Tint tint, int indent) {
    return {std::move(label), true, current, maximum, tint, indent, false};
}

// The zeros and the plain tint are fillers: with the stat flag false, drawing and text_of use only
// the text.
Row words(std::string text, int indent = 0, bool bold = false) {
    return {std::move(text), false, 0, 0, Tint::plain, indent, bold};
}

// "50/50", as the game writes a stat.
std::string gauge(std::int32_t current, std::int32_t maximum) {
    return format_stat("", current, maximum);
}

// Whether the hero's turn is under way: the enemies of this tick have not counted down
// yet, so each one's countdown tells when it acts.
bool at_heros_turn(const Model& model) {
    const Asking asking = asking_of(model.question);
    return asking == Asking::combat_menu || asking == Asking::cast_key || asking == Asking::target;
}

// "Speed 1/10", and at the hero's turn when the enemy acts next: "· after you".
std::string speed_text(const Model& model, const Ennemy& enemy) {
    const std::string speed = "Speed " + gauge(enemy.speed, enemy.max_speed);
    // The hero's max_speed goes in as the number of ticks between its turns. With 10, an enemy at
    // 3 gives (3 - 1) / 10 + 1 = 1, "after you"; one at 12 gives 2, "after your next turn".
    return at_heros_turn(model) ? speed + " · " + when_acting(enemy.speed, model.hero.max_speed)
                                : speed;
}

Block standing_block(const Model& model, const Ennemy& enemy, std::int32_t place, bool chosen) {
    constexpr int INDENT = 2;
    // Both marks take two cells, so the name does not shift when the highlight moves. The name
    // must stay the first row, because the screen gives the front row of a chosen block its own
    // colour.
    return {{words((chosen ? "▶ " : "  ") + std::to_string(place) + " " + enemy.name, 0, true),
             stat("Health", enemy.health, enemy.max_health, Tint::health, INDENT),
             stat("Shield", enemy.shield, enemy.max_shield, Tint::shield, INDENT),
             words("Mana " + gauge(enemy.mana, enemy.max_mana) + " · " +
                       format_percent("Menace ", enemy.menace),
                   INDENT),
             words(speed_text(model, enemy), INDENT)},
            chosen};
}

} // namespace

Panel hero_panel(const Model& model) {
    if (!model.has_hero) {
        return {"Your hero", {{{words(""), words("Your status shows at the main menu.")}}}};
    }
    const Player& hero = model.hero;
    return {
        hero.name,
        {{{words(std::string(class_name(hero)) + " · Xp " + std::to_string(hero.xp) + " · Speed " +
                 gauge(hero.speed, hero.max_speed) + (at_heros_turn(model) ? " · now" : "")),
           stat("Health", hero.health, hero.max_health, Tint::health, 0),
           stat("Shield", hero.shield, hero.max_shield, Tint::shield, 0),
           stat("Mana", hero.mana, hero.max_mana, Tint::mana, 0),
           words(format_percent("Escape ", hero.escape) + " · " +
                 format_percent("Menace ", hero.menace))}}}};
}

Panel enemies_panel(const Model& model, const Front& front) {
    if (model.met.empty()) {
        return {"Enemies", {{{words("None in sight.")}}}};
    }
    Panel panel{model.in_encounter ? "Enemies" : "Enemies, as the encounter ended", {}};
    // all_of is true for an empty list, but that case has returned above. The fallen are still
    // listed one by one below this line.
    if (std::all_of(model.met.begin(), model.met.end(),
                    [](const Foe& foe) { return foe.fallen; })) {
        panel.blocks.push_back({{words("Every enemy has fallen.")}});
    }
    // Counts only the standing, so that it matches front.target: with the first of three foes
    // fallen, the second has place 0 and the third place 1. A fallen foe must therefore skip the
    // increment.
    std::int32_t place = 0;
    for (const Foe& foe : model.met) {
        if (foe.fallen) {
            panel.blocks.push_back({{words("  † " + foe.enemy.name + " has fallen", 0, true)}});
            continue;
        }
        // Outside targeting mode no block is chosen, whatever front.target still holds.
        const bool chosen = front.mode == Mode::targeting && front.target == place;
        panel.blocks.push_back(standing_block(model, foe.enemy, place, chosen));
        ++place;
    }
    return panel;
}

std::string text_of(const Row& row) {
    const std::string indent(static_cast<std::size_t>(row.indent), ' ');
    return indent + (row.stat ? row.text + " " + gauge(row.current, row.maximum) : row.text);
}

// Blocks follow one another with no gap, and an empty row stays as an empty line.
std::vector<std::string> text_of(const Panel& panel) {
    std::vector<std::string> lines = {panel.title};
    for (const Block& block : panel.blocks) {
        for (const Row& row : block.rows) {
            lines.push_back(text_of(row));
        }
    }
    return lines;
}
