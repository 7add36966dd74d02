#!/usr/bin/env bash
# The shipped binary makes one write(2) per line it shows, whole with its newline, also
# when its output is a pipe: a program that drives it through one sees each screen
# before it has to answer. A short session (the spell book, a cast, leaving) is traced
# with strace; without strace the test is skipped (77).
# Usage: write_calls_test.sh path/to/spellduel
set -euo pipefail

game=${1:?usage: write_calls_test.sh path/to/spellduel}
command -v strace >/dev/null || { echo "strace not found: skipped"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A sanitized build's leak check cannot run under ptrace; every other test keeps it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
printf '1\n1\n2\n0 1 0\n4\n2\n' |
  strace -o "$scratch/trace" -e trace=write -s 65536 "$game" | cat >"$scratch/out"

lines=$(wc -l <"$scratch/out")
writes=$(grep -c '^write(1, ' "$scratch/trace" || true)
# strace shows a newline in the written bytes as \n: a whole line has it last, and only there.
whole=$(grep -cE '^write\(1, "([^\\]|\\[^n])*\\n", [0-9]+\) += [0-9]+$' "$scratch/trace" || true)
echo "$lines lines, $writes write calls to standard output, $whole of them one whole line"
((lines > 100)) || { echo "FAIL: the session is too short to tell" >&2; exit 1; }
((writes == lines && whole == lines)) || { echo "FAIL: not one write call per line" >&2; exit 1; }
