#!/usr/bin/env bash
# spellduel-keys as a player gets it: in a tmux pane of 80×24, real keys typed by
# send-keys, the screen read back by capture-pane. Each case starts the program from a
# plain sh, which then records `stty -a`, so that the terminal's settings before and
# after can be compared, with the alternate screen, the cursor and the keypad mode as
# tmux sees them. The stops need an interactive sh: in a plain one the process group is
# orphaned, and the kernel discards stop signals. The man-page, options and
# not-a-terminal cases need no tmux; the others skip (77) without it.
# Usage: keys_test.sh PROGRAM CASE, CASE one of: man-page, options, not-a-terminal, unusable,
# screen, too-small, fallen, help, no-alternate, colour, target-colours, ascii, ways-out,
# signals, setsid, hang-up, nonblocking, typed-ahead, stop, second-signal, output-stopped,
# resume, setsid-resize, sizes, mouse-TERM (TERM one of xterm, xterm-256color,
# tmux-256color, screen, linux, vt100), paste, idle, slow-keys, long-strings, keypad,
# signal-death, typed-while-stopped, paste-across-end, paste-pause, paste-mode-off,
# background-start, background-resize, output-stopped-quit, output-stopped-stop,
# no-frame-left, balanced-modes, paste-mode-terminals, hang-up-status, ignored-signals,
# one-side-resize, setsid-signal, runs
set -euo pipefail

program=$1
case_name=$2

fail() {
  echo "FAIL: $*"
  exit 1
}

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

# Not a terminal: status 2, one line on standard error, nothing on standard output.
refuses() {
  local out err status=0
  out=$(mktemp) err=$(mktemp)
  "$@" > "$out" 2> "$err" || status=$?
  local written lines
  written=$(cat "$out") lines=$(grep -c . "$err" || true)
  rm -f "$out" "$err"
  ((status == 2)) || fail "$*: exit status $status, not 2"
  [[ -z $written ]] || fail "$*: wrote to standard output: $written"
  ((lines == 1)) || fail "$*: standard error is not one line"
}
# --help and --version answer in a pipe; anything else is refused as not a terminal is.
if [[ $case_name == options ]]; then
  help=$("$program" --help < /dev/null | cat) || fail "--help: exit status not 0"
  [[ $help == "Usage: spellduel-keys [--help | --version | --runs | --no-record]"* ]] ||
    fail "--help printed: $help"
  version=$("$program" --version < /dev/null | cat) || fail "--version: exit status not 0"
  [[ $version == "spellduel-keys (spellduel) "[0-9]* ]] || fail "--version printed: $version"
  refuses "$program" --no-such-option
  refuses "$program" --help extra
  echo "options: --help and --version print, anything else is refused"
  exit 0
fi
if [[ $case_name == not-a-terminal ]]; then
  refuses "$program" < /dev/null
  echo "not a terminal: status 2 and one line"
  exit 0
fi

session=keys
source "$(dirname "$0")/tmux.sh"
dir=$(mktemp -d)
# The runs the cases end are recorded here, never in the home folder (set before the
# tmux server starts, which hands its environment on to every pane).
state=$(mktemp -d)
export XDG_STATE_HOME=$state
runs_file=$state/spellduel/runs
trap 'terminal kill-server 2> /dev/null || true; rm -rf "$dir" "$state"' EXIT
# A session of its own keeps the server up between the cases' sessions: a server left
# with none exits, and a session started as it goes fails.
terminal new-session -d -s keeper sleep 600

# The pane as it shows now (the curses screen or the shell), and text anywhere on it.
now() { terminal capture-pane -p -t "$session"; }
shows() { now | grep -qF -- "$1"; }
wait_until_shown() {
  local give_up=$((SECONDS + deadline_seconds))
  until shows "$1"; do
    ((SECONDS < give_up)) || { echo "FAIL: \"$1\" never shown"; now; exit 1; }
    sleep 0.05
  done
}
expect_text() { shows "$1" || { echo "FAIL: \"$1\" is not on screen"; now; exit 1; }; }
expect_no_text() { ! shows "$1" || { echo "FAIL: \"$1\" is on screen"; now; exit 1; }; }
modes() { terminal display -p -t "$session" '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}'; }
wait_for_modes() {
  local give_up=$((SECONDS + deadline_seconds))
  until [[ $(modes) == "$1" ]]; do
    ((SECONDS < give_up)) || fail "alternate screen, cursor, keypad mode: $(modes), not $1"
    sleep 0.05
  done
}

