// The logic of spellduel-keys fuzzed on its own: the key decoder, the model of the
// game's lines and the player's side. An input has three parts, split at the first two
// 0xff bytes (a byte that UTF-8 never holds):
//
//   codes   for the decoder, one a byte: 0x80 to 0x8b stand for curses' KEY_ codes (see
//           CURSES_CODES), 0x90 to 0x99 for the keypad's digits, 0xfe for a pause of the
//           keyboard; any other byte is itself
//   lines   the transcript, split at newlines: a line that starts with '>' is an answer
//           handed to the game (the rest of the line), any other a line the game wrote
//   keys    for the player's side on the model of those lines, after the keys that the
//           codes made: ^ > | < the arrows, a newline Enter, ~ Backspace, ` Escape, 0x04
//           Ctrl-D, ! a resize, digits and letters themselves; any other byte picks a
//           key by its value
//
// What must hold whatever the input: a key is only ever made by the code that names it,
// never out of a string, a mouse report or a key typed with Alt, and after a pause the
// keyboard is heard again; the model asks for a target only from a list, for a combat
// choice only on a combat screen, and still reads the game's next screen whatever came
// before it; the player's side hands nothing while a cast is under way, then each
// answer for the question the game asks, a cast whole as the game reads it (the choice,
// keys that name a spell the hero's mana pays for, the end key only where the game
// waits for it, a target among those listed); and it quits only on y or Ctrl-D. A broken
// invariant traps, after a line on standard error that says which. The seed corpus is
// written by make_keys_corpus.sh.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <curses.h>

#include "decoder.h"
#include "ennemy.h"
#include "front.h"
#include "interfaces.h"
#include "model.h"
#include "player.h"
#include "spells.h"
#include "stream_guard.h"

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "keys_fuzzer: %s\n", what);
        __builtin_trap();
    }
}

constexpr std::uint8_t PART_END = 0xff;
constexpr std::uint8_t PAUSE = 0xfe;
constexpr std::uint8_t FIRST_CURSES_CODE = 0x80;
constexpr std::uint8_t FIRST_KEYPAD = 0x90;
constexpr int KEYPAD_DIGITS = 10;
constexpr int ESCAPE = 27;
constexpr int MOUSE_PAYLOAD = 3;

const std::array<int, 12> CURSES_CODES = {KEY_UP,    KEY_DOWN,      KEY_LEFT,  KEY_RIGHT,
                                          KEY_ENTER, KEY_BACKSPACE, KEY_MOUSE, KEY_RESIZE,
                                          KEY_HOME,  KEY_F(1),      KEY_DC,    KEY_NPAGE};

// The curses code a byte of the first part stands for, or -1 for a pause.
int code_of(std::uint8_t byte) {
    if (byte == PAUSE) {
        return -1;
    }
    const auto curses_code = static_cast<std::size_t>(byte - FIRST_CURSES_CODE);
    if (byte >= FIRST_CURSES_CODE && curses_code < CURSES_CODES.size()) {
        return CURSES_CODES[curses_code];
    }
    if (byte >= FIRST_KEYPAD && byte < FIRST_KEYPAD + KEYPAD_DIGITS) {
        return KEYPAD_DIGIT_0 + (byte - FIRST_KEYPAD);
    }
    return byte;
}

bool is_letter_code(int code) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

