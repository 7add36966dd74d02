#!/usr/bin/env bash
# Plays the real game binary, real chance included, and checks what a player sees:
# every answer at the main menu but 1 ends the game after the menu, and leaving at the
# first turn shows the first combat screen, Arzkalin's turn and the main menu again.
# Usage: binary_test.sh path/to/spellduel
set -euo pipefail

game=${1:?usage: binary_test.sh path/to/spellduel}
transcripts="$(cd "$(dirname "$0")" && pwd)/transcripts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the game on the bytes of $1; leaves its output in $scratch/out, its errors in
# $scratch/err and its exit status in $status.
play() {
  printf '%s' "$1" >"$scratch/in"
  status=0
  "$game" <"$scratch/in" >"$scratch/out" 2>"$scratch/err" || status=$?
}

# Checks status 0 and an empty standard error for the input described by $1.
check_clean_exit() {
  ((status == 0)) || fail "$1: exit status $status"
  [[ ! -s $scratch/err ]] || fail "$1: wrote to standard error: $(cat "$scratch/err")"
}

for answer in 2 0 7 -1 abc; do
  play "$answer"$'\n'
  diff -u "$transcripts/main_menu.txt" "$scratch/out" || fail "answer '$answer': not the main menu alone"
  check_clean_exit "answer '$answer'"
done

play ""
diff -u "$transcripts/main_menu.txt" "$scratch/out" || fail "empty input: not the main menu alone"
check_clean_exit "empty input"

# Leaving at the first turn: Arzkalin, due in the same tick, draws and rolls for real.
play $'1\n4\n'
head_lines=$(wc -l <"$transcripts/leave_first_turn.txt")
head -n "$head_lines" "$scratch/out" | diff -u "$transcripts/leave_first_turn.txt" - ||
  fail "leaving at the first turn: the screens before Arzkalin's cast differ"
cast=$(sed -n "$((head_lines + 1))p" "$scratch/out")
[[ $cast =~ ^Arzkalin\ (casts|fails)\ (Tsunami|Rolling\ Rock|Lightning)$ ]] ||
  fail "leaving at the first turn: '$cast' is not a cast of Arzkalin's"
tail -n +"$((head_lines + 2))" "$scratch/out" | diff -u "$transcripts/main_menu.txt" - ||
  fail "leaving at the first turn: the main menu does not follow the cast, alone"
check_clean_exit "leaving at the first turn"

((failures == 0)) || exit 1
echo "all checks passed"
