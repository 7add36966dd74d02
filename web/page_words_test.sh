#!/bin/bash
# The page's own files hold no word of the game's or of the front end's: every word the
# page shows comes from the frame the core hands it. Fails on any of the game's texts,
# any phrase the core (play/) writes, and any spell's arrows (two arrows in a row).
#
#   page_words_test.sh PAGE_DIR SOURCE_DIR
set -u
page=$1
source=$2
failed=0
files=("$page"/*)

found() {
  local what=$1
  local hits
  hits=$(grep -F -n -- "$what" "${files[@]}")
  if [[ -n $hits ]]; then
    echo "FAIL: the page's files hold \"$what\":"
    echo "$hits"
    failed=1
  fi
}

# The game's own texts.
for text in 'Escape succesfully' 'Health: ' '1. Search ennemies' "Spell doesn't exist"; do
  found "$text"
done

# Every phrase of the core's: each string literal of play/ with words on both sides of
# a space, trimmed of what surrounds them.
mapfile -t phrases < <(grep -oh '"[^"]*"' "$source"/play/*.cpp | sed 's/^"//; s/"$//' |
  grep -P '[A-Za-z]{2,} [A-Za-z]' | sed -E 's/^[^A-Za-z]+//; s/[^A-Za-z]+$//' | sort -u)
if (( ${#phrases[@]} < 40 )); then
  echo "FAIL: only ${#phrases[@]} phrases found in play/: the search itself is broken"
  failed=1
fi
for phrase in "${phrases[@]}"; do
  found "$phrase"
done

# A spell's arrows: two arrows in a row, with or without a space.
hits=$(grep -P -n '[↑→↓←↵] ?[↑→↓←↵]' "${files[@]}")
if [[ -n $hits ]]; then
  echo "FAIL: the page's files hold a spell's arrows:"
  echo "$hits"
  failed=1
fi

if (( failed == 0 )); then
  echo "the page's ${#files[@]} files hold none of the game's texts, none of ${#phrases[@]} phrases of the core and no spell's arrows"
fi
exit $failed
