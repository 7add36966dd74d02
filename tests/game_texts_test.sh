#!/usr/bin/env bash
# Copies of the game's texts outside the game go stale without a word when the game
# changes one: the screens the memcheck session waits for, and the lines the docs quote.
# The memcheck session is played without memcheck, which checks its own list, and keeps
# what the game showed; every line the docs quote must be in its doc and a whole line
# of that.
# Usage: game_texts_test.sh SOURCE_DIR path/to/spellduel
set -euo pipefail

source_dir=${1:?usage: game_texts_test.sh SOURCE_DIR GAME}
game=${2:?usage: game_texts_test.sh SOURCE_DIR GAME}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$source_dir/tests/hostile/valgrind_session.sh" --no-memcheck --transcript "$work/shown" \
  "$game" 100

# Each doc, then the game's lines it quotes.
quoted=(
  "docs/guide.md|1. Search ennemies|2. Quit|1. Spell book|2. Cast spell|3. Escape"
  "docs/guide.md|Escape succesfully|Escape not succesfully|Escape: 100%|Spell doesn't exist"
  "docs/spellduel.6|1. Search ennemies|2. Quit|1. Spell book|2. Cast spell|3. Escape"
  "docs/spellduel.6|Escape: 100%|Spell doesn't exist|Not enough mana"
)
failures=0
checked=0
for row in "${quoted[@]}"; do
  IFS='|' read -r -a texts <<< "$row"
  doc=${texts[0]}
  for text in "${texts[@]:1}"; do
    grep -qF -- "$text" "$source_dir/$doc" || {
      echo "FAIL: $doc no longer quotes \"$text\": drop it here"
      failures=$((failures + 1))
    }
    grep -qxF -- "$text" "$work/shown" || {
      echo "FAIL: $doc quotes \"$text\", which the game no longer shows"
      failures=$((failures + 1))
    }
    checked=$((checked + 1))
  done
done
((failures == 0)) || exit 1
echo "the docs' $checked quotes of the game are lines it shows"
