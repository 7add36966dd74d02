#!/usr/bin/env bash
# What spellduel-keys writes to the terminal for one key, in a tmux pane of 80×24 under
# TERM=xterm-256color, counted by pipe-pane: the first arrow of a cast (after 2 at the
# hero's first turn), and a 7 at the hero's turn, once and again.
# Usage: keys_bytes.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
session=bytes
source "$(dirname "$0")/../tests/terminal/tmux.sh"
dir=$(mktemp -d)
trap 'terminal kill-server 2> /dev/null || true; rm -rf "$dir"' EXIT

shows() { terminal capture-pane -p -t "$session" | grep -qF -- "$1"; }
wait_until_shown() {
  local give_up=$((SECONDS + deadline_seconds))
  until shows "$1"; do
    ((SECONDS < give_up)) || { echo "keys_bytes: \"$1\" never shown" >&2; exit 1; }
    sleep 0.05
  done
}
# The bytes written after `key` until the screen is still, once `shown` is on it.
bytes_for() {
  local key=$1 shown=$2 log="$dir/out.$RANDOM"
  terminal pipe-pane -o -t "$session" "cat > '$log'"
  keys "$key"
  wait_until_shown "$shown"
  sleep 0.5
  terminal pipe-pane -t "$session"
  sleep 0.1
  wc -c < "$log"
}

terminal new-session -d -s "$session" -x 80 -y 24 \
  "env TERM=xterm-256color XDG_STATE_HOME='$dir' '$program' --no-record 2> /dev/null || env TERM=xterm-256color '$program'"
wait_until_shown "Search for enemies"
keys 1
wait_until_shown "Your turn"
keys 2
wait_until_shown "Cast spell: …"
echo "first arrow of a cast: $(bytes_for Up "Cast spell: ↑") bytes"
keys Escape
wait_until_shown "Your turn"
sleep 0.3
echo "7 at the hero's turn: $(bytes_for 7 "Your turn") bytes, and again: $(bytes_for 7 "Your turn") bytes"
