# The plain game's spell book as the game itself shows it, for the tests that hold a
# document to it (sourced by them).

# One line a spell of `game`'s book: name|damage|mana|zone|arrows, zone being "zone"
# for a spell that strikes every enemy and empty for one that strikes one.
game_book() {
  local game=$1
  printf '1\n1\n' | "$game" | awk '
    /^Damage : / { name = previous; damage = $3; zone = "" }
    /^Mana cost : / { mana = $4 }
    /^Zone$/ { zone = "zone" }
    /^Combinaison : / {
      arrows = substr($0, length("Combinaison : ") + 1)
      sub(/ +$/, "", arrows)
      print name "|" damage "|" mana "|" zone "|" arrows
    }
    { previous = $0 }'
}

# The numbers the plain game reads for `arrows`: ↑ 0, → 1, ↓ 2, ← 3.
numbers_of() {
  local keys=$1
  keys=${keys//↑/0}
  keys=${keys//→/1}
  keys=${keys//↓/2}
  keys=${keys//←/3}
  echo "$keys"
}
