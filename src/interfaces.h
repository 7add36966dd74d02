// The game's terminal: the one reader of numbers, the one writer of lines, and the
// screens that are not a status block or a spell block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ennemy.h"
#include "player.h"

// Reads one whole number from standard input. Yields 0 for text (dropping the rest of
// its line) and, at once and for good, once input has ended or output has failed; a
// number beyond 32 bits yields the nearest 32-bit limit.
std::int32_t read_number();
// Writes `line`, a newline, and flushes, as one piece.
void write_line(std::string_view line);
// A float as the output stream writes it by default (at most six significant digits).
std::string format_float(float value);
// A line such as "Xp: 60": the label, then the number.
std::string format_number(std::string_view label, std::int32_t value);
// A status-block line such as "Health: 50/50".
std::string format_stat(std::string_view label, std::int32_t current, std::int32_t maximum);
// A status-block line such as "Menace: 70%", from a fraction of 1.
std::string format_percent(std::string_view label, float fraction);

// The main menu.
void display_menu();
// The combat screen: the hero, every foe, and the combat menu.
void display_combat_menu(const Player& hero, const std::vector<Ennemy>& foes);
// The foes, numbered from 0, then an empty line.
void display_ennemies(const std::vector<Ennemy>& foes);
// The line that opens an enemy's turn.
void display_ennemi_turn(const Ennemy& enemy);