// Whether `code` alone can be the key `key`: the decoder never makes a key out of what
// came before, only out of the code that completes it.
bool names(int code, const Key& key) {
    switch (key.kind) {
    case KeyKind::none:
        return true;
    case KeyKind::arrow: {
        constexpr std::array<int, 4> ARROWS = {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT};
        return key.value >= 0 && key.value < 4 &&
               code == ARROWS[static_cast<std::size_t>(key.value)];
    }
    case KeyKind::digit:
        return key.value >= 0 && key.value <= 9 &&
               (code == '0' + key.value || code == KEYPAD_DIGIT_0 + key.value);
    case KeyKind::letter:
        return is_letter_code(code) && key.value == code;
    case KeyKind::enter:
        return code == '\r' || code == '\n' || code == KEY_ENTER;
    case KeyKind::backspace:
        return code == KEY_BACKSPACE || code == 127 || code == 8;
    case KeyKind::escape:
        return code == ESCAPE;
    case KeyKind::end_of_input:
        return code == 4;
    case KeyKind::resize:
        return code == KEY_RESIZE;
    case KeyKind::page_up:
        return code == KEY_PPAGE;
    case KeyKind::page_down:
        return code == KEY_NPAGE;
    case KeyKind::help:
        return code == KEY_F(1) || code == '?';
    }
    return false;
}

bool same(const Key& key, KeyKind kind, std::int32_t value) {
    return key.kind == kind && key.value == value;
}

// The codes go through the decoder; returns the keys they make.
std::vector<Key> decode_all(std::string_view codes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    int payload_left = 0; // of a mouse report met between keys
    for (const char byte : codes) {
        const int code = code_of(static_cast<std::uint8_t>(byte));
        if (code < 0) {
            const Key key = end_of_burst(decoder);
            check(key.kind == KeyKind::none || key.kind == KeyKind::escape,
                  "a pause makes a key other than Escape");
            check(decoder.state == DecoderState::ground, "a pause leaves a sequence open");
            payload_left = 0;
            if (key.kind != KeyKind::none) {
                keys.push_back(key);
            }
            continue;
        }
        const DecoderState before = decoder.state;
        const Key key = decode(decoder, code);
        check(names(code, key), "a key that its code does not name");
        if (payload_left > 0 && code != KEY_RESIZE) {
            // (A resize is no byte of the keyboard: it may come at any time.)
            check(key.kind == KeyKind::none || key.kind == KeyKind::resize,
                  "a mouse report's payload makes a key");
            --payload_left;
        }
        if (before == DecoderState::ground && code == KEY_MOUSE) {
            payload_left = MOUSE_PAYLOAD;
        }
        if (before == DecoderState::string || before == DecoderState::string_escape ||
            before == DecoderState::mouse) {
            check(key.kind == KeyKind::none || key.kind == KeyKind::resize,
                  "a key out of a string or a mouse report");
        }
        if (before == DecoderState::escape) {
            check(key.kind == KeyKind::none || key.kind == KeyKind::escape ||
                      key.kind == KeyKind::resize,
                  "a key typed with Alt counts");
        }
        if (key.kind != KeyKind::none) {
            keys.push_back(key);
        }
    }
    // Whatever came before, the keyboard is heard again after a pause.
    KeyDecoder after = decoder;
    end_of_burst(after);
    check(same(decode(after, KEY_UP), KeyKind::arrow, 0), "↑ lost after a pause");
    check(same(decode(after, '7'), KeyKind::digit, 7), "7 lost after a pause");
    return keys;
}

Transcript transcript_of(std::string_view lines) {
    Transcript transcript;
    std::size_t start = 0;
    // A newline ends a line: none follows the last newline.
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos) {
            end = lines.size();
        }
        const std::string_view line = lines.substr(start, end - start);
        if (!line.empty() && line.front() == '>') {
            transcript.push_back({true, std::string(line.substr(1))});
        } else {
            transcript.push_back({false, std::string(line)});
        }
        start = end + 1;
    }
    return transcript;
}

void check_model(const Model& model) {
    check(model.question != Question::target || model.targets > 0, "a target list of none");
    check(model.question != Question::combat_menu || (model.has_status && model.in_encounter),
          "a combat menu without its screen");
    check(model.outcome == Outcome::none || !model.in_encounter,
          "an outcome while the encounter goes on");
    check(model.log.size() <= 200, "the log grows without end");
}

