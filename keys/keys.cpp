// Keys. The decoder takes one byte at a time and keeps only where it stands within an
// escape sequence, so a sequence split across reads decodes as if read whole, and any
// ESC starts afresh: a broken sequence never swallows the keys after it. The game's
// screens are fixed texts, so the last lines it wrote say which question it asks.
#include "keys.h"

#include <array>

namespace {

constexpr unsigned char END_OF_TRANSMISSION = 4; // Ctrl-D
constexpr unsigned char LINE_FEED = '\n';
constexpr unsigned char CARRIAGE_RETURN = '\r';
constexpr unsigned char ESCAPE = 27;

// Bytes of an escape sequence: parameters, then intermediates, then one final byte.
constexpr unsigned char FIRST_PARAMETER = 0x30;
constexpr unsigned char LAST_PARAMETER = 0x3f;
constexpr unsigned char FIRST_INTERMEDIATE = 0x20;
constexpr unsigned char LAST_INTERMEDIATE = 0x2f;
constexpr unsigned char FIRST_FINAL = 0x40;
constexpr unsigned char LAST_FINAL = 0x7e;
// The keypad's Enter, sent as `ESC O M` by a keypad in application mode.
constexpr unsigned char KEYPAD_ENTER = 'M';

// The game's number for END_SPELL, which Enter stands for in a cast.
constexpr std::string_view END_SPELL_TEXT = "5";

// The glyphs of the game's spell book, indexed by arrow number, and Enter's.
constexpr std::array<std::string_view, 4> ARROW_GLYPHS = {"↑", "→", "↓", "←"};
constexpr std::string_view ENTER_GLYPH = "↵";

constexpr std::array<std::string_view, 3> MAIN_MENU_END = {"1. Search ennemies", "2. Quit", ""};
constexpr std::array<std::string_view, 4> COMBAT_MENU_END = {"1. Spell book", "2. Cast spell",
                                                             "3. Escape", ""};
constexpr std::int32_t CAST_CHOICE = 2;

Key arrow_key(unsigned char final_byte) {
    switch (final_byte) {
    case 'A':
        return {KeyKind::arrow, 0};
    case 'C':
        return {KeyKind::arrow, 1};
    case 'B':
        return {KeyKind::arrow, 2};
    case 'D':
        return {KeyKind::arrow, 3};
    default:
        return {};
    }
}

Key ground_key(KeyDecoder& decoder, unsigned char byte) {
    if (byte == ESCAPE) {
        decoder.state = DecoderState::escape;
        return {};
    }
    if (byte == END_OF_TRANSMISSION) {
        return {KeyKind::end_of_input, 0};
    }
    if (byte == LINE_FEED || byte == CARRIAGE_RETURN) {
        return {KeyKind::enter, 0};
    }
    if (byte >= '0' && byte <= '9') {
        return {KeyKind::digit, byte - '0'};
    }
    return {};
}

bool is_parameter(unsigned char byte) {
    return (byte >= FIRST_PARAMETER && byte <= LAST_PARAMETER) ||
           (byte >= FIRST_INTERMEDIATE && byte <= LAST_INTERMEDIATE);
}

bool is_final(unsigned char byte) {
    return byte >= FIRST_FINAL && byte <= LAST_FINAL;
}

// A key only when the sequence had no parameters: `ESC [ 1 ; 5 A` is not a plain arrow.
Key final_key(DecoderState state, unsigned char byte) {
    if (state == DecoderState::csi || state == DecoderState::ss3) {
        if (state == DecoderState::ss3 && byte == KEYPAD_ENTER) {
            return {KeyKind::enter, 0};
        }
        return arrow_key(byte);
    }
    return {};
}

Key sequence_key(KeyDecoder& decoder, unsigned char byte) {
    const DecoderState state = decoder.state;
    if (is_parameter(byte)) {
        decoder.state = state == DecoderState::csi || state == DecoderState::csi_parameters
                            ? DecoderState::csi_parameters
                            : DecoderState::ss3_parameters;
        return {};
    }
    decoder.state = DecoderState::ground;
    if (is_final(byte)) {
        return final_key(state, byte);
    }
    // A byte that no sequence holds ends the broken one and counts on its own.
    return ground_key(decoder, byte);
}

std::string digit_text(std::int32_t digit) {
    return std::string(1, static_cast<char>('0' + digit));
}

Answer number_answer(GameView& view, std::string_view text) {
    const std::string line = std::string(text) + "\n";
    return {AnswerKind::number, line, close_echo(view) + line};
}

// The keys of one cast share a line: "↑ → ↑".
Answer answer_on_cast_line(GameView& view, std::string_view text, std::string_view glyph) {
    std::string echo = view.echo_open ? " " : "";
    echo += glyph;
    view.echo_open = true;
    return {AnswerKind::number, std::string(text) + "\n", echo};
}

// Every digit answers a menu, as the game reads it: the digits a menu does not list
// leave, at the main menu the game and at the combat menu the encounter.
Answer menu_answer(GameView& view, const Key& key) {
    if (key.kind != KeyKind::digit) {
        return {};
    }
    if (view.screen == Screen::combat_menu && key.value == CAST_CHOICE) {
        view.screen = Screen::cast;
    }
    return number_answer(view, digit_text(key.value));
}

Answer target_answer(GameView& view, const Key& key) {
    if (key.kind != KeyKind::digit || key.value >= view.targets) {
        return {};
    }
    return number_answer(view, digit_text(key.value));
}

Answer cast_answer(GameView& view, const Key& key) {
    if (key.kind == KeyKind::arrow) {
        return answer_on_cast_line(view, digit_text(key.value),
                                   ARROW_GLYPHS.at(static_cast<std::size_t>(key.value)));
    }
    if (key.kind == KeyKind::enter) {
        return answer_on_cast_line(view, END_SPELL_TEXT, ENTER_GLYPH);
    }
    return {};
}

// How far `line` takes a screen's fixed ending, from `so_far` lines matched.
template <std::size_t N>
std::size_t follow_ending(const std::array<std::string_view, N>& ending, std::size_t so_far,
                          std::string_view line) {
    if (line == ending.at(so_far)) {
        return so_far + 1;
    }
    return line == ending.front() ? 1 : 0;
}

bool is_target_line(std::string_view line, std::size_t position) {
    const std::string prefix = std::to_string(position) + ", ";
    return line.substr(0, prefix.size()) == prefix;
}

} // namespace

