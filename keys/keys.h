// The keys front end's own logic, free of any terminal: bytes from the keyboard become
// keys, the game's lines tell which screen is asking, and each key is judged by the
// screen that asks for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class KeyKind : std::uint8_t { none, arrow, enter, digit, end_of_input };

struct Key {
    KeyKind kind = KeyKind::none;
    // An arrow's number in the game (0 ↑, 1 →, 2 ↓, 3 ←), or a digit's value.
    std::int32_t value = 0;
};

// Where the decoder stands: between keys, after an ESC, or inside a CSI (`ESC [`) or
// SS3 (`ESC O`) sequence, with or without parameters so far.
enum class DecoderState : std::uint8_t { ground, escape, csi, ss3, csi_parameters, ss3_parameters };

struct KeyDecoder {
    DecoderState state = DecoderState::ground;
};

// Takes the next byte from the keyboard and returns the key it completes, if any.
// Arrows come as `ESC [ A` or `ESC O A`; Enter as CR or LF; Ctrl-D (4) ends input; any
// other escape sequence is taken whole and yields nothing, and so does a lone ESC.
Key decode_byte(KeyDecoder& decoder, unsigned char byte);
// Tells the decoder that the keyboard has paused: a sequence still unfinished was a
// lone ESC or one typed by hand (Escape then `[`, Alt-[), and is dropped, so that the
// bytes after it count on their own. Between keys it changes nothing.
void end_of_burst(KeyDecoder& decoder);

enum class Screen : std::uint8_t { other, main_menu, combat_menu, cast, target_choice };

// What the front end knows of the game: the screen asking, and the state of the echo.
struct GameView {
    Screen screen = Screen::other;
    // The enemies listed by a target choice.
    std::int32_t targets = 0;
    // How far the last lines went along each screen's fixed ending.
    std::size_t main_menu_lines = 0;
    std::size_t combat_menu_lines = 0;
    std::size_t target_lines = 0;
    // The keys of a cast are echoed on one line, ended before the game writes again.
    bool echo_open = false;
};

// Follows one whole line the game wrote (without its newline).
void follow_line(GameView& view, std::string_view line);

enum class AnswerKind : std::uint8_t { ignored, number, end_of_input };

struct Answer {
    AnswerKind kind = AnswerKind::ignored;
    // The number handed to the game's reader, as the text a player would type.
    std::string for_game;
    // What the terminal shows for the key.
    std::string echo;
};

// Judges `key` by the screen now asking: a menu takes any digit, a target choice the
// position of a listed enemy, a cast the arrows and Enter; Ctrl-D ends input anywhere;
// everything else is ignored. Answering 2 at the combat menu starts a cast.
Answer answer_key(GameView& view, const Key& key);

// What ends the echo line, if one is open, before the game writes again.
std::string close_echo(GameView& view);
