#!/usr/bin/env bash
# Hostile input against the real game: huge lines, every cut of a session, odd bytes,
# output that goes away, and very long sessions. The game must always end by itself,
# with status 0 (or SIGPIPE's default), nothing on standard error, and flat memory.
#
#   hostile.sh GAME CASE     CASE: giant-digits giant-letters cuts odd-bytes
#                                  lost-output long-run
set -euo pipefail

game=$1
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# How far above an ordinary session peak memory may go, in KiB.
MEMORY_SLACK_KIB=4096
GIBIBYTE=1073741824
MENU=$'1. Search ennemies\n2. Quit'

fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}

# Chance decides what the enemies cast and whether they land; the rest of a screen is
# fixed.
normalize() {
    sed -E 's/^(Arzkalin|Coindithaï) (casts|fails) .*/\1 acts/' "$@"
}

# play SECONDS [WRAPPER...]: runs the game on standard input within SECONDS (under
# WRAPPER, if given), its output in $work/out, and fails unless it ends with status 0
# and says nothing on stderr.
play() {
    local seconds=$1 status=0
    shift
    "$@" timeout "$seconds" "$game" >"$work/out" 2>"$work/err" || status=$?
    ((status != 124)) || fail "the game was still running after ${seconds}s"
    ((status == 0)) || fail "exit status $status"
    [[ ! -s $work/err ]] || fail "standard error: $(head -c 500 "$work/err")"
}

# peak_kib SECONDS: like play, and prints the game's peak resident memory in KiB.
peak_kib() {
    play "$1" /usr/bin/time -f %M -o "$work/peak"
    tail -n 1 "$work/peak"
}

count_lines() {
    grep -c -x -F -e "$1" "$work/out" || true
}

# An ordinary session: one encounter, left at once. The smallest of three runs, so
# that a slow start of the machine does not count against the game.
ordinary_peak_kib() {
    local peak lowest=
    for _ in 1 2 3; do
        peak=$(printf '1\n4\n2\n' | peak_kib 10)
        if [[ -z $lowest ]] || ((peak < lowest)); then lowest=$peak; fi
    done
    echo "$lowest"
}

# giant_line BYTE: one encounter whose combat-menu answer is a single line of a
# gibibyte of BYTE, then 2 at the main menu. Memory must stay that of an ordinary
# session, and the game must go on normally after the line.
giant_line() {
    local byte=$1 ordinary giant
    ordinary=$(ordinary_peak_kib)
    giant=$({
        printf '1\n'
        head -c "$GIBIBYTE" /dev/zero | tr '\0' "$byte"
        printf '\n2\n'
    } | peak_kib 600)
    echo "peak memory: ordinary session ${ordinary} KiB, a GiB line of '$byte' ${giant} KiB"
    ((giant <= ordinary + MEMORY_SLACK_KIB)) ||
        fail "peak memory ${giant} KiB against ${ordinary} KiB for an ordinary session"
    [[ $(count_lines '1. Search ennemies') == 2 && $(count_lines '3. Escape') == 1 ]] ||
        fail "the line was not one answer at the combat menu: $(head -c 2000 "$work/out")"
    [[ $(tail -n 3 "$work/out") == "$MENU" ]] || fail "the game did not end at the main menu"
}

# Every prefix of a rich session, as if input ended there.
cuts() {
    local session=$here/rich_session.txt size offset
    size=$(wc -c <"$session")
    for ((offset = 0; offset <= size; offset++)); do
        head -c "$offset" "$session" | play 10 || fail "cut at byte $offset"
    done
    echo "$((size + 1)) cuts of a ${size}-byte session"
}

# same_as EXPECTED INPUT: the game on INPUT (printf escapes) writes EXPECTED, up to
# what chance decides.
same_as() {
    local expected=$1 input=$2
    printf '%b' "$input" | play 10
    normalize "$work/out" >"$work/seen"
    diff -u "$expected" "$work/seen" >"$work/diff" ||
        fail "input '$input': $(head -n 40 "$work/diff")"
}

