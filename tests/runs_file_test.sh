#!/usr/bin/env bash
# spellduel-keys' runs file as processes see it: two appending at once, --runs in a
# pipe, and the plain game, which keeps no file, never looking for one.
# Usage: runs_file_test.sh CASE KEYS_PROGRAM RUNS_APPEND PLAIN_PROGRAM, CASE one of:
# two-at-once, pipe, plain-game
set -euo pipefail

case_name=$1 keys=$2 append=$3 plain=$4
# A sanitized build's leak check cannot run under ptrace, which the plain-game case uses.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

case $case_name in
two-at-once)
  # Each appends 500 runs through the game's own append, both at once: 1,000 whole
  # lines, each process's 500 all there, and --runs skips none.
  file=$dir/state/spellduel/runs
  "$append" "$file" 500 first & first=$!
  "$append" "$file" 500 second & second=$!
  wait "$first" || fail "the first process failed"
  wait "$second" || fail "the second process failed"
  lines=$(wc -l < "$file")
  ((lines == 1000)) || fail "$lines lines, not 1000"
  whole='^1	[0-9T:-]+Z	(first|second)	[0-9]+	0	0	0	0	0	0	0	quit	Fire Ball	3	Tailwind CSS	1$'
  torn=$(grep -cvE "$whole" "$file" || true)
  ((torn == 0)) || fail "$torn lines are not whole: $(grep -vE "$whole" "$file" | head -3)"
  for tag in first second; do
    numbers=$(awk -F'\t' -v tag=$tag '$3 == tag { print $4 }' "$file" | sort -n | uniq | wc -l)
    ((numbers == 500)) || fail "$numbers different runs of $tag, not 500"
  done
  table=$(XDG_STATE_HOME=$dir/state "$keys" --runs)
  [[ $table == *"The best 10 of 1000 runs recorded." ]] || fail "--runs printed: $table"
  echo "two processes at once: 1,000 whole lines"
  ;;
pipe)
  # Before any terminal is looked at, into a pipe: the title, the runs best first, the
  # count of lines skipped; no file at all is no run, and no error.
  export XDG_STATE_HOME=$dir
  table=$("$keys" --runs < /dev/null | cat) || fail "--runs without a file: status not 0"
  [[ $table == "Best runs: more enemies fallen, then more damage dealt, then less damage taken"$'\n'"No run recorded yet." ]] ||
    fail "--runs without a file printed: $table"
  [[ ! -e $dir/spellduel ]] || fail "--runs made the folder"
  mkdir "$dir/spellduel"
  {
    printf '1\t2025-06-01T18:04:59Z\t1.0.0\t3\t120\t80\t2\t5\t1\t3\t0\tquit\tFire Ball\t4\n'
    printf 'edited\n'
    printf '1\t2025-06-02T09:00:00Z\t1.0.0\t1\t10\t0\t0\t0\t0\t0\t1\teof\n'
    printf '1\t2025-06-03T10:00:00Z\t1.0'
  } > "$dir/spellduel/runs"
  status=0
  table=$("$keys" --runs < /dev/null | cat) || status=$?
  ((status == 0)) || fail "--runs: status $status"
  expected=" 1  2025-06-01 18:04       2    120     80           3   1 of 5        3
 2  2025-06-02 09:00       0     10      0           1   0 of 0        -
2 runs recorded.
2 lines of the runs file skipped: torn, or not understood."
  [[ $table == *"$expected" ]] || fail "--runs printed: $table"
  # No place for the file: one line on standard error, and status 1.
  err=$(env -u HOME -u XDG_STATE_HOME "$keys" --runs 2>&1 > /dev/null < /dev/null) && fail "no HOME: status 0"
  [[ $err == "spellduel-keys: no runs to show: neither XDG_STATE_HOME nor HOME is set to an absolute path" ]] ||
    fail "no HOME: $err"
  echo "--runs prints the table in a pipe"
  ;;
plain-game)
  # The plain game keeps no file: traced to its end, it opens, makes and looks at
  # nothing under the state folder or the home folder.
  command -v strace > /dev/null || { echo "skipped: strace is needed"; exit 77; }
  mkdir "$dir/home" "$dir/state"
  printf '1\n3\n3\n3\n4\n2\n' | HOME=$dir/home XDG_STATE_HOME=$dir/state \
    strace -f -qq -o "$dir/trace" -e trace=%file "$plain" > /dev/null
  grep -q execve "$dir/trace" || fail "strace traced nothing"
  touched=$(grep -E "\"$dir/(home|state)" "$dir/trace" || true)
  [[ -z $touched ]] || fail "the plain game touched: $touched"
  [[ -z $(find "$dir/home" "$dir/state" -mindepth 1) ]] || fail "the plain game left files"
  echo "the plain game never looks under HOME or XDG_STATE_HOME"
  ;;
*)
  fail "no such case: $case_name"
  ;;
esac
