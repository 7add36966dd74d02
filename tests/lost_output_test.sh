#!/usr/bin/env bash
# Output that fails, one case a row: the shipped binary, on endless input, must end with
# the status of each row, say nothing on standard error, and leave behind exactly what
# its writes managed to put out. A file at its size limit takes part of a line (a short
# write), then refuses the rest; the game then ends as on a full disk, or by SIGXFSZ.
# Usage: lost_output_test.sh path/to/spellduel
set -euo pipefail

game=${1:?usage: lost_output_test.sh path/to/spellduel}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
# The size limit of `ulimit -f 1`, in bytes: the first screens, all before chance acts.
LIMIT_BYTES=1024

# play SIGNAL_OPTION: the game on endless 1s within ten seconds, with env's
# SIGNAL_OPTION (a signal set to its default, or ignored, whatever was inherited); its
# exit status goes to $scratch/status. The pipeline runs in a subshell guarded by ||,
# where a failing stage does not end the script, so that PIPESTATUS can be read; the
# shell's own word on a stage killed by a signal is dropped.
play() {
  (
    yes 1 2>/dev/null | timeout 10 env "$1" "$game" 2>"$scratch/err"
    echo "${PIPESTATUS[1]}" >"$scratch/status"
  ) 2>/dev/null || true
}

# Each into_* plays into output of its kind, leaving in $scratch/out what reached it.
into_full() { play "$1" >/dev/full; }
into_closed() { play "$1" >&-; }
into_limit() { (ulimit -f 1 && play "$1" >"$scratch/out"); }
# A pipe whose reader has gone before the game starts: the game waits for its sign.
into_gone_reader() {
  local gone=$scratch/gone
  rm -f "$gone"
  (
    yes 1 2>/dev/null |
      timeout 10 bash -c 'until [[ -e $1 ]]; do sleep 0.01; done; exec env "$2" "$0"' \
        "$game" "$gone" "$1" 2>"$scratch/err" |
      { exec 0<&-; touch "$gone"; }
    echo "${PIPESTATUS[1]}" >"$scratch/status"
  ) 2>/dev/null || true
}

# What an ordinary run writes first, for the file at its size limit.
yes 1 2>/dev/null | head -n 1000 | "$game" | head -c "$LIMIT_BYTES" >"$scratch/first" || true

# name | output | signal as env sets it | exit status | what reaches the output
cases=(
  "a full disk|full|--default-signal=PIPE|0|nothing"
  "a closed descriptor|closed|--default-signal=PIPE|0|nothing"
  "a pipe whose reader has gone|gone_reader|--default-signal=PIPE|141|nothing"
  "a pipe whose reader has gone, SIGPIPE ignored|gone_reader|--ignore-signal=PIPE|0|nothing"
  "a file at its size limit|limit|--default-signal=XFSZ|153|first"
  "a file at its size limit, SIGXFSZ ignored|limit|--ignore-signal=XFSZ|0|first"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name output signal expected reached <<<"$row"
  echo none >"$scratch/status"
  : >"$scratch/out"
  : >"$scratch/err"
  "into_$output" "$signal"
  status=$(<"$scratch/status")
  ((status != 124)) || { echo "FAIL: $name: still running after 10 s" >&2; failures=$((failures + 1)); continue; }
  ((status == expected)) || { echo "FAIL: $name: exit status $status, not $expected" >&2; failures=$((failures + 1)); }
  [[ ! -s $scratch/err ]] || { echo "FAIL: $name: standard error: $(head -c 500 "$scratch/err")" >&2; failures=$((failures + 1)); }
  if [[ $reached == first ]]; then
    cmp -s "$scratch/first" "$scratch/out" ||
      { echo "FAIL: $name: the file does not hold the first $LIMIT_BYTES bytes of a run" >&2; failures=$((failures + 1)); }
  fi
done

((failures == 0)) || exit 1
echo "${#cases[@]} kinds of failing output end the game as they should"
