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
source "$source_dir/tests/game_book.sh"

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

# The enemies each encounter meets, as the game's target list names them ("A and B"):
# the README and the guide name them so, and no doc counts them otherwise.
targets=$(printf '1\n2\n0\n0\n0\n5\n' | "$game" | sed -n 's/^[0-9][0-9]*, //p' | head -n 20 |
  awk '!seen[$0]++')
met=$(awk '{ names[NR] = $0 } END {
  for (i = 1; i <= NR; i++) printf "%s%s", (i == 1 ? "" : i == NR ? " and " : ", "), names[i]
}' <<< "$targets")
for doc in README.md docs/guide.md docs/spellduel.6 docs/spellduel-keys.6; do
  if [[ $doc != *.6 ]] && ! grep -qF -- "$met" "$source_dir/$doc"; then
    echo "FAIL: $doc does not name the enemies met as the game does: $met"
    failures=$((failures + 1))
  fi
  # Read as one line: a phrase may be broken over two.
  if tr '\n' ' ' < "$source_dir/$doc" | grep -qiE "both +enemies|two +enemies|the +pair +of +enemies"; then
    echo "FAIL: $doc counts the enemies met; name them ($met) instead"
    failures=$((failures + 1))
  fi
done
checked=$((checked + 1))

# The guide's spell table is the game's book: each spell's arrows, the plain game's
# numbers, damage, mana and what it hits, and no other row.
book=$(game_book "$game")
all_numbers=$(while IFS='|' read -r _ _ _ _ arrows; do numbers_of "$arrows"; done <<< "$book")
rows=0
while IFS='|' read -r name damage mana zone arrows; do
  numbers=$(numbers_of "$arrows")
  if [[ -n $zone ]]; then zone="every enemy"; else zone="one enemy"; fi
  shown=$arrows
  # A combination that begins a longer one is ended by Enter, 5 in the plain game.
  if grep -q "^$numbers " <<< "$all_numbers"; then
    shown="$arrows Enter"
    numbers="$numbers 5"
  fi
  row="| $name | $shown | \`$numbers\` | $damage | $mana | $zone |"
  grep -qxF -- "$row" "$source_dir/docs/guide.md" || {
    echo "FAIL: docs/guide.md's spell table lacks: $row"
    failures=$((failures + 1))
  }
  rows=$((rows + 1))
done <<< "$book"
listed=$(grep -cE '^\| [^|]+ \| [↑→↓← ]+(Enter)? \| `' "$source_dir/docs/guide.md" || true)
((listed == rows)) || {
  echo "FAIL: docs/guide.md's spell table has $listed rows, the game's book $rows spells"
  failures=$((failures + 1))
}
checked=$((checked + rows))

((failures == 0)) || exit 1
echo "the docs' $checked quotes and tables of the game are what it shows"
