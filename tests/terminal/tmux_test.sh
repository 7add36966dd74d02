#!/usr/bin/env bash
# Plays the start of a typical game in a real terminal: the game runs in a tmux pane
# of a UTF-8 terminal, keys are typed with send-keys and the screen is read back with
# capture-pane. Every key must get its answer on screen before the deadline, and the
# arrows and "Coindithaï" must come out intact. Skips (77) where tmux is missing.
# Usage: tmux_test.sh GAME
set -euo pipefail

game=$1
session=duel
source "$(dirname "$0")/tmux.sh"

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

# Casting Fire Ball with ↑ → ↑ strikes every enemy; those due then take their turn.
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