Key decode_byte(KeyDecoder& decoder, unsigned char byte) {
    switch (decoder.state) {
    case DecoderState::ground:
        return ground_key(decoder, byte);
    case DecoderState::escape:
        if (byte == '[') {
            decoder.state = DecoderState::csi;
            return {};
        }
        if (byte == 'O') {
            decoder.state = DecoderState::ss3;
            return {};
        }
        // A lone ESC: dropped, and the byte after it counts on its own.
        decoder.state = DecoderState::ground;
        return ground_key(decoder, byte);
    default:
        return sequence_key(decoder, byte);
    }
}

void end_of_burst(KeyDecoder& decoder) {
    decoder.state = DecoderState::ground;
}

void follow_line(GameView& view, std::string_view line) {
    view.screen = Screen::other;
    view.main_menu_lines = follow_ending(MAIN_MENU_END, view.main_menu_lines, line);
    if (view.main_menu_lines == MAIN_MENU_END.size()) {
        view.main_menu_lines = 0;
        view.screen = Screen::main_menu;
    }
    view.combat_menu_lines = follow_ending(COMBAT_MENU_END, view.combat_menu_lines, line);
    if (view.combat_menu_lines == COMBAT_MENU_END.size()) {
        view.combat_menu_lines = 0;
        view.screen = Screen::combat_menu;
    }
    if (line.empty() && view.target_lines > 0) {
        view.targets = static_cast<std::int32_t>(view.target_lines);
        view.screen = Screen::target_choice;
        view.target_lines = 0;
    } else if (is_target_line(line, view.target_lines)) {
        ++view.target_lines;
    } else {
        view.target_lines = is_target_line(line, 0) ? 1 : 0;
    }
}

Answer answer_key(GameView& view, const Key& key) {
    if (key.kind == KeyKind::end_of_input) {
        return {AnswerKind::end_of_input, "", ""};
    }
    switch (view.screen) {
    case Screen::main_menu:
    case Screen::combat_menu:
        return menu_answer(view, key);
    case Screen::target_choice:
        return target_answer(view, key);
    case Screen::cast:
        return cast_answer(view, key);
    case Screen::other:
        break;
    }
    // A question the front end does not know: the game's reader takes any number.
    if (key.kind == KeyKind::digit) {
        return number_answer(view, digit_text(key.value));
    }
    return {};
}

std::string close_echo(GameView& view) {
    if (!view.echo_open) {
        return "";
    }
    view.echo_open = false;
    return "\n";
}