// The game's own screens, as it writes them, split into lines.
std::vector<std::string> written_by(void (*show)(const Player&, const std::vector<Ennemy>&)) {
    Player hero;
    init_default_mage(hero);
    std::vector<Ennemy> roster;
    create_ennemies(roster);
    const std::vector<Ennemy> foes = {roster[1], roster[2]};
    std::ostringstream written;
    {
        const StreamGuard screen(std::cout, written.rdbuf());
        show(hero, foes);
    }
    std::vector<std::string> lines;
    std::istringstream text(written.str());
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

const std::vector<std::string>& combat_screen() {
    static const std::vector<std::string> lines = written_by(display_combat_menu);
    return lines;
}

const std::vector<std::string>& main_menu() {
    static const std::vector<std::string> lines =
        written_by([](const Player&, const std::vector<Ennemy>&) { display_menu(); });
    return lines;
}

Model model_with(Transcript transcript, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        transcript.push_back({false, line});
    }
    return model_of(transcript);
}

// The model of the transcript; and whatever came before, the game's next screen is read
// as what it is.
Model check_transcript(const Transcript& transcript) {
    Model model = model_of(transcript);
    check_model(model);
    const Model at_menu = model_with(transcript, main_menu());
    check(at_menu.question == Question::main_menu && !at_menu.in_encounter,
          "the main menu is not seen");
    const Model at_combat = model_with(transcript, combat_screen());
    check(at_combat.question == Question::combat_menu && at_combat.enemies.size() == 2 &&
              at_combat.hero.mana.current == 50,
          "a combat screen is not seen");
    return model;
}

Key key_of(std::uint8_t byte) {
    switch (byte) {
    case '^':
        return {KeyKind::arrow, 0};
    case '>':
        return {KeyKind::arrow, 1};
    case '|':
        return {KeyKind::arrow, 2};
    case '<':
        return {KeyKind::arrow, 3};
    case '\n':
        return {KeyKind::enter, 0};
    case '~':
        return {KeyKind::backspace, 0};
    case '`':
        return {KeyKind::escape, 0};
    case 4:
        return {KeyKind::end_of_input, 0};
    case '!':
        return {KeyKind::resize, 0};
    default:
        break;
    }
    if (byte >= '0' && byte <= '9') {
        return {KeyKind::digit, byte - '0'};
    }
    if (is_letter_code(byte)) {
        return {KeyKind::letter, byte};
    }
    constexpr std::array<KeyKind, 8> KINDS = {KeyKind::arrow, KeyKind::arrow,     KeyKind::digit,
                                              KeyKind::enter, KeyKind::backspace, KeyKind::escape,
                                              KeyKind::none,  KeyKind::letter};
    const KeyKind kind = KINDS[byte % KINDS.size()];
    const std::int32_t value = byte / static_cast<std::int32_t>(KINDS.size());
    if (kind == KeyKind::arrow) {
        return {kind, value % 4};
    }
    if (kind == KeyKind::digit) {
        return {kind, value % 10};
    }
    if (kind == KeyKind::letter) {
        constexpr std::string_view LETTERS = "qyYnlx";
        return {kind, LETTERS[static_cast<std::size_t>(value) % LETTERS.size()]};
    }
    return {kind, 0};
}

bool is_number(const std::string& text, std::string_view allowed) {
    return text.size() == 1 && allowed.find(text[0]) != std::string_view::npos;
}

