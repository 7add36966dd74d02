#!/usr/bin/env bash
# Plays the start of a typical game in a real terminal: the game runs in a tmux pane
# of a UTF-8 terminal, keys are typed with send-keys and the screen is read back with
# capture-pane. Every key must get its answer on screen before the deadline, and the
# arrows and "Coindithaï" must come out intact. Skips (77) where tmux is missing.
# Usage: tmux_test.sh GAME
set -euo pipefail

game=$1
if ! command -v tmux > /dev/null; then
  echo "skipped: tmux is needed"
  exit 77
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
socket="spellduel-test-$$"
session=duel
deadline_seconds=10

terminal() { tmux -u -L "$socket" -f /dev/null "$@"; }
trap 'terminal kill-server 2> /dev/null || true' EXIT

# Everything the pane has shown, scrolled-off lines included, one screen line a line.
screen() { terminal capture-pane -p -t "$session" -S - -E -; }
occurrences() { screen | grep -cxF -- "$1" || true; }

fail() {
  echo "FAIL: $*"
  echo "--- the terminal shows:"
  screen
  exit 1
}

# Waits until `line` has been shown `count` times in all.
wait_for() {
  local count=$1 line=$2
  local give_up=$((SECONDS + deadline_seconds))
  while (($(occurrences "$line") < count)); do
    ((SECONDS < give_up)) || fail "no answer: \"$line\" was not shown a ${count}. time"
    sleep 0.05
  done
}

expect_shown() {
  (($(occurrences "$1") >= 1)) || fail "\"$1\" is not on screen as one whole line"
}

type_line() { terminal send-keys -t "$session" -l "$1" \; send-keys -t "$session" Enter; }

# A shell in the pane reports the game's exit status on screen: tmux itself may learn
# it only well after the game has gone.
terminal new-session -d -s "$session" -x 100 -y 50 \
  sh -c '"$0"; echo "the game exited with $?"' "$game"
terminal set-option -t "$session" remain-on-exit on

wait_for 1 "1. Search ennemies"
wait_for 1 "2. Quit"

# The main menu answers 1 with the combat screen of the first turn.
type_line 1
wait_for 1 "3. Escape"
expect_shown "Zorv le dieu"
expect_shown "Speed: 0/10"
expect_shown "Arzkalin"
expect_shown "Coindithaï"

# The combat menu answers 1 with the spell book; Arzkalin acts, then the next turn.
type_line 1
wait_for 1 "Combinaison : ↑ ↑ ↑ ↑"
for arrows in "↑ → ↑" "↑ ↓ →" "↑ ↑ ↑" "↓ ↑ ←" "↓ ↑ ← ↑"; do
  expect_shown "Combinaison : $arrows"
done
wait_for 1 "Arzkalin's turn"
wait_for 2 "3. Escape"

# Casting Fire Ball with ↑ → ↑ strikes both enemies; both then take their turn.
type_line 2
type_line "0 1 0"
wait_for 1 "Zorv le dieu casts Fire Ball"
wait_for 1 "Coindithaï's turn"
wait_for 1 "Coindithaï casts Bubble"
wait_for 3 "3. Escape"
expect_shown "Mana: 45/50"
expect_shown "Shield: 50/60"
expect_shown "Shield: 5/15"

# Leaving the encounter brings the main menu back; 2 then ends the game with 0.
type_line 4
wait_for 2 "1. Search ennemies"
type_line 2
wait_for 1 "the game exited with 0"
echo "the game answered every key in a real terminal"
