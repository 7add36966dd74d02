// The game's screens written out letter for letter, for comparing whole transcripts.
// Nothing here calls the game's own formatting: a fault in a status block or a
// percentage shows up as a difference instead of being copied into the expectation.
#pragma once

#include <cstdint>
#include <string>

#include "console.h"

namespace expected {

inline std::string main_menu() {
    return lines({"1. Search ennemies", "2. Quit", ""});
}

// The built-in hero's status block. On a combat screen its countdown always reads 0,
// since the screen is shown in the tick its countdown reaches 0.
inline std::string hero(std::int32_t health, std::int32_t shield, std::int32_t mana) {
    return lines({"Zorv le dieu", "Mage", "Xp: 0", "Health: " + std::to_string(health) + "/50",
                  "Shield: " + std::to_string(shield) + "/20",
                  "Mana: " + std::to_string(mana) + "/50", "Energy: 0/0", "Speed: 0/10",
                  "Escape: 100%", "Menace: 70%", ""});
}

inline std::string arzkalin(std::int32_t health, std::int32_t shield, std::int32_t speed,
                            const std::string& spells = "Tsunami, Rolling Rock, Lightning, ") {
    return lines({"Arzkalin", "Xp: 60", "Health: " + std::to_string(health) + "/70",
                  "Shield: " + std::to_string(shield) + "/60",
                  "Speed: " + std::to_string(speed) + "/10", "Mana: 100/100", "Escape: 100%",
                  "Menace: 50%", "Spells: " + spells, ""});
}

inline std::string coindithai(std::int32_t health, std::int32_t shield, std::int32_t speed) {
    return lines({"Coindithaï", "Xp: 32", "Health: " + std::to_string(health) + "/30",
                  "Shield: " + std::to_string(shield) + "/15",
                  "Speed: " + std::to_string(speed) + "/20", "Mana: 10/10", "Escape: 90%",
                  "Menace: 80%", "Spells: Bubble, ", ""});
}

// `foes` is the enemies' blocks, one after the other, in list order.
inline std::string combat_screen(const std::string& hero_block, const std::string& foes = "") {
    return "\n" + hero_block + foes + lines({"1. Spell book", "2. Cast spell", "3. Escape", ""});
}

// The first combat screen of a fresh start, in tick 10.
inline std::string first_combat_screen() {
    return combat_screen(hero(50, 20, 50), arzkalin(70, 60, 1) + coindithai(30, 15, 11));
}

// The hero's spells, in book order.
inline std::string spell_book() {
    return lines({"Fire Ball", "Damage : 10", "Mana cost : 5", "Precision : 0.8",
                  "Elements : Fire ", "Zone", "Combinaison : ↑ → ↑ ", ""}) +
           lines({"Tsunami", "Damage : 15", "Mana cost : 8", "Precision : 1", "Elements : Water ",
                  "Zone", "Combinaison : ↑ ↓ → ", ""}) +
           lines({"Tailwind CSS", "Damage : 8", "Mana cost : 4", "Precision : 0.8",
                  "Elements : Air ", "Combinaison : ↑ ↑ ↑ ", ""}) +
           lines({"Rolling Rock", "Damage : 15", "Mana cost : 13", "Precision : 0.7",
                  "Elements : Earth ", "Combinaison : ↓ ↑ ← ", ""}) +
           lines({"Lightning", "Damage : 20", "Mana cost : 10", "Precision : 0.8",
                  "Elements : Air Fire ", "Combinaison : ↓ ↑ ← ↑ ", ""}) +
           lines({"Bubble", "Damage : 5", "Mana cost : 2", "Precision : 1", "Elements : Air Water ",
                  "Combinaison : ↑ ↑ ↑ ↑ ", ""});
}

} // namespace expected
