// Curses returns a lone ESC, then the bytes after it, for any escape sequence that
// terminfo does not name: Alt with a key (ESC 1), a report the terminal sends by
// itself (focus, a colour reply ESC ] 1 1 ; ... BEL), a sequence of a mode curses did
// not set. Each is taken whole here and yields nothing. A mouse report comes as
// KEY_MOUSE and three payload bytes, which are dropped too.
#include "decoder.h"

#include <curses.h>

namespace {

constexpr int ESCAPE = 27;
constexpr int END_OF_TRANSMISSION = 4; // Ctrl-D
constexpr int BELL = 7;
constexpr int DELETE = 127;
constexpr int CONTROL_H = 8;
constexpr int MOUSE_PAYLOAD = 3;
// The bytes that open a control sequence (CSI, SS3) and a string (OSC, DCS, APC, PM).
constexpr int CSI_OPENER = '[';
constexpr int SS3_OPENER = 'O';
// A control sequence ends at its final byte; the bytes before it are parameters
// and intermediates (0x20 to 0x3f).
constexpr int FIRST_FINAL = 0x40;
constexpr int LAST_FINAL = 0x7e;
constexpr int STRING_TERMINATOR = '\\';

bool opens_string(int code) {
    return code == ']' || code == 'P' || code == '_' || code == '^';
}

bool is_final(int code) {
    return code >= FIRST_FINAL && code <= LAST_FINAL;
}

Key arrow(std::int32_t game_number) {
    return {KeyKind::arrow, game_number};
}

// A code met between keys.
Key ground_key(KeyDecoder& decoder, int code) {
    switch (code) {
    case ESCAPE:
        decoder.state = DecoderState::escape;
        return {};
    case KEY_MOUSE:
        decoder.state = DecoderState::mouse;
        decoder.mouse_bytes_left = MOUSE_PAYLOAD;
        return {};
    case KEY_UP:
        return arrow(0);
    case KEY_RIGHT:
        return arrow(1);
    case KEY_DOWN:
        return arrow(2);
    case KEY_LEFT:
        return arrow(3);
    case KEY_ENTER:
    case '\n':
    case '\r':
        return {KeyKind::enter, 0};
    case KEY_BACKSPACE:
    case DELETE:
    case CONTROL_H:
        return {KeyKind::backspace, 0};
    case END_OF_TRANSMISSION:
        return {KeyKind::end_of_input, 0};
    case KEY_RESIZE:
        return {KeyKind::resize, 0};
    case KEY_PPAGE:
        return {KeyKind::page_up, 0};
    case KEY_NPAGE:
        return {KeyKind::page_down, 0};
    case KEY_F(1):
    case '?':
        return {KeyKind::help, 0};
    default:
        break;
    }
    if (code >= '0' && code <= '9') {
        return {KeyKind::digit, code - '0'};
    }
    if (code >= KEYPAD_DIGIT_0 && code < KEYPAD_DIGIT_0 + KEYPAD_DIGITS) {
        return {KeyKind::digit, code - KEYPAD_DIGIT_0};
    }
    if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z')) {
        return {KeyKind::letter, code};
    }
    return {};
}

// The code after an ESC: it opens a sequence or a string, or it was typed with Alt.
Key after_escape(KeyDecoder& decoder, int code) {
    if (code == CSI_OPENER || code == SS3_OPENER) {
        decoder.state = DecoderState::sequence;
    } else if (opens_string(code)) {
        decoder.state = DecoderState::string;
    } else if (code == ESCAPE) {
        // Escape pressed twice: the first one stands alone.
        return {KeyKind::escape, 0};
    } else {
        decoder.state = DecoderState::ground;
    }
    return {};
}

// A code inside a control sequence. SS3's one byte and CSI's final byte both fall in
// the final range; a code that no sequence holds breaks it off and counts on its own.
Key in_sequence(KeyDecoder& decoder, int code) {
    if (is_final(code)) {
        decoder.state = DecoderState::ground;
        return {};
    }
    if (code >= ' ' && code < FIRST_FINAL) {
        return {};
    }
    decoder.state = DecoderState::ground;
    return ground_key(decoder, code);
}

} // namespace

Key decode(KeyDecoder& decoder, int code) {
    // A resize (or a return from a stop) is no byte of the keyboard: it is told at
    // once, whatever sequence is under way, and leaves that sequence as it was.
    if (code == KEY_RESIZE) {
        return {KeyKind::resize, 0};
    }
    switch (decoder.state) {
    case DecoderState::ground:
        return ground_key(decoder, code);
    case DecoderState::escape:
        return after_escape(decoder, code);
    case DecoderState::sequence:
        return in_sequence(decoder, code);
    case DecoderState::string:
        if (code == BELL) {
            decoder.state = DecoderState::ground;
        } else if (code == ESCAPE) {
            decoder.state = DecoderState::string_escape;
        }
        return {};
    case DecoderState::string_escape:
        decoder.state = code == STRING_TERMINATOR ? DecoderState::ground : DecoderState::string;
        return {};
    case DecoderState::mouse:
        if (--decoder.mouse_bytes_left == 0) {
            decoder.state = DecoderState::ground;
        }
        return {};
    }
    return {};
}

Key end_of_burst(KeyDecoder& decoder) {
    const bool lone_escape = decoder.state == DecoderState::escape;
    decoder = KeyDecoder{};
    return lone_escape ? Key{KeyKind::escape, 0} : Key{};
}
