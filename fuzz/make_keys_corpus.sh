#!/usr/bin/env bash
# Writes the seed corpus of the keys harness in its input layout (see keys_fuzzer.cpp):
# codes for the decoder, 0xff, the transcript (answers start with '>'), 0xff, keys.
set -euo pipefail
corpus="$(dirname "$0")/keys-corpus"
mkdir -p "$corpus"

# seed NAME CODES KEYS (printf escapes), the transcript on standard input
seed() {
    {
        printf '%b\377' "$2"
        cat
        printf '\377%b' "$3"
    } >"$corpus/$1"
}

# The game's lines, as its display functions write them.
main_menu() {
    printf '1. Search ennemies\n2. Quit\n\n'
}
combat_menu() {
    printf '1. Spell book\n2. Cast spell\n3. Escape\n\n'
}
# hero HEALTH SHIELD MANA, with the empty line that opens the combat screen
hero() {
    printf '\nZorv le dieu\nMage\nXp: 0\nHealth: %s/50\nShield: %s/20\nMana: %s/50\n' "$1" "$2" "$3"
    printf 'Energy: 0/0\nSpeed: 0/10\nEscape: 100%%\nMenace: 70%%\n\n'
}
# arzkalin SHIELD SPEED
arzkalin() {
    printf 'Arzkalin\nXp: 60\nHealth: 70/70\nShield: %s/60\nSpeed: %s/10\nMana: 100/100\n' "$1" "$2"
    printf 'Escape: 100%%\nMenace: 50%%\nSpells: Tsunami, Rolling Rock, Lightning, \n\n'
}
# coindithai SHIELD SPEED
coindithai() {
    printf 'Coinditha\303\257\nXp: 32\nHealth: 30/30\nShield: %s/15\nSpeed: %s/20\n' "$1" "$2"
    printf 'Mana: 10/10\nEscape: 90%%\nMenace: 80%%\nSpells: Bubble, \n\n'
}
first_screen() {
    hero 50 20 50
    arzkalin 60 1
    coindithai 15 11
    combat_menu
}
# answers NUMBER...: what the front end handed the game's reader
answers() {
    printf '>%s\n' "$@"
}

# The first screen of a game: Tailwind CSS composed, its target moved and chosen.
seed first-screen '2\200\200\200\204' '|\n' < <(main_menu; answers 1; first_screen)
# The zone spells, Fire Ball and Tsunami, one after the other.
seed zone-spells '' '2^>^2^|>' < <(main_menu; answers 1; first_screen)
# A Fire Ball, Arzkalin's Lightning, the next screen; Lightning at Arzkalin, then leave.
seed after-a-turn '' '2|^<^0l' < <(
    main_menu
    answers 1
    first_screen
    answers 2 0 1 0
    printf "Zorv le dieu casts Fire Ball\nArzkalin's turn\nArzkalin casts Lightning\n"
    hero 50 0 45
    arzkalin 50 1
    coindithai 5 1
    combat_menu
)
# The numbered targets of a cast under way.
seed target-list '' '0|\n`q' < <(
    first_screen
    answers 2 0 0 0 5
    printf '0, Arzkalin\n1, Coinditha\303\257\n\n'
)
# An escape, the enemy's turn of the same tick, the main menu; then quitting, asked twice.
seed escaped '' '3q`qnqy' < <(
    first_screen
    answers 3
    printf "Escape succesfully\nArzkalin's turn\nArzkalin casts Tsunami\n"
    main_menu
)
# Too little mana for Fire Ball and Tailwind CSS, enough for Bubble.
seed low-mana '' '2^>^^`2^^^\n^^^^1' < <(
    hero 50 20 3
    arzkalin 60 1
    coindithai 15 11
    combat_menu
)
# A point short of Fire Ball, just enough for Tailwind CSS, whose target a digit picks.
seed mana-short-by-one '' '2^>^`2^^^\n1' < <(
    hero 50 20 4
    arzkalin 60 1
    coindithai 15 11
    combat_menu
)
# Every enemy fallen: the empty screen the front end answers by itself.
seed empty-screen '' '2^^^\n' < <(hero 50 20 45; combat_menu)
# Escape sequences curses passes through: Ctrl+↑, a colour reply ended by BEL and by
# ESC \, a mouse report with digits in its payload, Alt+1, a lone Escape, keypad digits.
seed escape-sequences \
    '\033[1;5A1\033]11;rgb:0000/1111/2222\a2\033]11;rgb:3\033\\3\2061234\x1b1\033\376\220\231\r\177' \
    '' </dev/null
