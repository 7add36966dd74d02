#!/usr/bin/env bash
# Writes the seed corpus: a few meaningful sessions in the harness's input layout
# (see session_fuzzer.cpp): one byte for failing output, one for the count of chance
# bytes, the chance bytes, then what the player types.
set -euo pipefail
corpus="$(dirname "$0")/corpus"
mkdir -p "$corpus"

# seed NAME OUTPUT_UNITS CHANCE_BYTES(printf escapes) TYPED(printf escapes)
seed() {
    local name=$1 output_units=$2 chance=$3 typed=$4 count
    count=$(printf '%b' "$chance" | wc -c)
    {
        printf '%b' "\\$(printf %03o "$output_units")\\$(printf %03o "$count")"
        printf '%b' "$chance"
        printf '%b' "$typed"
    } >"$corpus/$name"
}

repeat() {
    local times=$1 text=$2 all=""
    for ((i = 0; i < times; i++)); do all+=$text; done
    printf '%s' "$all"
}

# The usual first encounter: a Fire Ball, Arzkalin's Tsunami lands, the hero leaves.
seed typical-path 0 '\000\000' '1\n2\n0\n1\n0\n4\n2\n'
# Arzkalin lands Lightning every turn while the hero reads the book: the hero dies,
# and the next encounter ends after the hero's first turn.
seed hero-dies 0 '\002\000' "1\\n$(repeat 8 '1\n')1\\n1\\n2\\n"
# Every enemy cast misses but Bubble: Fire Balls until Coindithaï dies and mana runs
# out, then escapes with Arzkalin alone.
seed coindithai-dies 0 '\001\377' "1\\n$(repeat 11 '2\n0\n1\n0\n')2\\n0\\n0\\n0\\n0\\n$(repeat 4 '3\n')2\\n"
# A single-target cast by the end key, the target asked again, an unknown key, a key
# run that matches nothing, an escape.
seed casting-paths 0 '\001\200\000' '1\n2\n2\n0\n3\n5\n7\n-1\n9\n1\n2\n3\n2\n0\n5\n2\n0\n0\n0\n5\n0\n1\n3\n1\n0\n'
# Text, lone signs, NUL, invalid UTF-8 and control bytes where numbers are wanted.
seed garbage 0 '\123\045' '1\nfire ball\n1\n- 5\n+\n1\n\000\n1\n\377\376\t\f\v1\n1\nabc 2\n\001\002\n'
# Numbers past 32 bits, leading zeros, negative zero.
seed huge-numbers 0 '\007' '0000000000001\n-0\n1\n2\n2147483648\n1\n2\n2\n0\n3\n5\n99999999999999999999999999999999999999\n-9999999999999999999999\n0\n1\n1234567890123456789012345678901234567890\n'
# Windows line ends throughout.
seed crlf 0 '\000\377' '1\r\n1\r\n2\r\n0\r\n1\r\n0\r\n3\r\n3\r\n\r\n4\r\n2\r\n'
# Output fails after 40 lines while the player would go on forever.
seed output-fails 5 '\001\377' "$(repeat 40 '1\n')"
