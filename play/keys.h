// The keys of the game as any front end gives them: what the player meant, not the bytes
// or events that carried it. This is the one list of keys; a terminal decodes its bytes
// into them, a page its key and pointer events.
#pragma once

#include <cstdint>
#include <string>

enum class KeyKind : std::uint8_t {
    none,         // nothing yet, or something dropped
    arrow,        // value: which, UP_ARROW ... LEFT_ARROW
    digit,        // value: 0 to 9, from the main keys or the keypad
    letter,       // value: the character, as typed
    enter,        // Enter, Return, keypad Enter
    space,        //
    tab,          //
    backspace,    //
    escape,       // Escape pressed alone
    help,         // ? or F1
    page_up,      // PgUp
    page_down,    // PgDn
    home,         // Home: the oldest of what scrolls
    end,          // End: the newest
    book_row,     // value: a row of the spell book, chosen with a pointer
    enemy,        // value: an enemy's place among those standing, chosen with a pointer
    end_of_input, // Ctrl-D: quits at once
    resize,       // the room changed: nothing to take, the frame is built anew
};

struct Key {
    KeyKind kind = KeyKind::none;
    std::int32_t value = 0;
};

// The arrows, as a key numbers them: the game's numbers for them come with each of its
// questions.
constexpr std::int32_t UP_ARROW = 0;
constexpr std::int32_t RIGHT_ARROW = 1;
constexpr std::int32_t DOWN_ARROW = 2;
constexpr std::int32_t LEFT_ARROW = 3;

// The letters the front end gives a meaning of its own, the same at every question: each
// is named here once, for the modules that take it and for the words that name it.
constexpr std::int32_t QUIT_KEY = 'q';    // quits, asking first
constexpr std::int32_t LEAVE_KEY = 'l';   // leaves the encounter, asking first
constexpr std::int32_t YES_KEY = 'y';     // yes to a question, as its capital is
constexpr std::int32_t NO_KEY = 'n';      // no to a question, as its capital is
constexpr std::int32_t BOOK_KEY = 'b';    // scrolls the spell book
constexpr std::int32_t ENEMIES_KEY = 'e'; // scrolls the enemies
constexpr std::int32_t SPELLS_KEY = 's';  // shows the enemies' spells
constexpr std::int32_t RUNS_KEY = 'r';    // the best runs, at the main menu

// Whether `key` is the letter `letter`, as typed.
bool is_letter(const Key& key, std::int32_t letter);
// Whether `key` is the digit `digit`, from the main keys or the keypad.
bool is_digit(const Key& key, std::int32_t digit);
// The letter `letter` as the screen names it, "q".
std::string key_name(std::int32_t letter);
// `key` as the screen names it: "3", "q", "Enter", "Esc"; "That key" for one with no name.
std::string name_of(const Key& key);