// A cast handed whole, as the game reads it: the choice, keys that the game reads one
// by one until they name a spell, the end key where the spell's keys begin a longer
// one, and the target where the game lists them.
void check_cast(const std::vector<Handover>& cast, const Model& model,
                const std::vector<Spell>& book) {
    check(cast.front().question == Question::combat_menu && cast.front().number == "2",
          "a cast that does not start with 2 at the combat menu");
    std::size_t next = 1;
    std::vector<std::int32_t> keys;
    while (next < cast.size() && cast[next].question == Question::cast_key &&
           is_number(cast[next].number, "0123")) {
        keys.push_back(cast[next].number[0] - '0');
        ++next;
        const std::int32_t candidates = possible_spell(book, keys);
        const bool whole = find_spell_by_combinaison(book, keys).combinaison == keys;
        check(candidates > 0, "a key that no spell continues");
        if (next < cast.size() && cast[next].question == Question::cast_key &&
            cast[next].number != "5") {
            check(candidates > 1 || !whole, "keys past the end of a spell");
        }
    }
    check(!keys.empty(), "a cast of no key");
    const Spell spell = find_spell_by_combinaison(book, keys);
    check(spell.combinaison == keys, "keys that name no spell");
    const bool ended = next < cast.size() && cast[next].question == Question::cast_key;
    if (ended) {
        check(cast[next].number == "5", "a cast key that is none");
        check(possible_spell(book, keys) > 1, "the end key after a spell the game casts at once");
        ++next;
    } else {
        check(possible_spell(book, keys) == 1, "a spell left waiting for the end key");
    }
    check(spell.mana_cost <= model.hero.mana.current, "a cast beyond the hero's mana");
    const bool targeted = !spell.zone && !model.enemies.empty();
    if (targeted) {
        check(next < cast.size() && cast[next].question == Question::target,
              "a single-target cast without its target");
        const std::string& position = cast[next].number;
        check(position.size() == 1 && position[0] >= '0' &&
                  static_cast<std::size_t>(position[0] - '0') < model.enemies.size(),
              "a target that the list does not hold");
        ++next;
    }
    check(next == cast.size(), "answers after the cast");
}

void check_handed(const std::vector<Handover>& handed, const Model& model,
                  const std::vector<Spell>& book) {
    check(handed.front().question == model.question, "an answer for another question");
    if (model.question == Question::main_menu) {
        check(handed.size() == 1 && is_number(handed.front().number, "12"),
              "a main-menu answer other than 1 or 2");
    } else if (handed.front().number == "2") {
        check_cast(handed, model, book);
    } else {
        check(handed.size() == 1 && is_number(handed.front().number, "03"),
              "a combat-menu answer other than a cast, 3 or 0");
    }
}

void play_keys(const Model& model, const std::vector<Key>& keys) {
    Player hero;
    init_default_mage(hero);
    const std::vector<Spell>& book = hero.spells;
    Front front;
    for (const Key& key : keys) {
        const Mode mode = front.mode;
        std::vector<Handover> handed;
        react(front, model, book, key, handed);
        if (front.quitting) {
            check(key.kind == KeyKind::end_of_input ||
                      (mode == Mode::confirming_quit && key.kind == KeyKind::letter &&
                       (key.value == 'y' || key.value == 'Y')),
                  "quitting without y or Ctrl-D");
            return;
        }
        if (!handed.empty()) {
            check(front.mode == Mode::answering, "answers handed while a cast is composed");
            check_handed(handed, model, book);
        }
        if (front.mode == Mode::targeting) {
            check(front.target >= 0 &&
                      static_cast<std::size_t>(front.target) < model.enemies.size(),
                  "a target highlighted that the screen does not show");
        }
        check(!prompt_of(model, front).empty(), "no prompt");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t codes_end = std::min(input.find(static_cast<char>(PART_END)), input.size());
    const std::string_view codes = input.substr(0, codes_end);
    const std::string_view rest = input.substr(std::min(codes_end + 1, input.size()));
    const std::size_t lines_end = std::min(rest.find(static_cast<char>(PART_END)), rest.size());
    const std::string_view lines = rest.substr(0, lines_end);
    const std::string_view typed = rest.substr(std::min(lines_end + 1, rest.size()));

    std::vector<Key> keys = decode_all(codes);
    const Model model = check_transcript(transcript_of(lines));
    if (const auto automatic = automatic_answer(model)) {
        check(automatic->question == model.question, "an automatic answer for another question");
    }
    for (const char byte : typed) {
        keys.push_back(key_of(static_cast<std::uint8_t>(byte)));
    }
    play_keys(model, keys);
    return 0;
}
