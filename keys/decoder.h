// The keyboard, as the front end hears it: curses' key codes become the few keys the
// game is played with. Curses decodes what terminfo names (the arrows, Backspace, the
// keypad keys that open_screen defines); what it passes through undecoded is taken
// here, a code at a time, so that an escape sequence never counts as the keys inside it.
#pragma once

#include <cstdint>

enum class KeyKind : std::uint8_t {
    none,         // nothing yet, or something dropped
    arrow,        // value: the game's arrow number, 0 ↑, 1 →, 2 ↓, 3 ←
    digit,        // value: 0 to 9, from the main keys or the keypad
    letter,       // value: the character, as typed
    enter,        // Enter, Return, keypad Enter
    backspace,    //
    escape,       // Escape pressed alone
    end_of_input, // Ctrl-D
    resize,       // the window changed size
    page_up,      // PgUp
    page_down,    // PgDn
    help,         // ? or F1
};

struct Key {
    KeyKind kind = KeyKind::none;
    std::int32_t value = 0;
};

// Where the decoder stands: between keys, after an ESC, inside a control sequence
// (`ESC [` ...), a string (`ESC ]` ... BEL or ESC \, such as a colour reply), or the
// payload of a mouse report.
enum class DecoderState : std::uint8_t { ground, escape, sequence, string, string_escape, mouse };

struct KeyDecoder {
    DecoderState state = DecoderState::ground;
    std::int32_t mouse_bytes_left = 0; // payload bytes of a mouse report still to drop
};

// The codes open_screen asks curses to return for the keypad's digits in application
// mode (ESC O p ... ESC O y), which terminfo often does not name: KEYPAD_DIGIT_0 and the
// KEYPAD_DIGITS - 1 codes after it.
constexpr int KEYPAD_DIGIT_0 = 0x1000;
constexpr int KEYPAD_DIGITS = 10;
// A terminal sends the bytes of one key together: an escape sequence that pauses this
// long was typed by hand (Escape, then `[`), or was a lone Escape. Curses waits as long.
constexpr int SEQUENCE_PAUSE_MS = 25;

// Takes the next code from curses (a byte or a KEY_ code) and returns the key it
// completes, if any.
Key decode(KeyDecoder& decoder, int code);
// Tells the decoder that the keyboard has paused: an ESC still alone was the Escape
// key; any other unfinished sequence is dropped, so that the keys after it count.
Key end_of_burst(KeyDecoder& decoder);
