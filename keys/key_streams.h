// The game's standard streams in spellduel-keys: the game's output goes to the screen and
// tells which screen is asking; its input is the keys that answer it. Every read and
// write goes through i_terminal (read_keys, write_screen, is_line_open), which a test
// replaces at link time with a scripted keyboard and a captured screen.
#pragma once

// Runs the game's entry with std::cin and std::cout on the keys and the screen, then
// puts them back; returns the game's exit status.
int play_with_keys();
