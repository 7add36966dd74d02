#include "panels.h"

#include <algorithm>

#include "interfaces.h"

namespace {

Row stat(std::string label, std::int32_t current, std::int32_t maximum, Tint tint, int indent) {
    return {std::move(label), true, current, maximum, tint, indent, false};
}

Row words(std::string text, int indent = 0, bool bold = false) {
    return {std::move(text), false, 0, 0, Tint::plain, indent, bold};
}

// "50/50", as the game writes a stat.
std::string gauge(std::int32_t current, std::int32_t maximum) {
    return format_stat("", current, maximum);
}

Block standing_block(const Ennemy& enemy, std::int32_t place, bool chosen) {
    constexpr int INDENT = 2;
    return {{words((chosen ? "▶ " : "  ") + std::to_string(place) + " " + enemy.name, 0, true),
             stat("Health", enemy.health, enemy.max_health, Tint::health, INDENT),
             stat("Shield", enemy.shield, enemy.max_shield, Tint::shield, INDENT),
             words("Mana " + gauge(enemy.mana, enemy.max_mana) + " · Speed " +
                       gauge(enemy.speed, enemy.max_speed),
                   INDENT)},
            chosen};
}

} // namespace

Panel hero_panel(const Model& model) {
    if (!model.has_hero) {
        return {"Your hero", {{{words(""), words("Your status shows at the main menu.")}}}};
    }
    const Player& hero = model.hero;
    return {hero.name,
            {{{words(std::string(class_name(hero)) + " · Xp " + std::to_string(hero.xp) +
                     " · Speed " + gauge(hero.speed, hero.max_speed)),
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
    if (std::all_of(model.met.begin(), model.met.end(),
                    [](const Foe& foe) { return foe.fallen; })) {
        panel.blocks.push_back({{words("Every enemy has fallen.")}});
    }
    std::int32_t place = 0;
    for (const Foe& foe : model.met) {
        if (foe.fallen) {
            panel.blocks.push_back({{words("  ✗ " + foe.enemy.name + " has fallen", 0, true)}});
            continue;
        }
        const bool chosen = front.mode == Mode::targeting && front.target == place;
        panel.blocks.push_back(standing_block(foe.enemy, place, chosen));
        ++place;
    }
    return panel;
}

std::string text_of(const Row& row) {
    const std::string indent(static_cast<std::size_t>(row.indent), ' ');
    return indent + (row.stat ? row.text + " " + gauge(row.current, row.maximum) : row.text);
}

std::vector<std::string> text_of(const Panel& panel) {
    std::vector<std::string> lines = {panel.title};
    for (const Block& block : panel.blocks) {
        for (const Row& row : block.rows) {
            lines.push_back(text_of(row));
        }
    }
    return lines;
}