odd_bytes() {
    # The screens a player sees when quitting, and when leaving at the first turn
    # (Arzkalin's cast normalised), as the binary's own transcripts have them.
    local transcripts=$here/../transcripts
    cp "$transcripts/main_menu.txt" "$work/menu"
    { cat "$transcripts/leave_first_turn.txt"; echo "Arzkalin acts"; cat "$work/menu"; } \
        >"$work/leave"
    local quits=(
        '' '2\n' '\r\n\r\n2\r\n' '\0\n1\n' '\0' '\377\376 1\n' '\303\050\n1\n' '\303\251 1\n'
        '\t\f\v\r 2\n' '\t\f\v\r' '+\n1\n' '-\n1\n' '- 1\n' '+-1\n' '--1\n' '-' '+'
        '-0\n' '+0\n' '-00000000000000000000000000000000000000\n'
        '1234567890123456789012345678901234567890\n'
        '-1234567890123456789012345678901234567890\n1\n'
        '00000000000000000000000000000000000000002\n'
    )
    local leaves=(
        '1\n4\n' '1\r\n4\r\n' '1\r\n4\r' '\t1\f\n\v4\n' '+1\n-0\n' '1\n+0\n' '1\n-\n2\n'
        '0000000000000000000000000000000000000001\n4\n' '1\n4'
        '1\n1234567890123456789012345678901234567890\n'
        '1\n-1234567890123456789012345678901234567890\n'
        '1\n\0\n' '1\n\0 1\n' '1\nfire ball\n' '1\nabc 1\n' '1\n\377\376 1\n' '1\n- 1\n'
        '1\n+ 1\n' '1\n\303\050 1\n'
    )
    local input
    for input in "${quits[@]}"; do
        same_as "$work/menu" "$input"
    done
    for input in "${leaves[@]}"; do
        same_as "$work/leave" "$input"
    done
    # Input that cannot be read at all counts as ended.
    play 10 <&-
    cmp -s "$work/menu" "$work/out" || fail "closed input: $(head -c 2000 "$work/out")"
    play 10 </
    cmp -s "$work/menu" "$work/out" || fail "a directory as input: $(head -c 2000 "$work/out")"
    # A number too big for 32 bits is one answer and takes no line with it.
    printf '%b' '1\n99999999999999999999999999999999999999 1\n4\n' | play 10
    [[ $(count_lines '1. Search ennemies') == 3 && $(count_lines '3. Escape') == 2 ]] ||
        fail "a 38-digit answer did not count as one answer"
    # The line ends do not matter: a Fire Ball typed with CRLF is the same cast.
    printf '1\n2\n0\n1\n0\n' | play 10
    sed -n "1,/^Arzkalin's turn$/p" "$work/out" >"$work/lf"
    printf '1\r\n2\r\n0\r\n1\r\n0\r\n' | play 10
    sed -n "1,/^Arzkalin's turn$/p" "$work/out" >"$work/crlf"
    grep -q -x 'Zorv le dieu casts Fire Ball' "$work/crlf" || fail "no Fire Ball with CRLF"
    cmp -s "$work/lf" "$work/crlf" || fail "CRLF cast: $(diff "$work/lf" "$work/crlf")"
    echo "${#quits[@]} inputs end at the main menu, ${#leaves[@]} leave the first encounter"
}

# Endless input, and output that goes away: the game must notice and stop.
lost_output() {
    local status
    # Each pipeline runs in a subshell guarded by ||, where a failing stage does not end
    # the script, so that the game's own status can be kept from PIPESTATUS.
    # Standard output closed from the start.
    (
        yes 1 2>/dev/null | timeout 10 "$game" >&- 2>"$work/err"
        echo "${PIPESTATUS[1]}" >"$work/status"
    ) || true
    status=$(<"$work/status")
    ((status == 0)) || fail "closed output: exit status $status"
    [[ ! -s $work/err ]] || fail "closed output: standard error: $(head -c 500 "$work/err")"
    # A reader that stops after one line: with SIGPIPE as usual, the game is killed by
    # it; with SIGPIPE ignored, its writes fail and it must wind down by itself.
    (
        yes 1 2>/dev/null | timeout 10 "$game" 2>"$work/err" | head -n 1 >/dev/null
        echo "${PIPESTATUS[1]}" >"$work/status"
    ) || true
    status=$(<"$work/status")
    ((status == 0 || status == 141)) || fail "pipe closed early: exit status $status"
    [[ ! -s $work/err ]] || fail "pipe closed early: standard error: $(head -c 500 "$work/err")"
    (
        trap '' PIPE
        yes 1 2>/dev/null | timeout 10 "$game" 2>"$work/err" | head -n 1 >/dev/null
        echo "${PIPESTATUS[1]}" >"$work/status"
    ) || true
    status=$(<"$work/status")
    ((status == 0)) || fail "pipe closed early, SIGPIPE ignored: exit status $status"
    [[ ! -s $work/err ]] ||
        fail "pipe closed early, SIGPIPE ignored: standard error: $(head -c 500 "$work/err")"
    echo "closed output and an early-closing pipe (SIGPIPE default and ignored) end the game"
}

# encounters N: N encounters, each left at the hero's first turn. (yes ends on SIGPIPE
# when head has had enough.)
encounters() {
    { yes $'1\n0' || true; } | head -n "$((2 * $1))"
}

# A hundred times more encounters must not take more memory. AddressSanitizer holds
# freed memory back on purpose, which would look like growth; it is told not to.
long_run() {
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
    local short long
    short=$(encounters 1000 | peak_kib 60)
    [[ $(count_lines '3. Escape') == 1000 ]] || fail "1000 encounters did not all run"
    long=$(encounters 100000 | peak_kib 600)
    [[ $(count_lines '3. Escape') == 100000 ]] || fail "100000 encounters did not all run"
    echo "peak memory: 1000 encounters ${short} KiB, 100000 encounters ${long} KiB"
    ((long <= short + MEMORY_SLACK_KIB)) ||
        fail "peak memory grew from ${short} KiB to ${long} KiB"
}

case $case_name in
giant-digits) giant_line 7 ;;
giant-letters) giant_line x ;;
cuts) cuts ;;
odd-bytes) odd_bytes ;;
lost-output) lost_output ;;
long-run) long_run ;;
*) fail "unknown case" ;;
esac
