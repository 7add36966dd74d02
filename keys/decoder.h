// The keyboard, as the front end hears it: the terminal's bytes become the few keys the
// game is played with, a code at a time, so that an escape sequence never counts as the
// keys inside it. Codes of a keyboard that names its keys itself (curses' KEY_UP ...,
// and KEYPAD_DIGIT_0 ...) are taken too, and KEY_RESIZE tells of a resize.
#pragma once

#include <cstdint>
#include <vector>

#include "keys.h"

// Where the decoder stands: between keys, after an ESC, inside a control sequence
// (`ESC [` or its one-byte form 0x9b, `ESC O` ...), a string (`ESC ]` ... BEL or
// ESC \, such as a colour reply), the payload of a mouse report, or a pasted block.
enum class DecoderState : std::uint8_t {
    ground,
    escape,
    sequence,
    string,
    string_escape,
    mouse,
    paste,
};

struct KeyDecoder {
    DecoderState state = DecoderState::ground;
    std::int32_t mouse_bytes_left = 0; // payload bytes of a mouse report still to drop
    std::int32_t utf8_bytes_left = 0;  // continuation bytes of a character under way
    std::int32_t opener = 0;           // what opened the sequence under way: '[', 'O' ...
    std::int32_t parameters = 0;       // bytes of that sequence after its opener
    std::int32_t number = 0;           // those bytes as a decimal number, -1 if they are not
    std::int32_t end_matched = 0;      // bytes of a paste's end marker met so far
    // The codes after an opener that Alt may have typed (ESC ], ESC P ..., or ESC O with
    // a digit): should the sequence never end, they were typed keys, and are owed.
    std::vector<int> held;
    bool holding = false;  // `held` is kept; false once a sequence is too long to be typing
    std::vector<int> owed; // codes given back, to be decoded as typed before any new one
};

// The codes of the keypad's digits from a keyboard that names them: KEYPAD_DIGIT_0 and
// the KEYPAD_DIGITS - 1 codes after it.
constexpr int KEYPAD_DIGIT_0 = 0x1000;
constexpr int KEYPAD_DIGITS = 10;
// What the keyboard sends for Ctrl-D: the program quits.
constexpr int END_OF_TRANSMISSION = 4;
// A pasted block may pause this long inside (a slow link) and still be one block; from
// a terminal that never ends it, the keys after the pause count again.
constexpr int PASTE_PAUSE_MS = 1000;

// Takes the next code (a byte of the terminal's, KEY_RESIZE, or, from a test's keyboard,
// a curses KEY_ code) and returns the key it completes, if any.
Key decode(KeyDecoder& decoder, int code);
// Tells the decoder that the keyboard has paused: an ESC still alone was the Escape
// key; a string or an SS3 sequence left open was Alt with a key, and the codes after it
// are owed; any other unfinished sequence is dropped, so that the keys after it count.
Key end_of_burst(KeyDecoder& decoder);
// The next key the decoder owes, from codes it held and gave back (see end_of_burst;
// also a sequence broken off by a code it cannot hold): to be taken before any new code.
// None once it owes nothing.
Key owed_key(KeyDecoder& decoder);
