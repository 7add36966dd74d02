#!/usr/bin/env bash
# The real game under valgrind's memcheck for a long session: hundreds of encounters,
# and every screen on the way (main menu, combat screen, spell book, each spell, a
# spell cast by the end key, a key run that matches nothing, the end key too early,
# not enough mana, the target list and its re-asking, escape both ways, leaving, an
# enemy killed, the hero's death). Chance is real, so the script answers what the game
# shows instead of typing blind; at the end it checks that every screen came up.
#
# Without memcheck (--no-memcheck) the same session checks the screens alone, quickly:
# its lines are copies of the game's texts, which must fail a test when they go stale.
# --transcript keeps what the game showed in FILE.
#
#   valgrind_session.sh [--no-memcheck] [--transcript FILE] GAME [ENCOUNTERS]
set -euo pipefail

memcheck=yes
kept=
while [[ ${1-} == --* ]]; do
    case $1 in
    --no-memcheck) memcheck=no && shift ;;
    --transcript) kept=$2 && shift 2 ;;
    *) echo "unknown option $1" >&2 && exit 2 ;;
    esac
done
game=$1
encounters=${2:-500}
work=$(mktemp -d)
game_pid=
cleanup() {
    if [[ -n $game_pid ]]; then kill "$game_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Seconds to wait for the game's next screen (memcheck is slow to start).
PATIENCE=120

# The hero's answers at the combat menu, in order and then over again from OPENING
# on. The opening spends the mana so that each spell is cast once, with three
# Tsunamis to kill Coindithaï in the first encounter, which the hero always survives
# for four turns; then the mana runs out.
combat_plan=(
    '2 0 2 1' '2 0 2 1' '2 0 2 1' # Tsunami three times: Coindithaï dies
    '1'                           # the spell book
    '2 0 1 0'                     # Fire Ball
    '2 2 0 3 5'                   # Rolling Rock, by the end key
    '2 0 0 0 5'                   # Tailwind CSS, by the end key
    '2 0 0 0 0'                   # Bubble
    '2 3'                         # a key no spell begins with
    '2 0 5'                       # the end key before any spell is whole
    '2 2 0 3 0'                   # Lightning: not enough mana left
    '2 0 0 0 0'                   # Bubble, the last mana
    '3' '3' '3' '3'               # escape attempts
    '4'                           # leave
    '1' '3' '2 0 1 0' '3' '0' 'fire ball' '3' '9' '2 2 0 3 0' '3' '2 1' '3' '1'
)
OPENING=4

fail() {
    echo "FAIL: $*" >&2
    if [[ -s $work/transcript ]]; then
        echo "--- last screens:" >&2
        tail -n 40 "$work/transcript" >&2
    fi
    exit 1
}

if [[ $memcheck == yes ]]; then
    coproc GAME {
        exec valgrind --error-exitcode=1 --leak-check=full \
            --errors-for-leak-kinds=definite,indirect --log-file="$work/valgrind.log" "$game"
    }
else
    coproc GAME { exec "$game"; }
fi
# shellcheck disable=SC2153 # set by coproc
game_pid=$GAME_PID
exec {from_game}<&"${GAME[0]}" {to_game}>&"${GAME[1]}"

say() {
    printf '%s\n' "$@" >&"$to_game"
}

# Reads the game's lines up to the next read it makes and sets `screen` to main,
# combat or target. Every such screen ends with an empty line, after "2. Quit", after
# "3. Escape" or after the numbered foes.
screen=
next_screen() {
    local line previous=
    while IFS= read -r -t "$PATIENCE" -u "$from_game" line; do
        printf '%s\n' "$line" >>"$work/transcript"
        if [[ -z $line ]]; then
            case $previous in
            '2. Quit') screen=main && return ;;
            '3. Escape') screen=combat && return ;;
            [0-9]*', '*) screen=target && return ;;
            esac
        fi
        previous=$line
    done
    fail "no screen waiting for input (game ended or stalled)"
}

