#!/usr/bin/env bash
# spellduel-keys as a player gets it: in a tmux pane, with real keys typed by
# send-keys and the screen read back by capture-pane. Each case runs the program from
# a plain sh (an interactive bash would give the terminal back by itself) and compares
# `stty -a` before and after. The man-page and not-a-terminal cases need no tmux; the
# others skip (77) without it.
# Usage: keys_test.sh PROGRAM CASE, CASE one of: man-page, not-a-terminal, play, ctrl-c,
# term, nonblocking, stop
set -euo pipefail

program=$1
case_name=$2

# The cases without a terminal; those in tmux fail through tmux.sh's, with the screen.
fail() {
  echo "FAIL: $*"
  exit 1
}

# The man page renders without a warning from groff, nor from mandoc where it is.
if [[ $case_name == man-page ]]; then
  page="$(dirname "$0")/../../docs/spellduel-keys.6"
  command -v groff > /dev/null || { echo "skipped: groff (groff-base) is needed"; exit 77; }
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [[ -z $warnings ]] || fail "groff warns: $warnings"
  if command -v mandoc > /dev/null; then
    lint=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc warns: $lint"
  fi
  echo "the man page renders cleanly"
  exit 0
fi

if [[ $case_name == not-a-terminal ]]; then
  status=0
  "$program" < /dev/null > "${TMPDIR:-/tmp}/keys-out.$$" 2> "${TMPDIR:-/tmp}/keys-err.$$" ||
    status=$?
  out=$(cat "${TMPDIR:-/tmp}/keys-out.$$")
  err=$(cat "${TMPDIR:-/tmp}/keys-err.$$")
  rm -f "${TMPDIR:-/tmp}/keys-out.$$" "${TMPDIR:-/tmp}/keys-err.$$"
  ((status == 2)) || fail "exit status $status, not 2"
  [[ -z $out ]] || fail "wrote to standard output: $out"
  (($(grep -c . <<< "$err") == 1)) || fail "standard error is not one line: $err"
  echo "not a terminal: status 2 and one line: $err"
  exit 0
fi

session=keys
source "$(dirname "$0")/tmux.sh"
dir=$(mktemp -d)
trap 'terminal kill-server 2> /dev/null || true; rm -rf "$dir"' EXIT

# Waits until the shell has reported the `count`th stop of the program.
wait_for_stop() {
  local count=$1
  local give_up=$((SECONDS + deadline_seconds))
  while (($(screen | grep -c 'Stopped' || true) < count)); do
    ((SECONDS < give_up)) || fail "the shell did not report stop number $count"
    sleep 0.05
  done
}

# Keys that must change nothing: the screen is the same a while after them.
expect_ignored() {
  local before
  before=$(screen)
  keys "$@"
  sleep 0.5
  [[ $(screen) == "$before" ]] || fail "the keys $* changed the screen"
}

# The terminal's settings after the program are those from before, line editing and
# echo included.
expect_given_back() {
  local give_up=$((SECONDS + deadline_seconds))
  while [[ ! -s $dir/after ]]; do
    ((SECONDS < give_up)) || fail "the shell did not run stty after the program"
    sleep 0.05
  done
  sleep 0.1
  grep -qE '(^| )icanon( |$)' "$dir/after" && grep -qE '(^| )echo( |$)' "$dir/after" ||
    fail "line editing or echo is off after the program: $(cat "$dir/after")"
  diff "$dir/before" "$dir/after" || fail "the terminal settings changed"
}

# The program in a plain sh, which then reports its status and the settings.
start() {
  local before_program=$1
  terminal new-session -d -s "$session" -x 100 -y 50 \
    sh -c "$before_program"'
      stty -a > "$1/before"; "$0"; echo "exited with $?"; stty -a > "$1/after.part"
      mv "$1/after.part" "$1/after"; sleep 60' "$program" "$dir"
}

