# The real-terminal tests' shared helpers, sourced by each after it sets $session: a
# tmux server of its own in a UTF-8 terminal, keys typed with send-keys, the pane read
# back with capture-pane, and waits with a deadline. Skips (77) where tmux is missing.

if ! command -v tmux > /dev/null; then
  echo "skipped: tmux is needed"
  exit 77
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
socket="spellduel-test-$$"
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

keys() { terminal send-keys -t "$session" "$@"; }
type_line() { keys -l "$1"; keys Enter; }
