/*
 * Tests typed keys and gives them the names that prompts and help print. A test compares kind and
 * value together, because a digit and an arrow can carry the same number; name_of passes letters
 * on to key_name.
 */
#include "keys.h"

bool is_letter(const Key& key, std::int32_t letter) {
    return key.kind == KeyKind::letter && key.value == letter;
}

bool is_digit(const Key& key, std::int32_t digit) {
    return key.kind == KeyKind::digit && key.value == digit;
}

std::string key_name(std::int32_t letter) {
    return std::string(1, static_cast<char>(letter));
}

std::string name_of(const Key& key) {
    switch (key.kind) {
    case KeyKind::digit:
        return std::to_string(key.value);
    case KeyKind::letter:
        return key_name(key.value);
    case KeyKind::enter:
        return "Enter";
    case KeyKind::space:
        return "Space";
    case KeyKind::tab:
        return "Tab";
    case KeyKind::backspace:
        return "Backspace";
    case KeyKind::escape:
        return "Esc";
    // Arrows, paging keys and pointer choices, among others, end here.
    default:
        return "That key";
    }
}