# The program in a plain sh with a 80×24 terminal; the sh then reports its status and
# the settings after it. What runs before it may set `arguments` for it, and `wrap`, a
# command that runs it.
start() {
  local before_program=${1:-:}
  rm -f "$dir"/*
  terminal new-session -d -s "$session" -x 80 -y 24 \
    sh -c "$before_program"'
      stty -a > "$1/before"; $wrap "$0" $arguments; echo "exited with $?"; stty -a > "$1/after.part"
      mv "$1/after.part" "$1/after"; sleep 60' "$program" "$dir"
  wait_until_shown "1 Search for enemies"
}

# After the program: the status the shell saw, and the terminal exactly as found.
expect_given_back() {
  local status=$1
  local give_up=$((SECONDS + deadline_seconds))
  while [[ ! -s $dir/after ]]; do
    ((SECONDS < give_up)) || { echo "FAIL: the program did not end"; now; exit 1; }
    sleep 0.05
  done
  expect_text "exited with $status"
  diff "$dir/before" "$dir/after" || fail "the terminal settings changed"
  [[ $(modes) == "0 1 0" ]] || fail "alternate screen, cursor, keypad mode: $(modes), not 0 1 0"
}

stop_session() { terminal kill-session -t "$session"; }

# The runs file: how many runs it holds, and field `number` of its last line.
runs_recorded() { if [[ -e $runs_file ]]; then wc -l < "$runs_file"; else echo 0; fi; }
last_run_field() { tail -n 1 "$runs_file" | cut -f "$1"; }
expect_runs() {
  (($(runs_recorded) == $1)) || fail "$(runs_recorded) runs recorded, not $1"
}

# The first turn: tick 10 of a fresh game.
first_turn() {
  keys 1
  wait_until_shown "Your turn: 2 Cast spell"
}

# Plays on, fleeing at every turn and beginning every encounter again, until the fallen
# hero's screen shows.
play_to_the_fall() {
  local give_up=$((SECONDS + 60))
  until shows "The run's end"; do
    ((SECONDS < give_up)) || fail "the hero never fell"
    if shows "Your turn"; then keys 3; elif shows "1 Search for enemies"; then keys 1; fi
    sleep 0.1
  done
}

case $case_name in
unusable)
  # A terminal type curses cannot draw on: refused before anything is drawn.
  terminal new-session -d -s "$session" -x 80 -y 24 sh -c '
    for term in dumb no-such-terminal; do
      TERM=$term "$0" 2> "$1/err.$term"; echo "status $? for $term"
    done
    env -u TERM "$0" 2> "$1/err.unset"; echo "status $? for TERM unset"; sleep 60' "$program" "$dir"
  wait_until_shown "status 2 for TERM unset"
  [[ $(now | grep -c .) == 3 ]] || fail "something was drawn: $(now)"
  grep -qx "spellduel-keys: TERM is not set: the terminal's type is unknown" "$dir/err.unset" ||
    fail "TERM unset: $(cat "$dir/err.unset")"
  expect_text "status 2 for dumb"
  for term in dumb no-such-terminal; do
    (($(grep -c . "$dir/err.$term") == 1)) || fail "TERM=$term: standard error is not one line"
  done
  ;;
screen)
  start
  first_turn
  expect_text "Your turn: 2 Cast spell · 3 Escape (50%) · l leave · q quit"
  # Every panel at once: the hero, each enemy, the whole book, the log and the prompt.
  for text in "┌─ Zorv le dieu ──" "└────" "Mage · Xp 0 · Speed 0/10" "Health 50/50" "Shield 20/20" \
    "Mana   50/50" "Chance to flee 50%" \
    "0 Arzkalin" "Health 70/70" "Shield 60/60" "Menace 50% · s its spells" "Speed 1/10 · after you" \
    "1 Coindithaï" "Health 30/30" "Shield 15/15" "Menace 80% · s its spells" \
    "Speed 11/20 · after your next turn" \
    "Fire Ball    ↑ → ↑    10    5  all" "Tsunami      ↑ ↓ →    15    8  all" \
    "Tailwind CSS ↑ ↑ ↑ ↵   8    4  one" "Rolling Rock ↓ ↑ ← ↵  15   13  one" \
    "Lightning    ↓ ↑ ← ↑  20   10  one" "Bubble       ↑ ↑ ↑ ↑   5    2  one" \
    "You meet Arzkalin, Coindithaï"; do
    expect_text "$text"
  done
  # Cancelled, or refused: no turn passes. (Each Escape is let alone before the next
  # key: Escape then a digit at once is Alt with the digit.)
  keys 2 Up
  wait_until_shown "Cast spell: ↑"
  keys Escape
  wait_until_shown "Your turn"
  keys 2 Left
  wait_until_shown "No spell begins ←"
  keys Escape
  wait_until_shown "Your turn"
  # (Arzkalin acts right after the hero: a turn gone would show in the log.)
  expect_no_text "Arzkalin casts"
  expect_no_text "misses"
  # Backspace takes the wrong key back, and ↑ → ↑ casts Fire Ball.
  keys 2 Up BSpace Up Right Up
  wait_until_shown "Zorv le dieu casts Fire Ball"
  wait_until_shown "Coindithaï shield 15 → 5"
  # Tailwind CSS ends with Enter; the highlight goes down to Coindithaï.
  keys 2 Up Up Up Enter
  wait_until_shown "Tailwind CSS at Arzkalin?"
  keys Down
  wait_until_shown "Tailwind CSS at Coindithaï?"
  expect_text "▶ 1 Coindithaï"
  keys Enter
  wait_until_shown "Zorv le dieu casts Tailwind CSS"
  # (The log's line wraps; the panel shows the shield gone.)
  wait_until_shown "Shield 0/15"
  # Too small a window waits; large enough again, play goes on.
  terminal resize-window -t "$session" -x 70 -y 20
  wait_until_shown "at least 80×24; this one is 70×20"
  keys 3
  sleep 0.3
  terminal resize-window -t "$session" -x 100 -y 30
  wait_until_shown "Your turn"
  expect_no_text "You try to flee"
  keys l y
  wait_until_shown "You left the encounter."
  # (Back to the size the settings were recorded at.)
  terminal resize-window -t "$session" -x 80 -y 24
  sleep 0.5
  keys q y
  expect_given_back 0
  ;;
colour)
  # Colours draw the bars; with NO_COLOR there are none, and the bars still read.
  for no_color in "" 1; do
    start "export NO_COLOR=$no_color;"
    first_turn
    coloured=$(terminal capture-pane -p -e -t "$session" | grep -c $'\e\[3[0-7]m' || true)
    if [[ -z $no_color ]]; then
      ((coloured > 0)) || fail "no colour without NO_COLOR"
    else
      ((coloured == 0)) || fail "colours with NO_COLOR set"
    fi
    expect_text "Health 50/50   ████"
    keys C-d
    expect_given_back 0
    stop_session
  done
  ;;
too-small)
  # Too small a window: what it needs wraps to it, and the way out stays in sight at
  # any size; q asks there as everywhere, n goes back, and no key plays meanwhile.
  start
  first_turn
  terminal resize-window -t "$session" -x 30 -y 6
  wait_until_shown "Make the window larger"
  expect_text "at once."
  keys q
  wait_until_shown "Quit the game? (y/n"
  keys n 3
  wait_until_shown "Make the window larger"
  terminal resize-window -t "$session" -x 50 -y 10
  wait_until_shown "Make the window larger"
  terminal resize-window -t "$session" -x 80 -y 24
  wait_until_shown "Your turn"
  expect_no_text "You try to flee"
  terminal resize-window -t "$session" -x 40 -y 12
  wait_until_shown "Make the window larger"
  keys q y
  # (Its settings are those of the smaller window now: the status alone is compared.)
  wait_until_shown "exited with 0"
  ;;
fallen)
  # A run played to the hero's fall: every turn a flee, every encounter begun again,
  # until the fallen hero's screen shows; q y then leaves the run's summary in the pane.
  start
  play_to_the_fall
  # Beside the panels, which show the hero as it fell.
  expect_text "Health 0/50"
  expect_text "The run so far:"
  expect_text "The game goes on"
  keys q
  wait_until_shown "Quit the game? (y/n"
  keys y
  expect_given_back 0
  expect_text "spellduel-keys: Zorv le dieu's run"
  expect_text "  Encounters met: "
  expect_text "  Escapes: "
  expect_text "  Zorv le dieu fell in encounter "
  ;;
help-space)
  # Any key closes the help, Space among them, at no turn's cost.
  start
  first_turn
  keys ?
  wait_until_shown "Your turn:"
  keys Space
  wait_until_shown "Your turn: 2 Cast spell"
  expect_no_text "Fleeing:"
  expect_no_text "You try to flee"
  keys q y
  expect_given_back 0
  ;;
fallen-log)
  # On the fallen hero's screen PgUp brings the log back in sight at its newest page,
  # so that the blows that felled the hero can be read, then pages back; End, and the
  # fallen screen is back.
  start
  play_to_the_fall
  expect_no_text "Log ·"
  keys PageUp
  wait_until_shown "Log · newest · PgDn"
  expect_no_text "The run's end"
  keys PageUp
  wait_until_shown "back · PgDn"
  keys End
  wait_until_shown "The run's end"
  keys q y
  expect_given_back 0
  ;;
log-history)
  # The log's history by rows at 80×24: after two casts, leaving, and a new encounter,
  # PgUp reaches the first encounter's first lines; after 260 encounters Home reaches
  # the marker of the lines dropped. The enemies' rolls are the real ones: two casts
  # and the parting round cost the hero 65 of its 70 health and shield at most
  # (Arzkalin's 20 three times, Coindithaï's 5 once), so it always lives to leave; in
  # the 260 encounters it may fall, and a fallen hero still has the first turn of each
  # encounter, under the fallen hero's screen, which the log's history scrolls over.
  start
  first_turn
  for cast in "Up Right Up" "Up Down Right"; do
    # shellcheck disable=SC2086
    keys 2 $cast
    sleep 0.3
    give_up=$((SECONDS + deadline_seconds))
    until shows "Your turn: 2 Cast spell"; do
      ((SECONDS < give_up)) || fail "no turn after a cast"
      sleep 0.05
    done
  done
  keys l y
  wait_until_shown "1 Search for enemies"
  first_turn
  give_up=$((SECONDS + deadline_seconds))
  # Paged back to the first encounter's first line, which stands right under the title.
  until now | grep -A1 "Log · " | tail -n 1 | grep -qF "You meet Arzkalin, Coindithaï" &&
    shows "Round 1 ──" && shows "back · PgDn"; do
    ((SECONDS < give_up)) || fail "PgUp never reached the first encounter's beginning"
    keys PageUp
    sleep 0.2
  done
  # End: the newest rows, or the fallen hero's screen back over them.
  keys End
  give_up=$((SECONDS + deadline_seconds))
  until shows "Log · PgUp back" || shows "The run's end"; do
    ((SECONDS < give_up)) || fail "End never brought the newest rows back"
    sleep 0.05
  done
  keys l y
  wait_until_shown "1 Search for enemies"
  for ((encounter = 0; encounter < 260; ++encounter)); do
    keys 1
    wait_until_shown "Your turn: 2 Cast spell"
    keys l y
    wait_until_shown "1 Search for enemies"
  done
  keys Home
  wait_until_shown "older lines dropped"
  keys q y
  expect_given_back 0
  ;;
help)
  # ? opens the help at every question; the next key closes it and does nothing else,
  # Ctrl-D still quits, and a resize draws it again.
  start
  keys ?
  wait_until_shown "Between encounters:"
  keys 1
  wait_until_shown "1 Search for enemies"
  expect_no_text "Between encounters:"
  first_turn
  keys ?
  wait_until_shown "Your turn:"
  terminal resize-window -t "$session" -x 100 -y 30
  sleep 0.3
  wait_until_shown "Your turn:"
  expect_text "Fleeing: you get away at the chance your panel shows"
  terminal resize-window -t "$session" -x 80 -y 24
  sleep 0.3
  keys 3
  wait_until_shown "Your turn: 2 Cast spell"
  expect_no_text "You try to flee"
  keys 2 ?
  wait_until_shown "Casting: nothing is cast"
  keys Up
  wait_until_shown "Cast spell: …"
  keys Escape
  wait_until_shown "Your turn: 2 Cast spell"
  keys 2 Up Up Up Enter
  wait_until_shown "Tailwind CSS at Arzkalin?"
  keys F1
  wait_until_shown "Choosing a target:"
  keys Enter
  wait_until_shown "Tailwind CSS at Arzkalin?"
  expect_no_text "casts Tailwind CSS"
  keys Escape
  sleep 0.1
  keys Escape
  wait_until_shown "Your turn: 2 Cast spell"
  keys ? C-d
  expect_given_back 0
  ;;
no-alternate)
  # A terminal without an alternate screen: the screen is cleared at the end, so that
  # the shell does not start on the last frame.
  start "export TERM=vt100;"
  first_turn
  keys C-d
  wait_until_shown "exited with 0"
  expect_text "spellduel-keys: Zorv le dieu's run"
  ! now | grep -qF "│" || fail "the last frame is left on the terminal"
  ;;
target-colours)
  # While a target is chosen, the chosen enemy's bars keep their own colours: Health in
  # the colour of its band (green at full), Shield in the shield's cyan, the highlight
  # drawn in reverse video on its label.
  start
  first_turn
  keys 2 Up Up Up Enter
  wait_until_shown "Tailwind CSS at Arzkalin?"
  # The last foreground colour set before the first bar cell after `label`.
  bar_colour() {
    terminal capture-pane -p -e -t "$session" | LABEL=$1 perl -ne '
      next unless /\Q$ENV{LABEL}\E(.*?)\xe2\x96\x88/;
      my @colours = grep { $_ >= 30 && $_ <= 37 } map { split /;/ } ($1 =~ /\e\[([0-9;]*)m/g);
      print $colours[-1] // "none"; exit'
  }
  [[ $(bar_colour "Health 70/70") == 32 ]] || fail "Health bar in colour $(bar_colour "Health 70/70")"
  [[ $(bar_colour "Shield 60/60") == 36 ]] || fail "Shield bar in colour $(bar_colour "Shield 60/60")"
  terminal capture-pane -p -e -t "$session" | grep -qF $'\e[1;7mHealth 70/70' ||
    fail "the chosen enemy's label is not in reverse video"
  keys C-d
  expect_given_back 0
  ;;
ascii)
  # A locale that is not UTF-8 gets ASCII stand-ins, never bytes it cannot show.
  start "export LANG=C LC_ALL=C;"
  first_turn
  expect_text "Fire Ball    ^ > ^    10"
  expect_text "1 Coindithai"
  expect_text "Health 50/50   ####"
  expect_text "+- Zorv le dieu --"
  # Each mark its own: the spells still possible, then the chosen target.
  keys 2 Down
  wait_until_shown "* Lightning    v ^ < ^"
  keys Up Left Up
  wait_until_shown "@ 0 Arzkalin"
  if now | LC_ALL=C grep -q '[^ -~]'; then
    fail "characters beyond ASCII: $(now)"
  fi
  keys C-d
  expect_given_back 0
  ;;
ways-out)
  # q asks first; n goes back, y quits.
  start
  first_turn
  keys q
  wait_until_shown "Quit the game? (y/n"
  keys n
  wait_until_shown "Your turn"
  keys q y
  expect_given_back 0
  stop_session
  # Each of the player's ways out records the run, as the player left it, in a folder
  # of the player's own.
  expect_runs 1
  [[ $(last_run_field 11)$(last_run_field 12) == 1quit ]] || fail "q y recorded: $(tail -n 1 "$runs_file")"
  [[ $(stat -c %a "$state/spellduel") == 700 ]] || fail "the runs folder's mode: $(stat -c %a "$state/spellduel")"
  # Ctrl-D quits without asking, in the middle of a cast too.
  start
  first_turn
  keys 2 Up C-d
  expect_given_back 0
  stop_session
  expect_runs 2
  [[ $(last_run_field 12) == eof ]] || fail "Ctrl-D recorded: $(tail -n 1 "$runs_file")"
  # The game's own end: 2 at the main menu, asked first.
  start
  keys 2 y
  expect_given_back 0
  stop_session
  expect_runs 3
  [[ $(last_run_field 11)$(last_run_field 12) == 0menu ]] || fail "2 y recorded: $(tail -n 1 "$runs_file")"
  # Ctrl-C and Ctrl-\ end it by their signal, terminal given back first (a trap keeps
  # the sh alive through them); a run ended so is not recorded.
  for key_status in C-c:130 'C-\':131; do
    start 'trap : INT QUIT; ulimit -c 0;'
    first_turn
    keys 2 Up "${key_status%:*}"
    expect_given_back "${key_status#*:}"
    stop_session
  done
  expect_runs 3
  ;;
signals)
  # Every signal whose default action ends the program, sent from outside: the status
  # says the signal, the terminal is given back first. Those left out ignore, stop or
  # continue by default, or cannot be caught; glibc keeps 32 and 33 for itself.
  for number in $(seq 1 31) $(seq 34 64); do
    name=$(kill -l "$number")
    case $name in
    KILL | STOP | CHLD | CONT | TSTP | TTIN | TTOU | URG | WINCH) continue ;;
    esac
    start 'ulimit -c 0; echo $$ > "$1/shell";'
    keys 1
    wait_until_shown "Your turn"
    kill -"$number" "$(pgrep -P "$(cat "$dir/shell")")"
    expect_given_back $((128 + number))
    stop_session
  done
  ;;
setsid)
  # Standard input that is not the controlling terminal.
  terminal new-session -d -s "$session" -x 80 -y 24 sh -c '
      stty -a > "$1/before"; setsid -w "$0"; echo "exited with $?"; stty -a > "$1/after.part"
      mv "$1/after.part" "$1/after"; sleep 60' "$program" "$dir"
  wait_until_shown "1 Search for enemies"
  first_turn
  keys q y
  expect_given_back 0
  ;;
hang-up)
  # The terminal goes away. Cut off from it by setsid, the program gets no SIGHUP, and
  # must still see that no key can come any more, and end.
  terminal new-session -d -s "$session" -x 80 -y 24 sh -c '
      setsid -w "$0" < /dev/tty & echo $! > "$1/pid"; wait' "$program" "$dir"
  wait_until_shown "1 Search for enemies"
  stop_session
  give_up=$((SECONDS + deadline_seconds))
  while kill -0 "$(cat "$dir/pid")" 2> /dev/null; do
    ((SECONDS < give_up)) || fail "still running after its terminal went away"
    sleep 0.05
  done
  # A run whose terminal hung up is not the player's ending: not recorded.
  expect_runs 0
  ;;
runs)
  # --no-record plays without the file: nothing is made.
  start 'arguments=--no-record;'
  keys q y
  expect_given_back 0
  stop_session
  [[ ! -e $state/spellduel ]] || fail "--no-record made $(find "$state" -mindepth 1)"
  # A run played to q y is recorded; --runs in a pipe shows it, dated today.
  start
  first_turn
  keys q y
  expect_given_back 0
  stop_session
  expect_runs 1
  # Started again, the main menu shows it as the best run, and r's table holds it,
  # dated; any key closes the table, and does nothing else: 1 starts no encounter.
  when=$(last_run_field 2)
  figures="$(last_run_field 7) fallen · $(last_run_field 5) dealt · $(last_run_field 6) taken"
  start
  expect_text "Best run, ${when:0:10}"
  expect_text "$figures"
  expect_text "1 Search for enemies · 2 Quit · r best runs"
  keys r
  wait_until_shown "Best runs: more fallen, then more dealt, then less taken"
  expect_text "  1  ${when:0:10} ${when:11:5}       $(last_run_field 7)"
  expect_text "1 run recorded."
  expect_text "Best runs: any key closes it, and no turn passes"
  keys 1
  wait_until_shown "1 Search for enemies · 2 Quit · r best runs"
  expect_no_text "Best runs: more fallen"
  expect_text "None in sight."
  keys q y
  expect_given_back 0
  stop_session
  expect_runs 2
  table=$("$program" --runs < /dev/null | cat)
  [[ $table == *" 1  ${when:0:10} ${when:11:5} "*"2 runs recorded." ]] || fail "--runs printed: $table"
  # A full disk: every write to the file fails; the game ends as ever, one line says
  # why the run was not recorded, and the file keeps every earlier line.
  cp "$runs_file" "$dir.before"
  # (A sanitized build's leak check cannot run under ptrace.)
  start "export ASAN_OPTIONS=detect_leaks=0; wrap='strace -f -qq -o /dev/null -P $runs_file -e trace=write -e inject=write:error=ENOSPC';"
  keys q y
  expect_given_back 0
  # (The line is wrapped at words to 80 columns.)
  expect_text "spellduel-keys: the run was not recorded: cannot write to"
  expect_text "No space left on device"
  stop_session
  cmp "$dir.before" "$runs_file" || fail "the file changed on a full disk"
  rm -f "$dir.before"
  # No HOME and no XDG_STATE_HOME: the game plays, and says the run was not recorded.
  start 'unset HOME XDG_STATE_HOME;'
  keys q y
  expect_given_back 0
  expect_text "spellduel-keys: the run was not recorded: neither XDG_STATE_HOME nor HOME"
  stop_session
  expect_runs 2
  ;;
nonblocking)
  # Standard input left non-blocking by an earlier program: no key yet is not the end.
  start 'perl -MFcntl -e "fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK) or die";'
  sleep 0.3
  first_turn
  keys C-d
  expect_given_back 0
  ;;
typed-ahead)
  # Keys typed after the answer that quits reach neither the game nor the shell.
  terminal new-session -d -s "$session" -x 80 -y 24 bash -c '
      "$0"; echo "exited with $?"
      if read -r -n 1 -t 1 key; then echo "the shell got: $key"; else echo "the shell got nothing"; fi
      sleep 60' "$program"
  wait_until_shown "1 Search for enemies"
  first_turn
  keys q y 1 2 3 Enter
  wait_until_shown "the shell got"
  expect_text "the shell got nothing"
  ;;
stop)
  terminal new-session -d -s "$session" -x 80 -y 24 env PS1='$ ' sh -i
  type_line "stty -a > $dir/before; $program"
  wait_until_shown "1 Search for enemies"
  first_turn
  # Ctrl-Z in the middle of a cast gives the terminal back; fg draws the whole screen
  # again, keypad mode on, and the cast goes on.
  keys 2 Up
  wait_until_shown "Cast spell: ↑"
  keys C-z
  wait_until_shown "Stopped"
  wait_for_modes "0 1 0"
  # (Each stop's report is cleared away, so that the next one shows anew.)
  type_line "stty -a > $dir/stopped; clear"
  sleep 0.3
  diff "$dir/before" "$dir/stopped" || fail "the terminal settings changed while stopped"
  type_line fg
  wait_for_modes "1 0 1"
  wait_until_shown "Cast spell: ↑"
  expect_text "Zorv le dieu"
  keys Right Up
  wait_until_shown "Zorv le dieu casts Fire Ball"
  # SIGTTIN and SIGTTOU sent in the foreground take the way of Ctrl-Z.
  for signal in TTIN TTOU; do
    # (Its own program only: other cases may run theirs meanwhile.)
    kill -"$signal" "$(pgrep -P "$(terminal display -p -t "$session" '#{pane_pid}')")"
    wait_until_shown "Stopped"
    type_line "stty -a > $dir/stopped; clear"
    sleep 0.3
    diff "$dir/before" "$dir/stopped" || fail "SIG$signal: the terminal settings changed"
    type_line fg
    wait_for_modes "1 0 1"
    wait_until_shown "Your turn"
  done
  # Continued in the background, it takes nothing: its read stops it until fg.
  keys C-z
  wait_until_shown "Stopped"
  type_line "clear; bg"
  sleep 0.5
  type_line "stty -a > $dir/stopped; clear; fg"
  wait_until_shown "Your turn"
  diff "$dir/before" "$dir/stopped" || fail "in the background: the terminal settings changed"
  keys q y
  # (Keys typed before it has gone are dropped with the rest: wait for the shell.)
  wait_for_modes "0 1 0"
  sleep 0.5
  type_line "stty -a > $dir/after.part; mv $dir/after.part $dir/after; echo exited with \$?"
  expect_given_back 0
  ;;
second-signal)
  # A second signal inside the ending one's handler, deterministically: strace sends it
  # as the handler raises the ending signal again, the terminal given back by then. A
  # SIGCONT (as systemd stops a service) or a stop, then fg, must not take it again.
  command -v strace > /dev/null || { echo "skipped: strace is needed"; exit 77; }
  for second in CONT TSTP; do
    terminal new-session -d -s "$session" -x 80 -y 24 env PS1='$ ' sh -i
    type_line "stty -a > $dir/before; $program; echo exited with \$?"
    wait_until_shown "1 Search for enemies"
    pid=$(pgrep -P "$(terminal display -p -t "$session" '#{pane_pid}')")
    strace -q -o /dev/null -p "$pid" -e trace=tgkill \
      -e inject=tgkill:signal="$second":when=1 &
    sleep 0.5
    kill -TERM "$pid"
    sleep 0.5
    # (Stopped after all: fg, typed whatever the terminal's settings.)
    if shows "Stopped"; then
      keys -l fg
      keys C-j
      sleep 0.5
    fi
    wait
    keys -l "stty -a > $dir/after.part; mv $dir/after.part $dir/after"
    keys C-j
    expect_given_back 143
    stop_session
  done
  ;;
output-stopped)
  # Output stopped by Ctrl-S: an ending signal still ends the program within a second,
  # by that signal, with output restarted and the terminal as found.
  for signal_status in TERM:143 HUP:129; do
    start 'echo $$ > "$1/shell";'
    first_turn
    keys C-s
    sleep 0.3
    pid=$(pgrep -P "$(cat "$dir/shell")")
    kill -"${signal_status%:*}" "$pid"
    give_up=$((SECONDS + 1))
    while kill -0 "$pid" 2> /dev/null; do
      ((SECONDS <= give_up)) || fail "SIG${signal_status%:*} with output stopped: still running"
      sleep 0.05
    done
    expect_given_back "${signal_status#*:}"
    stop_session
  done
  ;;
resume)
  terminal new-session -d -s "$session" -x 80 -y 24 env PS1='$ ' sh -i
  type_line "stty -a > $dir/before; $program"
  wait_until_shown "1 Search for enemies"
  first_turn
  pid=$(pgrep -P "$(terminal display -p -t "$session" '#{pane_pid}')")
  # SIGSTOP gives the terminal no chance to be given back; fg draws the whole screen
  # anew all the same, over the shell's report.
  kill -STOP "$pid"
  wait_until_shown "Stopped"
  # (The terminal is still set for the game: Enter sends no newline.)
  keys -l fg
  keys C-j
  sleep 0.5
  expect_no_text "Stopped"
  expect_text "Your turn: 2 Cast spell"
  # A resize while stopped is seen at fg.
  keys C-z
  wait_until_shown "Stopped"
  terminal resize-window -t "$session" -x 70 -y 20
  type_line "clear; fg"
  wait_until_shown "at least 80×24; this one is 70×20"
  terminal resize-window -t "$session" -x 80 -y 24
  wait_until_shown "Your turn: 2 Cast spell"
  # bg and fg on one line, nothing typed in between: the screen is drawn anew.
  keys C-z
  wait_until_shown "Stopped"
  type_line "clear; bg; fg"
  wait_until_shown "Your turn: 2 Cast spell"
  expect_text "Zorv le dieu"
  expect_no_text "bg; fg"
  keys q y
  wait_for_modes "0 1 0"
  sleep 0.5
  type_line "stty -a > $dir/after.part; mv $dir/after.part $dir/after; echo exited with \$?"
  expect_given_back 0
  ;;
setsid-resize)
  # Without a controlling terminal no SIGWINCH comes: the next key shows the new size.
  terminal new-session -d -s "$session" -x 80 -y 24 sh -c 'setsid -w "$0"; sleep 60' "$program"
  wait_until_shown "1 Search for enemies"
  terminal resize-window -t "$session" -x 70 -y 20
  sleep 0.3
  keys x
  wait_until_shown "at least 80×24; this one is 70×20"
  ;;
sizes)
  # LINES and COLUMNS cannot make a small window pass; one side too small is too small;
  # Ctrl-D quits there, as the screen says.
  terminal new-session -d -s "$session" -x 70 -y 20 sh -c '
      stty -g > "$1/before"; LINES=24 COLUMNS=80 "$0"; echo "exited with $?"
      stty -g > "$1/after"; sleep 60' "$program" "$dir"
  wait_until_shown "at least 80×24; this one is 70×20"
  for size in 60x30 100x20; do
    terminal resize-window -t "$session" -x "${size%x*}" -y "${size#*x}"
    wait_until_shown "at least 80×24; this one is ${size%x*}×${size#*x}"
  done
  keys C-d
  wait_until_shown "exited with 0"
  diff "$dir/before" "$dir/after" || fail "the terminal settings changed"
  [[ $(modes) == "0 1 0" ]] || fail "alternate screen, cursor, keypad mode: $(modes), not 0 1 0"
  ;;
mouse-*)
  # Mouse reports, which come when something else left mouse tracking on, act on
  # nothing under any terminal type: SGR and X10, with 8-bit control sequences among
  # them, at the main menu, in a fight and at the target choice. Each time q then n
  # shows that they have all been read.
  start "export TERM=${case_name#mouse-};"
  send_reports() {
    printf '\033[<0;12;21M\033[<0;12;21m\033[<64;2;3M\033[<65;1;2M\033[M 21\033[M#2q\033[Mq2y\2332~\233M 12\033[<0;2;1M' |
      terminal load-buffer -b reports -
    terminal paste-buffer -d -b reports -t "$session"
    keys q
    wait_until_shown "Quit the game? (y/n"
    keys n
  }
  send_reports
  wait_until_shown "1 Search for enemies"
  expect_text "None in sight."
  first_turn
  send_reports
  wait_until_shown "Your turn: 2 Cast spell"
  for text in "You try to flee" "casts" "misses"; do
    expect_no_text "$text"
  done
  keys 2 Up Up Up Enter
  wait_until_shown "Tailwind CSS at Arzkalin?"
  send_reports
  wait_until_shown "Tailwind CSS at Arzkalin?"
  expect_no_text "casts Tailwind CSS"
  keys C-d
  expect_given_back 0
  ;;
paste)
  # A pasted block, bracketed, is dropped whole: a pasted 2 does not quit.
  start
  printf '2' | terminal load-buffer -b two -
  terminal paste-buffer -p -d -b two -t "$session"
  keys q
  wait_until_shown "Quit the game? (y/n"
  keys n
  wait_until_shown "1 Search for enemies"
  keys C-d
  expect_given_back 0
  stop_session
  # A megabyte pasted at the main menu, bracketed and plain, then Ctrl-D: ended within
  # two seconds. A build under AddressSanitizer runs many times slower, so it gets ten.
  limit_seconds=2
  if grep -qa __asan_init "$program"; then limit_seconds=10; fi
  { yes 'a plain paste of words, without digits, and a newline' || true; } |
    head -c 1048576 > "$dir.paste"
  terminal load-buffer -b megabyte "$dir.paste"
  rm -f "$dir.paste"
  for form in bracketed plain; do
    start
    started=$(date +%s%N)
    terminal paste-buffer $([[ $form == plain ]] || echo -p) -b megabyte -t "$session"
    keys C-d
    until [[ -s $dir/after ]]; do
      (($(date +%s%N) - started < limit_seconds * 1000000000)) ||
        fail "a 1 MB $form paste: not ended within $limit_seconds s"
      sleep 0.01
    done
    milliseconds=$((($(date +%s%N) - started) / 1000000))
    printf '1 MB paste at the main menu, %s: %d.%03d s\n' "$form" $((milliseconds / 1000)) \
      $((milliseconds % 1000))
    expect_given_back 0
    stop_session
  done
  ;;
idle)
  # Waiting for a key, the program does not wake: hardly a context switch in two seconds.
  start 'echo $$ > "$1/shell";'
  first_turn
  pid=$(pgrep -P "$(cat "$dir/shell")")
  switches() { awk '/ctxt_switches/ { total += $2 } END { print total }' "/proc/$pid/status"; }
  sleep 0.5
  before=$(switches)
  sleep 2
  woken=$(($(switches) - before))
  ((woken <= 2)) || fail "woke $woken times in two seconds of nothing"
  keys C-d
  expect_given_back 0
  ;;
slow-keys)
  # ESCDELAY is honoured, and a cursor key's bytes may come as much as twice that apart:
  # gaps longer than the delay, with room to spare for a loaded machine.
  start "export ESCDELAY=200;"
  first_turn
  keys 2
  wait_until_shown "Cast spell"
  keys Escape
  sleep 0.25
  keys -l '['
  sleep 0.25
  keys -l A
  wait_until_shown "Cast spell: ↑"
  # Escape alone still cancels.
  keys Escape
  wait_until_shown "Your turn: 2 Cast spell"
  keys C-d
  expect_given_back 0
  ;;
long-strings)
  # A terminal whose strings for leaving full screen are long: all of them are written
  # when a signal ends the program.
  terminfo=$(mktemp -d)
  long_reset=$(printf '\\E[m%.0s' $(seq 120))
  printf 'xterm-long|xterm with a long sgr0,\n\tsgr0=\\E(B%s,\n\tuse=xterm,\n' "$long_reset" |
    tic -x -o "$terminfo" - || fail "tic could not compile the entry"
  start "export TERMINFO=$terminfo TERM=xterm-long; echo \$\$ > \"\$1/shell\";"
  first_turn
  kill -TERM "$(pgrep -P "$(cat "$dir/shell")")"
  expect_given_back 143
  rm -rf "$terminfo"
  ;;
keypad)
  # The keypad's digits and Enter, as the terminal sends them in application mode.
  start
  keys KP1
  wait_until_shown "Your turn: 2 Cast spell"
  keys KP2 Up Up Up KPEnter
  wait_until_shown "Tailwind CSS at Arzkalin?"
  keys KP1
  wait_until_shown "Zorv le dieu casts Tailwind CSS"
  wait_until_shown "Coindithaï shield"
  keys C-d
  expect_given_back 0
  ;;
signal-death)
  # Ended by a signal, the program dies of it, as a parent that is no shell sees it.
  for number in 1 2 3 10 15 35; do
    terminal new-session -d -s "$session" -x 80 -y 24 sh -c 'ulimit -c 0; echo $$ > "$1/shell"
      perl -e "system @ARGV; printf qq(signal %d, exit status %d\n), \$? & 127, \$? >> 8" "$0"
      sleep 60' "$program" "$dir"
    wait_until_shown "1 Search for enemies"
    kill -"$number" "$(pgrep -P "$(pgrep -P "$(cat "$dir/shell")")")"
    wait_until_shown "signal $number, exit status 0"
    stop_session
  done
  ;;
typed-while-stopped)
  # Keys typed while the program is stopped (SIGSTOP, so that the terminal stays its),
  # then an ending signal: none of them reaches the shell.
  terminal new-session -d -s "$session" -x 80 -y 24 bash -c 'echo $$ > "$1/shell"; "$0"
      echo "exited with $?"
      if read -r -n 1 -t 1 key; then echo "the shell got: $key"; else echo "the shell got nothing"; fi
      sleep 60' "$program" "$dir"
  wait_until_shown "1 Search for enemies"
  first_turn
  pid=$(pgrep -P "$(cat "$dir/shell")")
  kill -STOP "$pid"
  keys 1 2 3 Enter
  sleep 0.3
  kill -TERM "$pid"
  kill -CONT "$pid"
  wait_until_shown "the shell got"
  expect_text "exited with 143"
  expect_text "the shell got nothing"
  ;;
paste-across-end)
  # A paste that begins in the burst of the key that ends an encounter (y to leave) is
  # dropped whole, however much of it comes after the encounter is over: its "1ly"s
  # would play an encounter each. The 1 typed after it counts: two encounters in all.
  start
  first_turn
  keys l
  wait_until_shown "Leave?"
  perl -e 'print "y\e[200~", "1ly" x 40000, "\e[201~"' > "$dir.paste"
  terminal load-buffer -b across "$dir.paste"
  rm -f "$dir.paste"
  terminal paste-buffer -r -d -b across -t "$session"
  keys 1
  wait_until_shown "Your turn: 2 Cast spell"
  keys q
  wait_until_shown "Quit the game? (y/n"
  keys y
  expect_given_back 0
  expect_text "  Encounters met: 2"
  ;;
paste-pause)
  # A paste that pauses inside for longer than a key's sequence may (but less than a
  # paste may) is still one paste: its 1 after the pause starts no encounter.
  start
  printf '\033[200~1' | terminal load-buffer -b first -
  printf '1\033[201~' | terminal load-buffer -b second -
  terminal paste-buffer -d -b first -t "$session"
  sleep 0.3
  terminal paste-buffer -d -b second -t "$session"
  sleep 0.3
  keys q
  wait_until_shown "Quit the game? (y/n"
  keys n
  wait_until_shown "1 Search for enemies"
  expect_text "None in sight."
  expect_no_text "Your turn"
  keys C-d
  expect_given_back 0
  ;;
paste-mode-off)
  # After q y, bracketed paste is off again: a paste into the next program (cat -v)
  # arrives plain, without the marks.
  terminal new-session -d -s "$session" -x 80 -y 24 sh -c '
      "$0"; echo "exited with $?"; cat -v > "$1/pasted"; echo "cat is done"; sleep 60' \
    "$program" "$dir"
  wait_until_shown "1 Search for enemies"
  keys q y
  wait_until_shown "exited with 0"
  sleep 0.3
  printf 'plain' | terminal load-buffer -b plain -
  terminal paste-buffer -p -d -b plain -t "$session"
  keys Enter C-d
  wait_until_shown "cat is done"
  [[ $(cat "$dir/pasted") == plain ]] || fail "the paste arrived as: $(cat "$dir/pasted")"
  ;;
background-start)
  # Started as a background job, it takes nothing and draws nothing until fg: the
  # terminal's settings after fg and q y are those before, and the main menu plays.
  terminal new-session -d -s "$session" -x 80 -y 24 env PS1='$ ' sh -i
  type_line "stty -g > $dir/before; $program &"
  sleep 0.3
  give_up=$((SECONDS + 1))
  while ((SECONDS <= give_up)); do
    [[ $(modes) == "0 1 0" ]] || fail "in the background: alternate screen, cursor, keypad: $(modes)"
    sleep 0.05
  done
  expect_no_text "Search for enemies"
  type_line "stty -g > $dir/background; fg"
  wait_until_shown "1 Search for enemies"
  diff "$dir/before" "$dir/background" || fail "in the background: the terminal settings changed"
  first_turn
  keys q y
  wait_for_modes "0 1 0"
  sleep 0.5
  type_line "stty -g > $dir/after; echo exited with \$?"
  wait_until_shown "exited with 0"
  diff "$dir/before" "$dir/after" || fail "the terminal settings changed"
  ;;
background-resize)
  # Stopped, resized, then continued in the background (bg), or told of a resize there:
  # it draws nothing over the shell and sets nothing until fg.
  terminal new-session -d -s "$session" -x 80 -y 24 env PS1='$ ' sh -i
  type_line "stty -a > $dir/before; $program"
  wait_until_shown "1 Search for enemies"
  first_turn
  pid=$(pgrep -P "$(terminal display -p -t "$session" '#{pane_pid}')")
  keys C-z
  wait_until_shown "Stopped"
  type_line "clear"
  terminal resize-window -t "$session" -x 70 -y 20
  type_line "bg"
  sleep 0.5
  kill -WINCH "$pid"
  sleep 0.5
  for text in "Make the window larger" "Zorv le dieu" "Your turn"; do
    expect_no_text "$text"
  done
  [[ $(modes) == "0 1 0" ]] || fail "in the background: alternate screen, cursor, keypad: $(modes)"
  type_line "stty -a > $dir/background; clear"
  sleep 0.3
  terminal resize-window -t "$session" -x 80 -y 24
  diff <(grep -v rows "$dir/before") <(grep -v rows "$dir/background") ||
    fail "in the background: the terminal settings changed"
  type_line fg
  wait_until_shown "Your turn: 2 Cast spell"
  keys q y
  wait_for_modes "0 1 0"
  sleep 0.5
  type_line "stty -a > $dir/after.part; mv $dir/after.part $dir/after; echo exited with \$?"
  expect_given_back 0
  ;;
output-stopped-quit)
  # q, output stopped by Ctrl-S, then y: the program still ends at once, by itself,
  # output restarted, with its summary and the terminal as found.
  start 'echo $$ > "$1/shell";'
  first_turn
  keys q
  wait_until_shown "Quit the game? (y/n"
  keys C-s
  sleep 0.3
  pid=$(pgrep -P "$(cat "$dir/shell")")
  keys y
  give_up=$((SECONDS + 2))
  while kill -0 "$pid" 2> /dev/null; do
    if ((SECONDS > give_up)); then
      kill -TERM "$pid"
      keys C-q
      fail "q y with output stopped: still running after two seconds"
    fi
    sleep 0.05
  done
  expect_given_back 0
  expect_text "spellduel-keys: Zorv le dieu's run"
  ;;
output-stopped-stop)
  # Output stopped by Ctrl-S, then a stop from outside: output is restarted and the
  # terminal given back first, the shell's own screen shown; fg takes it again.
  terminal new-session -d -s "$session" -x 80 -y 24 env PS1='$ ' sh -i
  type_line "stty -a > $dir/before; $program"
  wait_until_shown "1 Search for enemies"
  first_turn
  pid=$(pgrep -P "$(terminal display -p -t "$session" '#{pane_pid}')")
  keys C-s
  sleep 0.3
  kill -TSTP "$pid"
  wait_until_shown "Stopped"
  wait_for_modes "0 1 0"
  type_line "stty -a > $dir/stopped; clear"
  sleep 0.3
  diff "$dir/before" "$dir/stopped" || fail "the terminal settings changed while stopped"
  type_line fg
  wait_for_modes "1 0 1"
  wait_until_shown "Your turn: 2 Cast spell"
  keys q y
  wait_for_modes "0 1 0"
  sleep 0.5
  type_line "stty -a > $dir/after.part; mv $dir/after.part $dir/after; echo exited with \$?"
  expect_given_back 0
  ;;
no-frame-left)
  # Without an alternate screen (vt100, linux), a signal or a stop clears the frame
  # too, as q y does: the shell does not write over it.
  for term in vt100 linux; do
    start "export TERM=$term; echo \$\$ > \"\$1/shell\";"
    first_turn
    kill -TERM "$(pgrep -P "$(cat "$dir/shell")")"
    expect_given_back 143
    for text in "Zorv le dieu" "Health" "Your turn"; do
      expect_no_text "$text"
    done
    stop_session
    terminal new-session -d -s "$session" -x 80 -y 24 env PS1='$ ' TERM=$term sh -i
    type_line "$program"
    wait_until_shown "1 Search for enemies"
    first_turn
    keys C-z
    wait_until_shown "Stopped"
    for text in "Zorv le dieu" "Health" "Your turn"; do
      expect_no_text "$text"
    done
    type_line fg
    wait_until_shown "Your turn: 2 Cast spell"
    keys C-d
    wait_until_shown "Zorv le dieu's run"
    stop_session
  done
  ;;
balanced-modes)
  # Each string that enters full screen has one that leaves it, through stops, fg and
  # a SIGCONT that comes while running: the alternate screen and xterm's title stack,
  # counted in all the program wrote.
  terminal new-session -d -s "$session" -x 80 -y 24 env PS1='$ ' TERM=xterm sh -i
  terminal pipe-pane -t "$session" "cat >> $dir/written"
  sleep 0.3
  type_line "$program"
  wait_until_shown "1 Search for enemies"
  pid=$(pgrep -P "$(terminal display -p -t "$session" '#{pane_pid}')")
  for round in 1 2; do
    keys C-z
    wait_until_shown "Stopped"
    type_line "clear; fg"
    wait_for_modes "1 0 1"
    wait_until_shown "1 Search for enemies"
  done
  kill -CONT "$pid"
  sleep 0.3
  keys q y
  wait_for_modes "0 1 0"
  sleep 0.5
  count() { { grep -aoF -- "$1" "$dir/written" || true; } | wc -l; }
  entered=$(count $'\e[?1049h') left=$(count $'\e[?1049l')
  pushed=$(count $'\e[22;0;0t') popped=$(count $'\e[23;0;0t')
  ((entered == 3)) || fail "the alternate screen entered $entered times, not 3"
  ((left == entered)) || fail "the alternate screen entered $entered times, left $left times"
  ((pushed == popped)) || fail "the title pushed $pushed times, popped $popped times"
  ;;
paste-mode-terminals)
  # Bracketed paste is asked only of a terminal whose entry names it or whose controls
  # are ANSI: xterm gets it, on and off once each; a VT52 never sees its strings.
  for term in xterm vt52; do
    terminal new-session -d -s "$session" -x 80 -y 24 sh -c '
        until [ -e "$1/go" ]; do sleep 0.05; done
        TERM=$2 "$0"; echo $? > "$1/status"; sleep 60' "$program" "$dir" "$term"
    terminal pipe-pane -t "$session" "cat >> $dir/written.$term"
    sleep 0.3
    touch "$dir/go"
    give_up=$((SECONDS + deadline_seconds))
    until grep -qaF "Search for enemies" "$dir/written.$term" 2> /dev/null; do
      ((SECONDS < give_up)) || fail "TERM=$term: the main menu was never written"
      sleep 0.05
    done
    keys C-d
    until [[ -s $dir/status ]]; do
      ((SECONDS < give_up)) || fail "TERM=$term: the program did not end"
      sleep 0.05
    done
    [[ $(cat "$dir/status") == 0 ]] || fail "TERM=$term: exit status $(cat "$dir/status")"
    on=$({ grep -aoF $'\e[?2004h' "$dir/written.$term" || true; } | wc -l)
    off=$({ grep -aoF $'\e[?2004l' "$dir/written.$term" || true; } | wc -l)
    if [[ $term == vt52 ]]; then
      ((on == 0 && off == 0)) || fail "TERM=vt52: bracketed paste strings written"
    else
      ((on == 1 && off == 1)) || fail "TERM=xterm: bracketed paste on $on times, off $off times"
    fi
    rm -f "$dir/go" "$dir/status"
    stop_session
  done
  ;;
hang-up-status)
  # A hang-up that comes without SIGHUP, under setsid or with SIGHUP ignored, ends the
  # program with status 129 all the same.
  for way in setsid ignored; do
    terminal new-session -d -s "$session" -x 80 -y 24 sh -c '
        trap "" HUP
        if [ "$2" = setsid ]; then setsid -w "$0" < /dev/tty; else "$0"; fi
        echo $? > "$1/status"' "$program" "$dir" "$way"
    wait_until_shown "1 Search for enemies"
    stop_session
    give_up=$((SECONDS + deadline_seconds))
    until [[ -s $dir/status ]]; do
      ((SECONDS < give_up)) || fail "$way: the program did not end after its terminal went away"
      sleep 0.05
    done
    [[ $(cat "$dir/status") == 129 ]] || fail "$way: exit status $(cat "$dir/status"), not 129"
    rm -f "$dir/status"
  done
  ;;
ignored-signals)
  # Signals its parent ignores (nohup's SIGHUP, a background job's SIGINT and SIGQUIT)
  # stay ignored: the game goes on.
  start 'trap "" HUP INT QUIT; echo $$ > "$1/shell";'
  first_turn
  pid=$(pgrep -P "$(cat "$dir/shell")")
  for signal in HUP INT QUIT; do
    kill -"$signal" "$pid"
  done
  sleep 0.5
  kill -0 "$pid" 2> /dev/null || fail "ended by a signal that was ignored"
  expect_text "Your turn: 2 Cast spell"
  keys C-d
  expect_given_back 0
  ;;
one-side-resize)
  # A resize of the width alone, or of the height alone, is followed.
  start
  first_turn
  for size in 80x20 70x20 70x24; do
    terminal resize-window -t "$session" -x "${size%x*}" -y "${size#*x}"
    wait_until_shown "at least 80×24; this one is ${size%x*}×${size#*x}"
  done
  terminal resize-window -t "$session" -x 80 -y 24
  wait_until_shown "Your turn: 2 Cast spell"
  keys C-d
  expect_given_back 0
  ;;
setsid-signal)
  # Without a controlling terminal (setsid), and so without a foreground group, an
  # ending signal still gives the terminal back.
  terminal new-session -d -s "$session" -x 80 -y 24 sh -c '
      stty -a > "$1/before"; echo $$ > "$1/shell"; setsid -w "$0"; echo "exited with $?"
      stty -a > "$1/after.part"; mv "$1/after.part" "$1/after"; sleep 60' "$program" "$dir"
  wait_until_shown "1 Search for enemies"
  first_turn
  pid=$(pgrep -P "$(cat "$dir/shell")")
  child=$(pgrep -P "$pid" || true)
  kill -TERM "${child:-$pid}"
  expect_given_back 143
  ;;
*)
  fail "no case $case_name"
  ;;
esac
echo "spellduel-keys, $case_name: every check passed"
