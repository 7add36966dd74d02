/*
 * Turns the player's keys into answers for the game, and words the prompt and notice that go with
 * them. react settles quitting first, then passes the key to the handler of the current Mode. A
 * cast goes from answering to composing, then to targeting if it needs a target, and hand_cast
 * appends its answers in one go. number_for later checks an answer against the question asked.
 * Front holds the state kept between keys; Model is just read.
 */
#include "front.h"

#include <cmath>
#include <cstddef>

namespace {

// The number the game reads for the arrow `arrow` of the decoder.
std::int32_t arrow_number(const CastKeys& keys, std::int32_t arrow) {
    switch (arrow) {
    case UP_ARROW:
        return keys.up;
    case RIGHT_ARROW:
        return keys.right;
    case DOWN_ARROW:
        return keys.down;
    default:
        return keys.left;
    }
}

const std::vector<Spell>& book_of(const Model& model) {
    return model.hero.spells;
}

// The whole cast as the game reads it: the choice, each key, the end key after a
// combination that begins a longer one, and the target when the game lists them.
void hand_cast(const Front& front, const Model& model, const CombatMenuAsked& menu,
               std::vector<Handover>& answers) {
    // A cast of two arrows closed by Enter, at one of several enemies, appends five answers: the
    // menu choice, two keys, the end key and the target.
    answers.push_back({Asking::combat_menu, menu.cast});
    for (const std::int32_t key : front.keys) {
        answers.push_back({Asking::cast_key, key});
    }
    if (front.ended_by_enter) {
        answers.push_back({Asking::cast_key, menu.cast_keys.end});
    }
    // This test has to agree with the one in cast_ready: a spell that skipped targeting there gets
    // no target answer here.
    if (!front.spell.zone && !model.present.empty()) {
        answers.push_back({Asking::target, front.target});
    }
}

// The keys name `spell` alone: cast it, after its target if it needs one.
void cast_ready(Front& front, const Model& model, const CombatMenuAsked& menu, const Spell& spell,
                bool ended_by_enter, std::vector<Handover>& answers) {
    // A refusal leaves the mode as it was, and add_arrow tells it by that.
    if (!can_pay(model.hero, spell)) {
        front.notice =
            "Not enough mana: " + spell.name + " costs " + std::to_string(spell.mana_cost);
        return;
    }
    // hand_cast and the target prompt read the spell from front, so it is stored before either
    // runs. The highlight restarts at the first enemy, since a place left from an earlier cast may
    // be gone.
    front.spell = spell;
    front.ended_by_enter = ended_by_enter;
    front.target = 0;
    if (spell.zone || model.present.empty()) {
        hand_cast(front, model, menu, answers);
        front.mode = Mode::answering;
        return;
    }
    front.mode = Mode::targeting;
}

void add_arrow(Front& front, const Model& model, const CombatMenuAsked& menu, std::int32_t arrow,
               std::vector<Handover>& answers) {
    // The arrow is tried on a copy, so one that no spell continues leaves the keys typed so far
    // unchanged.
    std::vector<std::int32_t> keys = front.keys;
    keys.push_back(arrow_number(menu.cast_keys, arrow));
    switch (cast_step(book_of(model), keys)) {
    case CastStep::no_spell:
        front.notice = "No spell begins " + arrows_of(keys);
        return;
    case CastStep::more:
        front.keys = keys;
        return;
    case CastStep::cast:
        break;
    }
    const std::vector<std::int32_t> before = front.keys;
    front.keys = keys;
    cast_ready(front, model, menu, find_spell_by_combinaison(book_of(model), keys), false, answers);
    // Still composing means the spell was refused. If a third arrow names a spell that costs 30
    // and the hero has 20 mana, the keys go back to the first two.
    if (front.mode == Mode::composing) {
        front.keys = before;
    }
}

void compose(Front& front, const Model& model, const Key& key, std::vector<Handover>& answers) {
    const auto* menu = asked_now<CombatMenuAsked>(model);
    if (menu == nullptr) {
        // The cast belongs to a combat menu that is no longer asked.
        front.mode = Mode::answering;
        front.keys.clear();
        return;
    }
    switch (key.kind) {
    case KeyKind::arrow:
        add_arrow(front, model, *menu, key.value, answers);
        break;
    case KeyKind::enter:
        if (!front.keys.empty() && ends_as_spell(book_of(model), front.keys)) {
            // Passing true records that Enter closed the keys: hand_cast then adds the end key,
            // and Escape from targeting keeps the combination whole.
            cast_ready(front, model, *menu, find_spell_by_combinaison(book_of(model), front.keys),
                       true, answers);
        } else {
            front.notice = front.keys.empty() ? "Type the arrows of a spell first"
                                              : arrows_of(front.keys) + " is no whole spell";
        }
        break;
    case KeyKind::backspace:
        // pop_back on an empty vector is undefined, so Backspace before the first arrow does
        // nothing.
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
    const auto* menu = asked_now<CombatMenuAsked>(model);
    const auto count = static_cast<std::int32_t>(model.present.size());
    // With no enemy present, the remainder below would divide by zero.
    if (menu == nullptr || count == 0) {
        front.mode = Mode::composing;
        return;
    }
    if (key.kind == KeyKind::arrow) {
        // ↑ and ← go to the enemy listed before, ↓ and → to the one after, round.
        const bool back = key.value == UP_ARROW || key.value == LEFT_ARROW;
        // Going back adds count - 1 rather than subtracting 1, which keeps the remainder from
        // going negative. With three enemies, back from 0 gives 2 % 3 = 2, and on from 2 gives 3 %
        // 3 = 0.
        front.target = (front.target + (back ? count - 1 : 1)) % count;
    } else if (key.kind == KeyKind::digit && key.value < count) {
        front.target = key.value;
        hand_cast(front, model, *menu, answers);
        front.mode = Mode::answering;
    } else if (key.kind == KeyKind::enter) {
        hand_cast(front, model, *menu, answers);
        front.mode = Mode::answering;
    } else if (key.kind == KeyKind::escape) {
        // Back to the keys as they were before the one that named the spell.
        if (!front.ended_by_enter && !front.keys.empty()) {
            // Left in, the last arrow would put the next one behind a finished spell. Keys closed
            // by Enter stay, so a longer spell can still be typed.
            front.keys.pop_back();
        }
        front.mode = Mode::composing;
    }
}

void answer_menu(Front& front, const Model& model, const Key& key, std::vector<Handover>& answers) {
    if (const auto* menu = asked_now<MainMenuAsked>(model)) {
        if (is_digit(key, menu->search)) {
            answers.push_back({Asking::main_menu, menu->search});
        } else if (is_digit(key, menu->quit)) {
            answers.push_back({Asking::main_menu, menu->quit});
        }
    } else if (const auto* combat = asked_now<CombatMenuAsked>(model)) {
        if (is_digit(key, combat->cast)) {
            // Nothing goes to the game yet: hand_cast sends this choice together with the keys.
            // The keys are cleared because a cast handed over leaves its own in front.
            front.mode = Mode::composing;
            front.keys.clear();
        } else if (is_digit(key, combat->escape)) {
            answers.push_back({Asking::combat_menu, combat->escape});
        } else if (is_letter(key, LEAVE_KEY)) {
            answers.push_back({Asking::combat_menu, combat->leave});
        }
    }
}

std::string target_prompt(const Model& model, const Front& front) {
    // prompt_of has checked that the target is below count, so count - 1 cannot wrap. Three
    // enemies give "0-2".
    const std::size_t count = model.present.size();
    const std::string digits = count == 1 ? "0" : "0-" + std::to_string(count - 1);
    return front.spell.name + " at " + model.present[static_cast<std::size_t>(front.target)].name +
           "?   ↑↓ choose · Enter casts · " + digits + " · Esc back";
}

} // namespace

void react(Front& front, const Model& model, const Key& key, std::vector<Handover>& answers) {
    // Returning before the notice is cleared keeps a resize from wiping a refusal, or from
    // counting as a no to the quit question.
    if (key.kind == KeyKind::none || key.kind == KeyKind::resize) {
        return;
    }
    front.notice.clear();
    if (key.kind == KeyKind::end_of_input) {
        front.quitting = true;
        return;
    }
    if (front.mode == Mode::confirming_quit) {
        // A key other than yes counts as no and goes no further, so a digit pressed here does not
        // reach the menu behind.
        front.quitting = is_yes(key);
        front.mode = front.before_quit;
        return;
    }
    if (is_letter(key, QUIT_KEY)) {
        // The confirming mode has returned above, so before_quit cannot hold it. A cast under way
        // keeps its keys and resumes after a no.
        front.before_quit = front.mode;
        front.mode = Mode::confirming_quit;
        return;
    }
    switch (front.mode) {
    case Mode::answering:
        answer_menu(front, model, key, answers);
        break;
    case Mode::composing:
        compose(front, model, key, answers);
        break;
    case Mode::targeting:
        choose_target(front, model, key, answers);
        break;
    case Mode::confirming_quit:
        break;
    }
}

std::optional<std::int32_t> number_for(const Handover& handover,
                                       const std::optional<Question>& question) {
    if (handover.question != asking_of(question)) {
        return std::nullopt;
    }
    if (const auto* target = std::get_if<TargetAsked>(&*question)) {
        const auto place = static_cast<std::size_t>(handover.value);
        // The sign is tested on the original value, as a negative one turns huge in size_t. With
        // positions 2 and 5, place 1 hands 5 and place 2 hands nothing.
        if (handover.value < 0 || place >= target->positions.size()) {
            return std::nullopt;
        }
        return target->positions[place];
    }
    return handover.value;
}

std::optional<Handover> automatic_answer(const Model& model) {
    const auto* menu = asked_now<CombatMenuAsked>(model);
    if (menu != nullptr && model.present.empty()) {
        return Handover{Asking::combat_menu, menu->leave};
    }
    return std::nullopt;
}

bool is_still_possible(const Front& front, const Spell& spell) {
    return possible_spell({spell}, front.keys) == 1;
}

std::string prompt_of(const Model& model, const Front& front) {
    switch (front.mode) {
    case Mode::confirming_quit:
        return "Quit? " + yes_or_no();
    case Mode::composing:
        return "Cast spell: " + (front.keys.empty() ? std::string("…") : arrows_of(front.keys)) +
               "   arrows · Enter ends · Backspace · Esc cancels";
    case Mode::targeting:
        // A target outside the enemies present is not looked up; the prompt of the question asked
        // is shown instead.
        if (static_cast<std::size_t>(front.target) < model.present.size()) {
            return target_prompt(model, front);
        }
        break;
    case Mode::answering:
        break;
    }
    if (const auto* menu = asked_now<MainMenuAsked>(model)) {
        return std::to_string(menu->search) + " Search for enemies · " +
               std::to_string(menu->quit) + " Quit";
    }
    if (const auto* combat = asked_now<CombatMenuAsked>(model)) {
        return "Your turn: " + std::to_string(combat->cast) + " Cast spell · " +
               std::to_string(combat->escape) + " Escape (" + percent_text(combat->flee_chance) +
               ") · " + key_name(LEAVE_KEY) + " leave · " + key_name(QUIT_KEY) + " quit";
    }
    return key_name(QUIT_KEY) + " quit";
}

std::string notice_of(const Model& model, const Front& front) {
    if (!front.notice.empty()) {
        return front.notice;
    }
    // A refusal hides the encounter's outcome until react clears the notice at a later key.
    return asked_now<MainMenuAsked>(model) != nullptr ? outcome_text(model) : "";
}
