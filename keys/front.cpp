#include "front.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace {

constexpr std::int32_t LEAVE_KEY = 'l';
constexpr std::int32_t QUIT_KEY = 'q';

// The spell book's arrows, as the game draws them (its own table is private to it).
constexpr std::array<std::string_view, 4> ARROW_GLYPHS = {"↑", "→", "↓", "←"};

bool is_letter(const Key& key, std::int32_t letter) {
    return key.kind == KeyKind::letter && key.value == letter;
}

bool is_whole_spell(const std::vector<Spell>& book, const std::vector<std::int32_t>& keys) {
    return !keys.empty() && find_spell_by_combinaison(book, keys).combinaison == keys;
}

// The whole cast as the game reads it: the choice, each key, the end of an
// unfinished-looking combination, and the target when the game lists them.
void hand_cast(const Front& front, const Model& model, std::vector<Handover>& answers) {
    answers.push_back({Question::combat_menu, std::string(answer::CAST)});
    for (const std::int32_t key : front.keys) {
        answers.push_back({Question::cast_key, std::to_string(key)});
    }
    if (front.ended_by_enter) {
        answers.push_back({Question::cast_key, std::string(answer::END_OF_COMBINATION)});
    }
    if (!front.spell.zone && !model.enemies.empty()) {
        answers.push_back({Question::target, std::to_string(front.target)});
    }
}

// The keys name `spell` alone: cast it, after its target if it needs one.
void cast_ready(Front& front, const Model& model, const Spell& spell, bool ended_by_enter,
                std::vector<Handover>& answers) {
    if (!is_affordable(model, spell)) {
        front.notice =
            "Not enough mana: " + spell.name + " costs " + std::to_string(spell.mana_cost);
        return;
    }
    front.spell = spell;
    front.ended_by_enter = ended_by_enter;
    front.target = 0;
    if (spell.zone || model.enemies.empty()) {
        hand_cast(front, model, answers);
        front.mode = Mode::answering;
        return;
    }
    front.mode = Mode::targeting;
}

void add_arrow(Front& front, const Model& model, const std::vector<Spell>& book, std::int32_t arrow,
               std::vector<Handover>& answers) {
    std::vector<std::int32_t> keys = front.keys;
    keys.push_back(arrow);
    const std::int32_t candidates = possible_spell(book, keys);
    if (candidates == 0) {
        front.notice = "No spell begins " + arrows_of(keys);
        return;
    }
    // As the game decides: one candidate, whole, is cast at once; a whole combination
    // that begins a longer one waits for Enter.
    if (candidates == 1 && is_whole_spell(book, keys)) {
        const std::vector<std::int32_t> before = front.keys;
        front.keys = keys;
        cast_ready(front, model, find_spell_by_combinaison(book, keys), false, answers);
        if (front.mode == Mode::composing) {
            front.keys = before;
        }
        return;
    }
    front.keys = keys;
}

void compose(Front& front, const Model& model, const std::vector<Spell>& book, const Key& key,
             std::vector<Handover>& answers) {
    switch (key.kind) {
    case KeyKind::arrow:
        add_arrow(front, model, book, key.value, answers);
        break;
    case KeyKind::enter:
        if (is_whole_spell(book, front.keys)) {
            cast_ready(front, model, find_spell_by_combinaison(book, front.keys), true, answers);
        } else {
            front.notice = front.keys.empty() ? "Type the arrows of a spell first"
                                              : arrows_of(front.keys) + " is no whole spell";
        }
        break;
    case KeyKind::backspace:
        if (!front.keys.empty()) {
            front.keys.pop_back();
        }
        break;
    case KeyKind::escape:
        front.mode = Mode::answering;
        front.keys.clear();
        break;
    default:
        break;
    }
}

void choose_target(Front& front, const Model& model, const Key& key,
                   std::vector<Handover>& answers) {
    const auto count = static_cast<std::int32_t>(model.enemies.size());
    if (count == 0) {
        front.mode = Mode::composing;
        return;
    }
    if (key.kind == KeyKind::arrow) {
        // ↑ and ← go to the enemy listed before, ↓ and → to the one after, round.
        const std::int32_t step = key.value == 0 || key.value == 3 ? count - 1 : 1;
        front.target = (front.target + step) % count;
    } else if (key.kind == KeyKind::digit && key.value < count) {
        front.target = key.value;
        hand_cast(front, model, answers);
        front.mode = Mode::answering;
    } else if (key.kind == KeyKind::enter) {
        hand_cast(front, model, answers);
        front.mode = Mode::answering;
    } else if (key.kind == KeyKind::escape) {
        // Back to the keys as they were before the one that named the spell.
        if (!front.ended_by_enter && !front.keys.empty()) {
            front.keys.pop_back();
        }
        front.mode = Mode::composing;
    }
}