case $case_name in
play)
  start :
  wait_for 1 "2. Quit"
  expect_ignored Up Left Enter a Escape
  # Escape and `[` by hand: once the keys pause, no sequence is left to swallow the 1.
  expect_ignored Escape [
  keys 1
  wait_for 1 "3. Escape"
  expect_shown "1"
  expect_ignored Up Left Enter x
  # Tailwind CSS ends with Enter, then goes to Coindithaï (shield 15, damage 8).
  keys 2 Up Up Up Enter
  wait_for 1 "1, Coindithaï"
  expect_shown "0, Arzkalin"
  expect_shown "↑ ↑ ↑ ↵"
  expect_ignored Up Enter 2 5
  # The target, then keys typed ahead: they wait for the next combat menu, where 2
  # starts a cast and Fire Ball is cast on its third key.
  keys 1 2 Up Right Up
  wait_for 1 "Zorv le dieu casts Tailwind CSS"
  wait_for 2 "3. Escape"
  expect_shown "Shield: 7/15"
  wait_for 1 "Zorv le dieu casts Fire Ball"
  expect_shown "↑ → ↑"
  wait_for 3 "3. Escape"
  # A digit the combat menu does not list leaves the encounter, as in the game.
  keys 0
  wait_for 2 "2. Quit"
  # Ctrl-D ends input: the game winds down and exits 0.
  keys C-d
  wait_for 1 "exited with 0"
  expect_given_back
  ;;
ctrl-c)
  # A trap keeps the sh alive through Ctrl-C; the program gets it with its default action.
  start 'trap : INT;'
  wait_for 1 "2. Quit"
  # Ctrl-C in the middle of a cast: the line of its keys is ended for the shell.
  keys 1
  wait_for 1 "3. Escape"
  keys 2 Up
  wait_for 1 "↑"
  keys C-c
  wait_for 1 "exited with 130"
  expect_given_back
  ;;
term)
  # Signals sent from outside, each with the status the shell sees after it: the
  # program ends by the signal itself, the terminal given back first.
  for signal_status in TERM:143 HUP:129 QUIT:131 USR1:138 ALRM:142 SEGV:139 ABRT:134; do
    signal=${signal_status%:*}
    rm -f "$dir"/*
    start 'ulimit -c 0; echo $$ > "$1/shell";'
    wait_for 1 "2. Quit"
    keys 1
    wait_for 1 "3. Escape"
    kill -"$signal" "$(pgrep -P "$(cat "$dir/shell")")"
    wait_for 1 "exited with ${signal_status#*:}"
    expect_given_back
    terminal kill-session -t "$session"
  done
  ;;
nonblocking)
  # Standard input left non-blocking by an earlier program: no key yet is not the end.
  start 'perl -MFcntl -e "fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK) or die";'
  wait_for 1 "2. Quit"
  sleep 0.3
  keys 1
  wait_for 1 "3. Escape"
  keys C-d
  wait_for 1 "exited with 0"
  expect_given_back
  ;;
stop)
  # Ctrl-Z needs a shell with job control; dash leaves the terminal settings alone.
  terminal new-session -d -s "$session" -x 100 -y 50 env PS1='$ ' sh -i
  type_line "stty -a > $dir/before; $program; stty -a > $dir/after.part"
  wait_for 1 "2. Quit"
  keys C-z
  wait_for_stop 1
  type_line "stty -a > $dir/stopped; echo stopped"
  wait_for 1 "stopped"
  diff "$dir/before" "$dir/stopped" || fail "the terminal settings changed while stopped"
  type_line fg
  sleep 0.5
  # Back in key mode: Up is ignored, and a digit answers at once, without Enter.
  expect_ignored Up
  keys 1
  wait_for 1 "3. Escape"
  # Stopped in the middle of a cast, the cast goes on after fg, its keys on a new line.
  keys 2 Up
  wait_for 1 "↑"
  keys C-z
  wait_for_stop 2
  type_line fg
  sleep 0.5
  keys Right Up
  wait_for 1 "Zorv le dieu casts Fire Ball"
  expect_shown "→ ↑"
  # Continued in the background, where it neither takes the terminal nor gives it
  # back (a stop did): its read stops it, and SIGTERM with SIGCONT ends it (bash's kill
  # sends both to a stopped job, dash's only the one named).
  keys C-z
  wait_for_stop 3
  type_line bg
  sleep 0.5
  type_line 'kill %1; kill -CONT %1; sleep 0.5; wait %1; echo "killed with $?"'
  wait_for 1 "killed with 143"
  type_line "stty -a > $dir/after.part; mv $dir/after.part $dir/after"
  expect_given_back
  ;;
*)
  fail "no case $case_name"
  ;;
esac
echo "spellduel-keys, $case_name: every check passed"
