// The key decoder and screen follower of spellduel-keys, fuzzed. An input is bytes
// from the keyboard and, split at its newlines, lines from the game; its first byte
// sets the size of the reads the bytes arrive in. Any broken invariant traps:
//
//   - the same bytes give the same keys whole or split into reads of any size;
//   - a key is an arrow 0 to 3 or a digit 0 to 9;
//   - after any bytes, Ctrl-D still ends input, `ESC [ A` still is ↑, alone, and
//     after a pause a digit is a digit;
//   - an answer hands the game one digit and a newline, and a target choice only the
//     position of a listed enemy; an ignored key shows nothing;
//   - after any lines, the game's main menu is still recognised.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "keys.h"

namespace {

void check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

bool same_key(const Key& left, const Key& right) {
    return left.kind == right.kind && left.value == right.value;
}

std::vector<Key> keys_of(KeyDecoder& decoder, std::string_view bytes) {
    std::vector<Key> keys;
    for (const char byte : bytes) {
        const Key key = decode_byte(decoder, static_cast<unsigned char>(byte));
        if (key.kind != KeyKind::none) {
            keys.push_back(key);
        }
    }
    return keys;
}

void check_keys(std::string_view bytes, std::size_t read_size) {
    KeyDecoder whole;
    const std::vector<Key> keys = keys_of(whole, bytes);
    KeyDecoder split;
    std::vector<Key> split_keys;
    for (std::size_t start = 0; start < bytes.size(); start += read_size) {
        const std::vector<Key> read = keys_of(split, bytes.substr(start, read_size));
        split_keys.insert(split_keys.end(), read.begin(), read.end());
    }
    check(std::equal(keys.begin(), keys.end(), split_keys.begin(), split_keys.end(), same_key));
    for (const Key& key : keys) {
        check(key.kind != KeyKind::arrow || (key.value >= 0 && key.value <= 3));
        check(key.kind != KeyKind::digit || (key.value >= 0 && key.value <= 9));
    }
    KeyDecoder after_ctrl_d = whole;
    check(decode_byte(after_ctrl_d, 4).kind == KeyKind::end_of_input);
    KeyDecoder after_pause = whole;
    end_of_burst(after_pause);
    check(same_key(decode_byte(after_pause, '1'), Key{KeyKind::digit, 1}));
    check(keys_of(whole, "\x1b[").empty());
    check(same_key(decode_byte(whole, 'A'), Key{KeyKind::arrow, 0}));
}

void check_answer(GameView& view, const Key& key) {
    const Screen asking = view.screen;
    const std::int32_t targets = view.targets;
    const Answer answer = answer_key(view, key);
    if (answer.kind != AnswerKind::number) {
        check(answer.for_game.empty() && answer.echo.empty());
        return;
    }
    const std::string& text = answer.for_game;
    check(text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] == '\n');
    check(!answer.echo.empty());
    check(asking != Screen::target_choice || text[0] - '0' < targets);
}

// The lines of `bytes` go to the follower; after each, the keys of the input are judged.
void check_screens(std::string_view bytes) {
    GameView view;
    KeyDecoder decoder;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        follow_line(view, bytes.substr(start, end - start));
        const std::size_t line = std::min<std::size_t>(end - start, 8);
        for (const Key& key : keys_of(decoder, bytes.substr(start, line))) {
            check_answer(view, key);
        }
        start = end + 1;
    }
    for (const std::string_view line : {"1. Search ennemies", "2. Quit", ""}) {
        follow_line(view, line);
    }
    check(view.screen == Screen::main_menu);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t read_size = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    check_keys(bytes, read_size);
    check_screens(bytes);
    return 0;
}