started=0
turn=0
asked=0
next_screen
while :; do
    case $screen in
    main)
        if ((started == encounters)); then
            say 2
            break
        fi
        started=$((started + 1))
        say 1
        ;;
    combat)
        asked=0
        if ((turn < ${#combat_plan[@]})); then
            step=$turn
        else
            step=$((OPENING + (turn - OPENING) % (${#combat_plan[@]} - OPENING)))
        fi
        turn=$((turn + 1))
        answer=${combat_plan[$step]}
        if [[ $answer == [0-9-]* ]]; then
            # A choice and its keys, one number per line.
            read -r -a keys <<<"$answer"
            say "${keys[@]}"
        else
            say "$answer" # text, typed as one line
        fi
        ;;
    target)
        # A position past the list, then a negative one, then the first foe.
        case $asked in
        0) say 7 ;;
        1) say -1 ;;
        *) say 0 ;;
        esac
        asked=$((asked + 1))
        ;;
    esac
    next_screen
done

# The rest of the output, then the game's own end.
while IFS= read -r -t "$PATIENCE" -u "$from_game" line; do
    printf '%s\n' "$line" >>"$work/transcript"
done
status=0
wait "$game_pid" || status=$?
game_pid=
if [[ $memcheck == no ]]; then
    ((status == 0)) || fail "exit status $status"
elif ((status != 0)) || ! grep -q 'ERROR SUMMARY: 0 errors' "$work/valgrind.log"; then
    cat "$work/valgrind.log" >&2
    fail "memcheck found errors (exit status $status)"
fi
[[ -z $kept ]] || cp "$work/transcript" "$kept"

seen() {
    grep -c -x -F -e "$1" "$work/transcript" || true
}
missing=()
for screen_line in '1. Search ennemies' '3. Escape' 'Combinaison : ↑ ↑ ↑ ↑ ' \
    'Zorv le dieu casts Tsunami' 'Zorv le dieu casts Fire Ball' \
    'Zorv le dieu casts Rolling Rock' 'Zorv le dieu casts Tailwind CSS' \
    'Zorv le dieu casts Bubble' 'Spell doesn'"'"'t exist' 'Not enough mana' \
    '0, Arzkalin' '1, Coindithaï' 'Escape succesfully' 'Escape not succesfully' \
    'Health: 0/50' 'Coindithaï casts Bubble' "Arzkalin's turn"; do
    (($(seen "$screen_line") > 0)) || missing+=("$screen_line")
done
grep -q -E '^Arzkalin casts ' "$work/transcript" || missing+=('Arzkalin casts ...')
grep -q -E '^Arzkalin fails ' "$work/transcript" || missing+=('Arzkalin fails ...')
# followed_by FIRST THEN: some line FIRST has THEN two lines further down. (The second
# grep reads everything: with -q it would leave the first one to SIGPIPE.)
followed_by() {
    grep -A 2 -x -F -e "$1" "$work/transcript" | grep -x -F -e "$2" >/dev/null
}
# The foes shown again after a position that names none.
followed_by '1, Coindithaï' '0, Arzkalin' || missing+=('the target list asked again')
# Coindithaï killed: a combat screen with Arzkalin alone.
followed_by 'Spells: Tsunami, Rolling Rock, Lightning, ' '1. Spell book' ||
    missing+=('a combat screen without Coindithaï')
((started == encounters)) || missing+=("$encounters encounters")
((${#missing[@]} == 0)) || fail "never shown: ${missing[*]}"

if [[ $memcheck == no ]]; then
    echo "every screen shown, over $started encounters and $turn combat turns"
    exit 0
fi
echo "memcheck: no errors, nothing lost, over $started encounters and $turn combat turns"
grep -E 'total heap usage|in use at exit' "$work/valgrind.log" | sed 's/^==[0-9]*== *//'
