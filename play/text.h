// Text measured in terminal cells, for the screen's own words: UTF-8, one cell a code
// point (the game and the screen use no wide characters).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// `text` for a terminal that shows ASCII only: accented letters without their accents,
// each arrow, bar, border and mark of the screen as a stand-in of its own, and an arrow
// between two numbers ("60 → 50") as "->".
std::string in_ascii(std::string_view text);
// `text` as a front end shows it: in its ASCII stand-ins when `ascii`, else as it is.
std::string shown_as(std::string_view text, bool ascii);

// How many cells `text` takes.
int cells(std::string_view text);
// `text` with spaces after it, or before it, to `width` cells.
std::string padded(std::string_view text, int width);
std::string right_aligned(std::string_view text, int width);
// `text` in exactly `width` cells: cut where the width ends, or padded with spaces.
std::string fitted(std::string_view text, int width);
// `text` as it fits in `width` cells: whole when it fits, otherwise cut to end in "…".
std::string ellipsized(std::string_view text, int width);
// `text` as a front end shows it, in its ASCII stand-ins when `ascii`, and cut to end in
// "…" (or its stand-in, whole) where it is wider than `width`: a line too long for its
// room says so.
std::string shown_within(std::string_view text, int width, bool ascii);
// `text` in lines of at most `width` cells, broken at spaces, every line after the first
// indented by `hang` spaces; a word longer than a line is cut where the line ends.
std::vector<std::string> wrapped(std::string_view text, int width, int hang = 0);
// `paragraphs` as a front end shows them (in ASCII when `ascii`), in rows of at most
// `width` cells, each wrapped at words, what continues one indented `hang` more than the
// paragraph itself; "" a gap row.
std::vector<std::string> wrapped_paragraphs(const std::vector<std::string>& paragraphs, int width,
                                            int hang, bool ascii = false);
