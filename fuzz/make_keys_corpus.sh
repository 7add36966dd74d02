#!/usr/bin/env bash
# Writes the seed corpus of the keys harness in its input layout (see keys_fuzzer.cpp):
# codes for the decoder, 0xff, the watcher's reports as operations, 0xff, keys. No text
# of the game's is copied: the harness takes its questions, names and spells from the
# game itself, and the reports here only pick among them.
set -euo pipefail
corpus="$(dirname "$0")/keys-corpus"
rm -rf "$corpus"
mkdir -p "$corpus"

# seed NAME CODES REPORTS KEYS (printf escapes)
seed() {
  printf '%b\377%b\377%b' "$2" "$3" "$4" > "$corpus/$1"
}

# The operations (see Operation in keys_fuzzer.cpp) and their bytes. Masks of the roster:
# \006 Arzkalin and Coindithaï. Names: \000 the hero, \002 Arzkalin, \003 Coindithaï.
# Spells: \000 Fire Ball, \001 Tsunami, \003 Rolling Rock, \005 Bubble.
main_menu='\000\000\000\062'                 # the main menu, the hero's mana 50
meet='\001\006'                               # an encounter begins
hero_turn() { printf '\\002\\%03o\\001\\000' "$1"; }             # TURN TICK: the hero's
enemy_turn() { printf '\\002\\%03o\\000\\%03o' "$1" "$2"; }      # TICK NAME
# At mana MANA, both present: Arzkalin acts after this turn, Coindithaï after the next.
combat_menu() { printf '\\000\\001\\006\\%03o\\001\\002' "$1"; }
first_screen="$main_menu$meet$(hero_turn 10)$(combat_menu 50)"
# Fire Ball: mana 50 → 45, Arzkalin's shield 60 → 50, Coindithaï's 15 → 5.
fire_ball='\003\001\000\062\055\062\062\002\000\000\002\106\106\074\062\000\001\003\036\036\017\005'
# Arzkalin's Tsunami at the hero: shield 20 → 5.
tsunami='\003\000\002\001\000\000\106\106\001\001\000\000\062\062\024\005'

# The first turn of a game: Tailwind CSS composed, its target moved and chosen.
seed first-screen '2\200\200\200\204' "$first_screen" '|\n'
# The zone spells, Fire Ball and Tsunami, one after the other.
seed zone-spells '' "$first_screen" '2^>^2^|>'
# A Fire Ball, Arzkalin's Tsunami, the next turn; Lightning at Arzkalin, then leave.
seed after-a-turn '' "$first_screen$fire_ball$(enemy_turn 10 2)$tsunami$(hero_turn 20)$(combat_menu 45)" \
  '2|^<^0ly'
# Rolling Rock, whose keys begin Lightning's, ended by Enter and cast at the first target.
seed enter-ends '' "$first_screen" '|^<\n\n'
# Tailwind CSS at the enemy a pointer chose (\016: the enemy standing second).
seed pointer '' "$first_screen" '2^^^\n\016'
# The target list of a cast under way.
seed target-list '' "$first_screen\\000\\003\\006\\056" '0|\n`q'
# An escape, the enemy's turn of the same tick, the end, the main menu; then quitting,
# asked twice.
seed escaped '' "$first_screen\\006\\200\\001$(enemy_turn 10 2)$tsunami\\011\\000\\001\\006\\062$main_menu" \
  '3q`qnqy'
# The main menu's quit, refused and then confirmed.
seed main-menu-quit '' "$main_menu" '2n2y'
# Too little mana for Fire Ball and Tailwind CSS, enough for Bubble.
seed low-mana '' "$meet$(combat_menu 3)" '2^>^^`2^^^\n^^^^1'
# A point short of Fire Ball, just enough for Tailwind CSS, whose target a digit picks.
seed mana-short-by-one '' "$meet$(combat_menu 4)" '2^>^`2^^^\n1'
# Every enemy fallen: the empty turn the side answers by itself.
seed empty-screen '' "$meet\\007\\000\\002\\007\\000\\003\\000\\001\\000\\055" '2^^^\n'
# Leaving with 20 health into Rolling Rock and Bubble, the hero's fall, the end.
seed parting-round '' \
  "$meet$(hero_turn 40)$(combat_menu 50)$(enemy_turn 40 2)\\003\\000\\002\\003\\000\\000\\106\\106\\001\\001\\000\\000\\024\\005\\000\\000$(enemy_turn 40 3)\\003\\000\\003\\005\\000\\000\\040\\040\\001\\001\\000\\000\\005\\000\\000\\000\\010\\003\\005\\011\\001\\000\\006\\000$main_menu" \
  '1'
# The game's refusals: keys that begin no spell, a spell beyond the mana.
seed refusals '' "$meet\\005\\000\\000\\062\\002\\000\\003\\005\\001\\000\\004\\000" ''
# Each room in turn (a resize moves to the next): the lists paged and scrolled, the
# help, and a window too small, where only quitting counts, asking first.
seed rooms '' "$first_screen$fire_ball$(enemy_turn 10 2)$tsunami$(hero_turn 20)$(combat_menu 45)" \
  '!?]]x[{}be!2q`q!![]2^>^'
# Escape sequences curses passes through: Ctrl+↑, a colour reply ended by BEL and by
# ESC \, a mouse report with digits in its payload, Alt+1, a lone Escape, keypad digits.
seed escape-sequences \
  '\033[1;5A1\033]11;rgb:0000/1111/2222\a2\033]11;rgb:3\033\\3\2061234\x1b1\033\376\220\231\r\177' \
  '' ''
