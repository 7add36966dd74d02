/*
 * Decides what each key means before the player's side sees it: it may open or close the help, ask
 * or settle a confirmation, scroll, or go on. `situation_of` first boils the model and the front's
 * mode down to one situation, and `through_layer` judges the key by it. `Layer` carries the open
 * help and the waiting question from one key to the next. The order of the tests in
 * `through_layer` is their precedence, and `prompt_line` likewise puts the help before the
 * question.
 */
#include "layer.h"

namespace {

// The answer to a question: the key it was asked for, on yes; nothing otherwise.
Passed answered(Layer& layer, const Key& key) {
    // Cleared before the key is looked at, so any key but yes withdraws the question, and end of
    // input withdraws it and still goes on.
    layer.asking = Confirming::nothing;
    if (key.kind == KeyKind::end_of_input) {
        return {{key}};
    }
    if (!is_yes(key)) {
        return {};
    }
    // The held key goes straight out. Sent through `through_layer` again, it would only raise the
    // same question.
    return {{layer.asked_for}};
}

// Asks `confirming` before `key` goes on.
Passed ask(Layer& layer, Confirming confirming, const Key& key) {
    layer.asking = confirming;
    layer.asked_for = key;
    return {};
}

Scroll scroll_of(const Key& key, Situation situation) {
    if (key.kind == KeyKind::page_up) {
        return Scroll::log_back;
    }
    if (key.kind == KeyKind::page_down) {
        return Scroll::log_on;
    }
    // b and e are no key of a question, but while a cast is composed letters are kept
    // out of the way.
    if (situation != Situation::composing && is_letter(key, BOOK_KEY)) {
        return Scroll::book;
    }
    if (situation != Situation::composing && is_letter(key, ENEMIES_KEY)) {
        return Scroll::enemies;
    }
    return Scroll::none;
}

} // namespace

bool is_hero_fallen(const Model& model) {
    return !model.in_encounter && model.outcome && !model.outcome->hero_lives;
}

// The front's mode outranks the game's question: a cast being composed counts as composing even if
// the question is still the combat menu.
Situation situation_of(const Model& model, const Front& front) {
    switch (front.mode) {
    case Mode::composing:
    case Mode::targeting:
        return Situation::composing;
    case Mode::confirming_quit:
        return Situation::quitting;
    case Mode::answering:
        break;
    }
    switch (asking_of(model.question)) {
    case Asking::main_menu:
        return is_hero_fallen(model) ? Situation::hero_fallen : Situation::main_menu;
    case Asking::combat_menu:
        return Situation::your_turn;
    case Asking::cast_key:
    case Asking::target:
        return Situation::composing;
    case Asking::none:
        break;
    }
    return Situation::other;
}

HelpTopic help_topic_of(const Model& model, const Front& front) {
    // Tested apart because `situation_of` merges targeting into composing, which would give the
    // casting topic.
    if (front.mode == Mode::targeting) {
        return HelpTopic::targeting;
    }
    switch (situation_of(model, front)) {
    case Situation::hero_fallen:
        return HelpTopic::hero_fallen;
    case Situation::your_turn:
        return HelpTopic::your_turn;
    case Situation::composing:
        return HelpTopic::casting;
    case Situation::main_menu:
    case Situation::quitting:
    case Situation::other:
        break;
    }
    return HelpTopic::main_menu;
}

Passed through_layer(Layer& layer, Situation situation, const std::optional<Question>& question,
                     const Key& key) {
    // Dropped first, so that resizing the window neither closes the help nor counts as a no.
    if (key.kind == KeyKind::none || key.kind == KeyKind::resize) {
        return {};
    }
    // "Quit?" is the player's side's own question: its answer goes there whole.
    if (situation == Situation::quitting) {
        return {{key}};
    }
    if (layer.help) {
        // Any key closes the help and does nothing else; Ctrl-D still quits.
        layer.help = false;
        return key.kind == KeyKind::end_of_input ? Passed{{key}} : Passed{};
    }
    // While a question waits it takes every key that gets this far. The help key is tested below,
    // so it counts as a no and help never opens over a question.
    if (layer.asking != Confirming::nothing) {
        return answered(layer, key);
    }
    if (key.kind == KeyKind::help) {
        layer.help = true;
        return {};
    }
    if (const Scroll scroll = scroll_of(key, situation); scroll != Scroll::none) {
        return {{}, scroll};
    }
    const bool between = situation == Situation::main_menu || situation == Situation::hero_fallen;
    const auto* main_menu = asked_as<MainMenuAsked>(question);
    // The quit number comes from the question itself. If that is not a main menu, the pointer is
    // null and the digit goes on unasked.
    if (between && main_menu != nullptr && is_digit(key, main_menu->quit)) {
        return ask(layer, Confirming::quit_game, key);
    }
    if (situation == Situation::your_turn && is_letter(key, LEAVE_KEY)) {
        return ask(layer, Confirming::leave, key);
    }
    const auto* combat_menu = asked_as<CombatMenuAsked>(question);
    if (situation == Situation::your_turn && combat_menu != nullptr && key.kind == KeyKind::arrow) {
        // One arrow becomes two keys: if the menu numbers casting 2, the digit 2 goes first to
        // answer the menu, then the arrow as the cast's first key.
        return {{{KeyKind::digit, combat_menu->cast}, key}};
    }
    return {{key}};
}

std::string asking_prompt(const Layer& layer) {
    switch (layer.asking) {
    case Confirming::quit_game:
        return "Quit the game? " + yes_or_no();
    case Confirming::leave:
        return "Leave? The enemies due this round still act first. " + yes_or_no();
    case Confirming::nothing:
        break;
    }
    return "";
}

std::string prompt_line(const Model& model, const Front& front, const Layer& layer) {
    if (layer.help) {
        return "Help: any key closes it, and no turn passes · Ctrl-D quits";
    }
    const std::string asking = asking_prompt(layer);
    return asking.empty() ? prompt_of(model, front) : asking;
}
