#!/usr/bin/env bash
# The same game from two builds, each with the same fixed chance linked in
# (tests/fixed_chance.cpp): for every session of generated input, the same output byte
# for byte, the same standard error and the same exit status. The sessions are numbers
# typed blind, mostly the menus' own answers, with some out of range, negative, huge or
# not numbers at all, and input that ends anywhere; together they must reach the game's
# every kind of line, so that a comparison of nothing cannot pass.
# Usage: same_sessions_test.sh FIRST_GAME SECOND_GAME [SESSIONS]
set -euo pipefail

first=${1:?usage: same_sessions_test.sh FIRST_GAME SECOND_GAME [SESSIONS]}
second=${2:?usage: same_sessions_test.sh FIRST_GAME SECOND_GAME [SESSIONS]}
sessions=${3:-200}
[[ -x $first ]] || { echo "FAIL: no program at '$first'"; exit 1; }
[[ -x $second ]] || { echo "FAIL: no program at '$second'"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What a player might do at the combat menu, typed blind: read the book, cast each spell
# by its keys (Fire Ball and Tsunami strike every enemy; the others take a target, the
# first, or two that name none before it), by the end key, or cast nothing that exists,
# flee, or cast Lightning six times over, more than the hero's mana. Whatever no menu
# takes ends an encounter at the combat menu, and the game at the main menu: that comes
# rarely, and last.
actions=('1' '2 0 1 0' '2 0 2 1' '2 0 0 0 5 0' '2 2 0 3 5 0' '2 2 0 3 0 0' '2 0 0 0 0 0'
  '2 0 0 0 0 7 -1 0' '2 3' '2 0 5' '3' '2 0 1 0' '2 0 2 1'
  "$(printf '2 2 0 3 0 0 %.0s' {1..6})")
odd=('0' '9' '-1' '2147483648' 'x' '12x' '' '2 0 1')

# Writes session $1's input, the same for the same number on every run: encounters,
# each a few actions, most left with 4 (whatever is typed after a death meets the main
# menu), then something odd or nothing, and the input ends.
generate() {
  RANDOM=$1
  local encounter action
  for ((encounter = 1 + RANDOM % 15; encounter > 0; encounter--)); do
    echo 1
    for ((action = RANDOM % 25; action > 0; action--)); do
      printf '%s\n' "${actions[RANDOM % ${#actions[@]}]}"
    done
    ((RANDOM % 6 == 0)) || echo 4
  done
  ((RANDOM % 3 == 0)) || printf '%s\n' "${odd[RANDOM % ${#odd[@]}]}"
}

# Plays session $1's input through program $2, keeping what it wrote under name $3.
play() {
  local status=0
  "$2" <"$work/$1.in" >"$work/$1.$3.out" 2>"$work/$1.$3.err" || status=$?
  echo "$status" >"$work/$1.$3.status"
}

# node takes a tenth of a second to start: four sessions at a time.
for ((session = 1; session <= sessions; session++)); do
  generate "$session" >"$work/$session.in"
  { play "$session" "$first" first && play "$session" "$second" second; } &
  ((session % 4 != 0)) || wait
done
wait

failures=0
for ((session = 1; session <= sessions; session++)); do
  for kept in out err status; do
    cmp -s "$work/$session.first.$kept" "$work/$session.second.$kept" || {
      echo "FAIL: session $session: the $kept differs (input: $(tr '\n' ' ' <"$work/$session.in" | cut -c 1-120)...)"
      diff -u "$work/$session.first.$kept" "$work/$session.second.$kept" | head -n 20
      failures=$((failures + 1))
    }
  done
done

# Every kind of line the game writes came up somewhere.
cat "$work"/*.first.out >"$work/all"
missing=()
for pattern in '^1\. Search ennemies$' '^Spells: ' '^Precision : ' '^Combinaison : ' \
  ' casts ' ' fails ' '^Escape succesfully$' '^Escape not succesfully$' \
  "^Spell doesn't exist$" '^Not enough mana$' '^Health: 0/' "'s turn$"; do
  grep -q -e "$pattern" "$work/all" || missing+=("$pattern")
done
((${#missing[@]} == 0)) || {
  echo "FAIL: no session showed: ${missing[*]}"
  failures=$((failures + 1))
}
((failures == 0)) || exit 1
echo "$sessions sessions, $(wc -l <"$work/all") lines: the same bytes from both builds"
