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
