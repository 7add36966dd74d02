#!/usr/bin/env bash
# When the random device fails, each program says so in one line on standard error and
# ends with status 1; spellduel-keys gives its terminal back first, so that the line
# stays on the screen the player returns to. strace makes every getrandom(2) fail after
# those the program makes before any roll (glibc makes one at start-up, a sanitized
# build none), so that the device fails as it is made at the game's first roll (the
# escape attempt of its first turn); the plain game is also tried with the device made
# and its first draw failing. Skips (77) without strace, and for spellduel-keys without
# tmux.
# Usage: device_failure_test.sh plain path/to/spellduel
#        device_failure_test.sh keys path/to/spellduel-keys
set -euo pipefail

usage="usage: device_failure_test.sh plain|keys PROGRAM"
kind=${1:?$usage}
program=${2:?$usage}
command -v strace > /dev/null || { echo "strace not found: skipped"; exit 77; }
# A sanitized build's leak check cannot run under ptrace; every other test keeps it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The getrandom(2) calls of a run that ends before any roll: the main menu left, or
# spellduel-keys refusing input that is no terminal.
trace=$(mktemp)
printf '2\n' | strace -f -o "$trace" -e trace=getrandom "$program" > /dev/null 2>&1 || true
before_rolls=$(grep -c 'getrandom(' "$trace" || true)
rm -f "$trace"
# Every getrandom(2) fails from the one numbered $1 after those on.
failing_from() {
  failing=(strace -f -o /dev/null -e inject=getrandom:error=EIO:when=$((before_rolls + $1))+)
}
failing_from 1

fail() {
  echo "FAIL: $*"
  exit 1
}

# The one line: it names the program and what failed.
expect_the_line() {
  [[ $1 == "spellduel: "*"random device"* ]] || fail "the line on standard error: $1"
}

if [[ $kind == plain ]]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  for first_failing in first:1 second:2; do
    failing_from "${first_failing#*:}"
    status=0
    printf '1\n3\n' | "${failing[@]}" "$program" > "$dir/out" 2> "$dir/err" || status=$?
    ((status == 1)) || fail "exit status $status, not 1"
    (($(wc -l < "$dir/err") == 1)) || fail "standard error is not one line: $(cat "$dir/err")"
    expect_the_line "$(cat "$dir/err")"
    # Everything up to the roll was shown, and nothing after it.
    [[ $(tail -n 2 "$dir/out" | tr '\n' '|') == '3. Escape||' ]] ||
      fail "the output ends: $(tail -n 3 "$dir/out")"
    echo "spellduel, the rolls' ${first_failing%:*} getrandom failing: status 1 and one line: $(cat "$dir/err")"
  done
  exit 0
fi
[[ $kind == keys ]] || fail "$usage"

session=keys-device
source "$(dirname "$0")/terminal/tmux.sh"
dir=$(mktemp -d)
trap 'terminal kill-server 2> /dev/null || true; rm -rf "$dir"' EXIT

# The program, under strace, from a plain sh, which records the terminal's settings
# before and after and shows the status on the pane, below what the program left there.
terminal new-session -d -s "$session" -x 80 -y 24 sh -c '
    dir=$1; shift; stty -a > "$dir/before"; clear; "$@"; echo "exited with $?"
    stty -a > "$dir/after.part"; mv "$dir/after.part" "$dir/after"; sleep 60' \
  sh "$dir" "${failing[@]}" "$program"
now() { terminal capture-pane -p -J -t "$session"; }
until_shown() {
  local give_up=$((SECONDS + deadline_seconds))
  until now | grep -qF -- "$1"; do
    ((SECONDS < give_up)) || fail "\"$1\" never shown: $(now)"
    sleep 0.05
  done
}
until_shown "1 Search for enemies"
keys 1
until_shown "Your turn: 2 Cast spell"
keys 3
until_shown "exited with"
give_up=$((SECONDS + deadline_seconds))
until [[ -s $dir/after ]]; do
  ((SECONDS < give_up)) || fail "the terminal settings after were never recorded"
  sleep 0.05
done
# The pane is the shell's screen again, holding the line then the status, and nothing
# of the game's.
shown=$(now | grep . || true)
[[ $(terminal display -p -t "$session" '#{alternate_on}') == 0 ]] || fail "still on the alternate screen"
(($(grep -c . <<< "$shown") == 2)) || fail "the screen is not the line and the status: $shown"
[[ $(tail -n 1 <<< "$shown") == "exited with 1" ]] || fail "not status 1: $shown"
expect_the_line "$(head -n 1 <<< "$shown")"
diff "$dir/before" "$dir/after" || fail "the terminal settings changed"
echo "spellduel-keys: the terminal given back, then status 1 and one line: $(head -n 1 <<< "$shown")"
