// The keyboard's bytes come as the terminal sends them. An escape sequence of anything
// that is no key of the game is taken whole and yields nothing: Alt with a key (ESC 1),
// a report the terminal sends by itself (focus, a colour reply ESC ] 1 1 ; ... BEL), a
// sequence of a mode that was not asked for. The game's own keys in them count, the
// cursor keys and the keypad's digits and Enter in either mode, however slowly their
// bytes come within the pause allowed. A mouse report, which comes when something else
// left mouse tracking on, yields nothing in either of its forms, whatever terminfo
// says: SGR (ESC [ < ... M or m) is a control sequence; X10 (ESC [ M, or KEY_MOUSE from
// a keyboard that names it) is followed by three payload bytes, dropped too. A block
// pasted between ESC [ 200 ~ and ESC [ 201 ~ is dropped whole: a paste is not typing.
#include "decoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <curses.h>
#include <utility>

namespace {

constexpr int ESCAPE = 27;
constexpr int BELL = 7;
constexpr int DELETE = 127;
constexpr int CONTROL_H = 8;
// An X10 mouse report's payload after its ESC [ M: the button and the place, a byte each.
constexpr int MOUSE_PAYLOAD = 3;
constexpr int X10_MOUSE_FINAL = 'M';
// The bytes that open a control sequence (CSI, SS3) and a string (OSC, DCS, APC, PM).
constexpr int CSI_OPENER = '[';
constexpr int SS3_OPENER = 'O';
// ESC [ in one byte (8-bit CSI), which is also a continuation byte of UTF-8 (ě is C4 9B).
constexpr int EIGHT_BIT_CSI = 0x9b;
constexpr int FIRST_CONTINUATION = 0x80;
constexpr int LAST_CONTINUATION = 0xbf;
// Lead bytes of UTF-8 characters of two, three and four bytes.
constexpr int FIRST_LEAD_OF_TWO = 0xc2;
constexpr int FIRST_LEAD_OF_THREE = 0xe0;
constexpr int FIRST_LEAD_OF_FOUR = 0xf0;
constexpr int LAST_LEAD = 0xf4;
// The keypad's 0 and Enter in application mode, after ESC O.
constexpr int KEYPAD_ZERO = 'p';
constexpr int KEYPAD_ENTER = 'M';
// F1 after ESC O, and the console's function keys, ESC [ [ and a letter (A for F1).
constexpr int SS3_F1 = 'P';
constexpr int CONSOLE_FUNCTION_OPENER = 0x100 + '['; // no byte: ESC [ [ as one opener
constexpr int CONSOLE_F1 = 'A';
// Keys named by a number, ESC [ n ~: PgUp, PgDn, F1 on some terminals.
constexpr int NUMBERED_FINAL = '~';
constexpr std::int32_t PAGE_UP_NUMBER = 5;
constexpr std::int32_t PAGE_DOWN_NUMBER = 6;
constexpr std::int32_t F1_NUMBER = 11;
// Home and End by their numbers: ESC [ 1 ~ and 4 ~, or 7 ~ and 8 ~ (rxvt); by their final
// bytes, ESC [ H and F, or ESC O H and F.
constexpr std::int32_t HOME_NUMBER = 1;
constexpr std::int32_t END_NUMBER = 4;
constexpr std::int32_t RXVT_HOME_NUMBER = 7;
constexpr std::int32_t RXVT_END_NUMBER = 8;
constexpr int HOME_FINAL = 'H';
constexpr int END_FINAL = 'F';
// A bracketed paste: ESC [ 200 ~, the block, ESC [ 201 ~.
constexpr std::int32_t PASTE_START = 200;
constexpr std::array<int, 6> PASTE_END = {ESCAPE, '[', '2', '0', '1', '~'};
// A sequence's number stops counting past this: no sequence that means anything here
// has more digits.
constexpr std::int32_t LARGEST_NUMBER = 99'999;
// A control sequence ends at its final byte; the bytes before it are parameters
// and intermediates (0x20 to 0x3f).
constexpr int FIRST_FINAL = 0x40;
constexpr int LAST_FINAL = 0x7e;
constexpr int STRING_TERMINATOR = '\\';
// Codes held after an opener that Alt may have typed: more than this within one pause
// is no typing, and the sequence is dropped whole.
constexpr std::size_t HOLD_ROOM = 32;
// An SS3 sequence's modifier: a digit, and the separator some terminals put before it.
constexpr int SS3_SEPARATOR = ';';

bool opens_string(int code) {
    return code == ']' || code == 'P' || code == '_' || code == '^';
}

bool is_final(int code) {
    return code >= FIRST_FINAL && code <= LAST_FINAL;
}

bool is_continuation(int code) {
    return code >= FIRST_CONTINUATION && code <= LAST_CONTINUATION;
}

// From now on the codes of the sequence under way are held, should it never end.
void start_holding(KeyDecoder& decoder) {
    decoder.held.clear();
    decoder.holding = true;
}

// Whatever was held is dropped with its sequence.
void drop_held(KeyDecoder& decoder) {
    decoder.held.clear();
    decoder.holding = false;
}

void hold(KeyDecoder& decoder, int code) {
    if (decoder.holding && decoder.held.size() == HOLD_ROOM) {
        drop_held(decoder);
    } else if (decoder.holding) {
        decoder.held.push_back(code);
    }
}

// The sequence under way was Alt with a key: the codes held are typed keys, owed ahead
// of any still owed, which came after them.
void give_back_held(KeyDecoder& decoder) {
    if (decoder.holding) {
        decoder.owed.insert(decoder.owed.begin(), decoder.held.begin(), decoder.held.end());
    }
    drop_held(decoder);
}

void start_mouse(KeyDecoder& decoder) {
    decoder.state = DecoderState::mouse;
    decoder.mouse_bytes_left = MOUSE_PAYLOAD;
    decoder.utf8_bytes_left = 0;
}

void start_sequence(KeyDecoder& decoder, int opener) {
    decoder.state = DecoderState::sequence;
    decoder.opener = opener;
    decoder.parameters = 0;
    decoder.number = 0;
}

// A code, or a sequence's number, and the key it names.
struct NamedKey {
    int code;
    Key key;
};

// The codes that are a key by themselves.
constexpr std::array<NamedKey, 19> KEY_OF_CODE = {{
    {KEY_UP, {KeyKind::arrow, UP_ARROW}},
    {KEY_RIGHT, {KeyKind::arrow, RIGHT_ARROW}},
    {KEY_DOWN, {KeyKind::arrow, DOWN_ARROW}},
    {KEY_LEFT, {KeyKind::arrow, LEFT_ARROW}},
    {KEY_ENTER, {KeyKind::enter}},
    {'\n', {KeyKind::enter}},
    {'\r', {KeyKind::enter}},
    {KEY_BACKSPACE, {KeyKind::backspace}},
    {DELETE, {KeyKind::backspace}},
    {CONTROL_H, {KeyKind::backspace}},
    {END_OF_TRANSMISSION, {KeyKind::end_of_input}},
    {KEY_PPAGE, {KeyKind::page_up}},
    {KEY_NPAGE, {KeyKind::page_down}},
    {KEY_HOME, {KeyKind::home}},
    {KEY_END, {KeyKind::end}},
    {' ', {KeyKind::space}},
    {'\t', {KeyKind::tab}},
    {KEY_F(1), {KeyKind::help}},
    {'?', {KeyKind::help}},
}};

// The keys that a control sequence ended by `~` names by its number: PgUp, PgDn, F1 as
// some terminals send it, Home and End.
constexpr std::array<NamedKey, 7> KEY_OF_NUMBER = {{
    {PAGE_UP_NUMBER, {KeyKind::page_up}},
    {PAGE_DOWN_NUMBER, {KeyKind::page_down}},
    {F1_NUMBER, {KeyKind::help}},
    {HOME_NUMBER, {KeyKind::home}},
    {RXVT_HOME_NUMBER, {KeyKind::home}},
    {END_NUMBER, {KeyKind::end}},
    {RXVT_END_NUMBER, {KeyKind::end}},
}};

// The key `table` names by `code`, if any.
template <std::size_t SIZE> Key named_key(const std::array<NamedKey, SIZE>& table, int code) {
    const auto named = std::ranges::find(table, code, &NamedKey::code);
    return named == table.end() ? Key{} : named->key;
}

// How many continuation bytes follow `code` as the lead byte of a UTF-8 character.
std::int32_t continuations_after(int code) {
    if (code < FIRST_LEAD_OF_TWO || code > LAST_LEAD) {
        return 0;
    }
    return code < FIRST_LEAD_OF_THREE ? 1 : code < FIRST_LEAD_OF_FOUR ? 2 : 3;
}

// A code met between keys.
Key ground_key(KeyDecoder& decoder, int code) {
    if (decoder.utf8_bytes_left > 0 && is_continuation(code)) {
        --decoder.utf8_bytes_left;
        return {};
    }
    decoder.utf8_bytes_left = continuations_after(code);
    switch (code) {
    case EIGHT_BIT_CSI:
        start_sequence(decoder, CSI_OPENER);
        return {};
    case ESCAPE:
        decoder.state = DecoderState::escape;
        return {};
    case KEY_MOUSE:
        start_mouse(decoder);
        return {};
    default:
        break;
    }
    if (const Key named = named_key(KEY_OF_CODE, code); named.kind != KeyKind::none) {
        return named;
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

// The code after an ESC: it opens a sequence or a string, or it was typed with Alt. SS3
// and the strings may be Alt with a key too: what follows them is held.
Key after_escape(KeyDecoder& decoder, int code) {
    if (code == CSI_OPENER || code == SS3_OPENER) {
        start_sequence(decoder, code);
        if (code == SS3_OPENER) {
            start_holding(decoder);
        }
    } else if (opens_string(code)) {
        decoder.state = DecoderState::string;
        start_holding(decoder);
    } else if (code == ESCAPE) {
        // Escape pressed twice: the first one stands alone.
        return {KeyKind::escape, 0};
    } else {
        // Alt with a character: all of its bytes, however many UTF-8 takes.
        decoder.state = DecoderState::ground;
        decoder.utf8_bytes_left = continuations_after(code);
    }
    return {};
}

// The key that a control sequence ended by `~` names by its number, if any; the start
// of a pasted block, dropped up to its end.
Key numbered_key(KeyDecoder& decoder) {
    if (decoder.number == PASTE_START) {
        decoder.state = DecoderState::paste;
        decoder.end_matched = 0;
    }
    return named_key(KEY_OF_NUMBER, decoder.number);
}

// The key a control sequence names by its final byte, if any: a cursor key in either
// mode (ESC [ A, ESC O A), a keypad digit or Enter in application mode (ESC O p ...
// ESC O y, ESC O M), F1 (ESC O P, or the console's ESC [ [ A), and those named by a
// number; an X10 mouse report, whose payload is then dropped. With parameters (Ctrl+↑
// is ESC [ 1 ; 5 A, ESC O 5 A) they are other keys.
Key sequence_end(KeyDecoder& decoder, int final_byte) {
    decoder.state = DecoderState::ground;
    drop_held(decoder);
    if (decoder.opener == CONSOLE_FUNCTION_OPENER) {
        return final_byte == CONSOLE_F1 ? Key{KeyKind::help, 0} : Key{};
    }
    if (decoder.parameters > 0) {
        const bool numbered = decoder.opener != SS3_OPENER && final_byte == NUMBERED_FINAL;
        return numbered ? numbered_key(decoder) : Key{};
    }
    if (final_byte >= 'A' && final_byte <= 'D') {
        constexpr std::array<std::int32_t, 4> ARROW_OF_FINAL = {UP_ARROW, DOWN_ARROW, RIGHT_ARROW,
                                                                LEFT_ARROW}; // A B C D
        return {KeyKind::arrow, ARROW_OF_FINAL[static_cast<std::size_t>(final_byte - 'A')]};
    }
    if (final_byte == HOME_FINAL || final_byte == END_FINAL) {
        return {final_byte == HOME_FINAL ? KeyKind::home : KeyKind::end, 0};
    }
    if (decoder.opener == SS3_OPENER) {
        if (final_byte >= KEYPAD_ZERO && final_byte < KEYPAD_ZERO + KEYPAD_DIGITS) {
            return {KeyKind::digit, final_byte - KEYPAD_ZERO};
        }
        if (final_byte == SS3_F1) {
            return {KeyKind::help, 0};
        }
        return final_byte == KEYPAD_ENTER ? Key{KeyKind::enter, 0} : Key{};
    }
    if (final_byte == CSI_OPENER) {
        start_sequence(decoder, CONSOLE_FUNCTION_OPENER);
    } else if (final_byte == X10_MOUSE_FINAL) {
        start_mouse(decoder);
    }
    return {};
}

// A code inside a control sequence. SS3's one byte and CSI's final byte both fall in
// the final range; a code that no sequence holds breaks it off and counts on its own,
// after the digits that Alt+O was followed by.
Key in_sequence(KeyDecoder& decoder, int code) {
    if (is_final(code)) {
        return sequence_end(decoder, code);
    }
    const bool ss3_modifier = code == SS3_SEPARATOR || (code >= '0' && code <= '9');
    if (decoder.opener == SS3_OPENER && !ss3_modifier) {
        decoder.state = DecoderState::ground;
        if (!decoder.held.empty()) {
            decoder.held.push_back(code);
            give_back_held(decoder);
            return {};
        }
        drop_held(decoder);
        return ground_key(decoder, code);
    }
    if (code >= ' ' && code < FIRST_FINAL) {
        hold(decoder, code);
        ++decoder.parameters;
        const bool digit = code >= '0' && code <= '9';
        decoder.number = !digit || decoder.number < 0 || decoder.number > LARGEST_NUMBER
                             ? -1
                             : decoder.number * 10 + (code - '0');
        return {};
    }
    decoder.state = DecoderState::ground;
    drop_held(decoder);
    return ground_key(decoder, code);
}

// A code inside a string: BEL or ESC \ ends it; an ESC followed by anything else does
// not. Every code is held, should the string never end.
Key in_string(KeyDecoder& decoder, int code) {
    hold(decoder, code);
    if (decoder.state == DecoderState::string_escape) {
        decoder.state = code == STRING_TERMINATOR ? DecoderState::ground : DecoderState::string;
    } else if (code == BELL) {
        decoder.state = DecoderState::ground;
    } else if (code == ESCAPE) {
        decoder.state = DecoderState::string_escape;
    }
    if (decoder.state == DecoderState::ground) {
        drop_held(decoder);
    }
    return {};
}

// A code of a mouse report's payload. In the UTF-8 mode a coordinate past 95 is a
// character of two bytes; a lead byte not followed by a continuation byte was a
// coordinate of its own (the X10 mode's byte past 127), and the code after it is the
// next one's.
Key in_mouse(KeyDecoder& decoder, int code) {
    if (decoder.utf8_bytes_left > 0) {
        decoder.utf8_bytes_left = 0;
        if (is_continuation(code)) {
            if (--decoder.mouse_bytes_left == 0) {
                decoder.state = DecoderState::ground;
            }
            return {};
        }
        if (--decoder.mouse_bytes_left == 0) {
            // The report is over: the code is owed, a key typed after it.
            decoder.state = DecoderState::ground;
            decoder.owed.insert(decoder.owed.begin(), code);
            return {};
        }
    }
    if (continuations_after(code) == 1) {
        decoder.utf8_bytes_left = 1;
        return {};
    }
    if (--decoder.mouse_bytes_left == 0) {
        decoder.state = DecoderState::ground;
    }
    return {};
}

// A code inside a pasted block: only the end marker counts, and ends it.
Key in_paste(KeyDecoder& decoder, int code) {
    if (code == PASTE_END[static_cast<std::size_t>(decoder.end_matched)]) {
        ++decoder.end_matched;
    } else {
        decoder.end_matched = code == ESCAPE ? 1 : 0;
    }
    if (decoder.end_matched == static_cast<std::int32_t>(PASTE_END.size())) {
        decoder.state = DecoderState::ground;
    }
    return {};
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
    case DecoderState::string_escape:
        return in_string(decoder, code);
    case DecoderState::mouse:
        return in_mouse(decoder, code);
    case DecoderState::paste:
        return in_paste(decoder, code);
    }
    return {};
}

Key end_of_burst(KeyDecoder& decoder) {
    const bool lone_escape = decoder.state == DecoderState::escape;
    const bool alt_opener =
        decoder.state == DecoderState::string || decoder.state == DecoderState::string_escape ||
        (decoder.state == DecoderState::sequence && decoder.opener == SS3_OPENER);
    if (alt_opener) {
        give_back_held(decoder);
    }
    std::vector<int> owed = std::move(decoder.owed);
    decoder = KeyDecoder{};
    decoder.owed = std::move(owed);
    return lone_escape ? Key{KeyKind::escape, 0} : Key{};
}

Key owed_key(KeyDecoder& decoder) {
    while (!decoder.owed.empty()) {
        const int code = decoder.owed.front();
        decoder.owed.erase(decoder.owed.begin());
        const Key key = decode(decoder, code);
        if (key.kind != KeyKind::none) {
            return key;
        }
    }
    return {};
}
