#!/usr/bin/env bash
# The man page renders without a warning, has the sections a player looks for, and
# lists the spells exactly as the game's own spell book has them. Skips (77) where
# groff is missing.
# Usage: man_page_test.sh MAN_PAGE GAME
set -euo pipefail

page=$1
game=$2
source "$(dirname "$0")/../game_book.sh"

if ! command -v groff > /dev/null; then
  echo "skipped: groff (groff-base) is needed"
  exit 77
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

warnings=$(groff -man -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns: $warnings"
if command -v mandoc > /dev/null; then
  lint=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc warns: $lint"
fi

# Plain text, one long line per paragraph, whitespace runs collapsed.
text=$(groff -man -Tutf8 -P-cbou -rLL=300n "$page" 2> /dev/null | tr -s ' \n' '  ')
for section in NAME SYNOPSIS DESCRIPTION 'HOW TO PLAY' 'END OF INPUT' 'EXIT STATUS'; do
  [[ $text == *" $section "* ]] || fail "no section $section"
done

# The game's spell book: name, damage, mana cost, zone or not, arrows.
book=$(game_book "$game")
spells=$(grep -c . <<< "$book" || true)
((spells > 0)) || fail "the game's spell book shows no spell"

all_keys=$(while IFS='|' read -r _ _ _ _ arrows; do numbers_of "$arrows"; done <<< "$book")
while IFS='|' read -r name damage mana zone arrows; do
  keys=$(numbers_of "$arrows")
  # A combination that begins a longer one needs 5 to end it.
  if grep -q "^$keys " <<< "$all_keys"; then
    typed="$arrows then 5 ($keys 5)"
  else
    typed="$arrows ($keys)"
  fi
  if [[ -n $zone ]]; then
    effect="$damage damage to every enemy, $mana mana; a zone spell."
  else
    effect="$damage damage to one enemy, $mana mana."
  fi
  entry="$name $typed: $effect"
  [[ $text == *" $entry "* ]] || fail "the man page does not read: $entry"
done <<< "$book"

listed=$(grep -oE '\([0-9 ]+\): [0-9]+ damage' <<< "$text" | wc -l)
((listed == spells)) || fail "the man page lists $listed spells, the game has $spells"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "the man page renders cleanly and matches the game's spell book"