void answer_menu(Front& front, const Model& model, const Key& key, std::vector<Handover>& answers) {
    if (model.question == Question::main_menu && key.kind == KeyKind::digit) {
        if (key.value == 1) {
            answers.push_back({Question::main_menu, std::string(answer::SEARCH)});
        } else if (key.value == 2) {
            answers.push_back({Question::main_menu, std::string(answer::QUIT)});
        }
    } else if (model.question == Question::combat_menu) {
        if (key.kind == KeyKind::digit && key.value == 2) {
            front.mode = Mode::composing;
            front.keys.clear();
        } else if (key.kind == KeyKind::digit && key.value == 3) {
            answers.push_back({Question::combat_menu, std::string(answer::FLEE)});
        } else if (is_letter(key, LEAVE_KEY)) {
            answers.push_back({Question::combat_menu, std::string(answer::LEAVE)});
        }
    }
}

std::string percent_text(float percent) {
    return std::to_string(static_cast<int>(std::lround(percent))) + "%";
}

} // namespace

void react(Front& front, const Model& model, const std::vector<Spell>& book, const Key& key,
           std::vector<Handover>& answers) {
    if (key.kind == KeyKind::none || key.kind == KeyKind::resize) {
        return;
    }
    front.notice.clear();
    if (key.kind == KeyKind::end_of_input) {
        front.quitting = true;
        return;
    }
    if (front.mode == Mode::confirming_quit) {
        front.quitting = is_letter(key, 'y') || is_letter(key, 'Y');
        front.mode = front.before_quit;
        return;
    }
    if (is_letter(key, QUIT_KEY)) {
        front.before_quit = front.mode;
        front.mode = Mode::confirming_quit;
        return;
    }
    switch (front.mode) {
    case Mode::answering:
        answer_menu(front, model, key, answers);
        break;
    case Mode::composing:
        compose(front, model, book, key, answers);
        break;
    case Mode::targeting:
        choose_target(front, model, key, answers);
        break;
    case Mode::confirming_quit:
        break;
    }
}

std::optional<Handover> automatic_answer(const Model& model) {
    if (model.question == Question::combat_menu && model.enemies.empty()) {
        return Handover{Question::combat_menu, std::string(answer::LEAVE)};
    }
    return std::nullopt;
}

bool is_still_possible(const Front& front, const Spell& spell) {
    return possible_spell({spell}, front.keys) == 1;
}

bool is_affordable(const Model& model, const Spell& spell) {
    return spell.mana_cost <= model.hero.mana.current;
}

std::string prompt_of(const Model& model, const Front& front) {
    switch (front.mode) {
    case Mode::confirming_quit:
        return "Quit? (y/n)";
    case Mode::composing:
        return "Cast spell: " + (front.keys.empty() ? std::string("…") : arrows_of(front.keys)) +
               "   arrows add · Enter ends · Backspace · Esc cancels";
    case Mode::targeting:
        if (static_cast<std::size_t>(front.target) < model.enemies.size()) {
            return front.spell.name + " at " +
                   model.enemies[static_cast<std::size_t>(front.target)].name +
                   "?   ↑↓ choose · Enter casts · 0-" + std::to_string(model.enemies.size() - 1) +
                   " pick · Esc back";
        }
        break;
    case Mode::answering:
        break;
    }
    switch (model.question) {
    case Question::main_menu:
        return "1 Search ennemies · 2 Quit";
    case Question::combat_menu:
        return "Your turn: 2 Cast spell · 3 Escape (" + percent_text(flee_chance(model)) +
               ") · l leave · q quit";
    default:
        return "q quit";
    }
}

std::string notice_of(const Model& model, const Front& front) {
    if (!front.notice.empty()) {
        return front.notice;
    }
    return model.question == Question::main_menu ? outcome_text(model) : "";
}

std::string arrows_of(const std::vector<std::int32_t>& keys) {
    std::string text;
    for (const std::int32_t key : keys) {
        text += text.empty() ? "" : " ";
        text += key >= 0 && key < static_cast<std::int32_t>(ARROW_GLYPHS.size())
                    ? ARROW_GLYPHS[static_cast<std::size_t>(key)]
                    : "?";
    }
    return text;
}
