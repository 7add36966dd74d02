#!/usr/bin/env bash
# Builds the Debian package from a build directory, unpacks it into a throw-away root
# and plays the game installed there. Skips (77) where dpkg is missing.
# Usage: deb_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail

cpack=$1
build=$2
version=$3

if ! command -v dpkg-deb > /dev/null || ! command -v dpkg-shlibdeps > /dev/null; then
  echo "skipped: dpkg-deb and dpkg-shlibdeps (dpkg-dev) are needed"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
deb="$work/out/spellduel_${version}_$(dpkg --print-architecture).deb"
if [[ ! -f $deb ]]; then
  ls -l "$work/out"
  echo "FAIL: no $(basename "$deb")"
  exit 1
fi

# The control fields a player's package manager relies on.
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == spellduel ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)'"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ -n $(field Description) ]] || fail "no Description"
# Computed from the binary: the C and C++ runtimes at least.
depends=$(field Depends)
[[ $depends == *libc6* && $depends == *libstdc++6* ]] || fail "Depends is '$depends'"

# Exactly the game and spellduel-keys, their man pages, the desktop entry and the docs:
# no test, no benchmark, no library.
expected_files="./usr/bin/spellduel
./usr/bin/spellduel-keys
./usr/share/applications/spellduel.desktop
./usr/share/doc/spellduel/LICENSE
./usr/share/doc/spellduel/README.md
./usr/share/man/man6/spellduel-keys.6
./usr/share/man/man6/spellduel.6"
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
if [[ $files != "$expected_files" ]]; then
  fail "the package holds other files than expected:"
  diff <(echo "$expected_files") <(echo "$files") || true
fi

root="$work/root"
dpkg -x "$deb" "$root"
game="$root/usr/bin/spellduel"

# The installed game must play as the one in the build tree: the same checks of what
# a player sees, exit status and standard error included.
bash "$(dirname "$0")/../binary_test.sh" "$game" || fail "the installed game does not play as built"
bash "$(dirname "$0")/../terminal/keys_test.sh" "$root/usr/bin/spellduel-keys" not-a-terminal ||
  fail "the installed spellduel-keys does not start as built"

# The man page renders cleanly from where it was installed, and the desktop entry
# starts the game in a terminal.
if command -v groff > /dev/null; then
  warnings=$(groff -man -ww -z "$root/usr/share/man/man6/spellduel.6" 2>&1)
  [[ -z $warnings ]] || fail "the installed man page renders with warnings: $warnings"
fi
desktop="$root/usr/share/applications/spellduel.desktop"
for line in 'Type=Application' 'Exec=spellduel' 'Terminal=true' 'Categories=Game;RolePlaying;'; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
fi

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "the package installs and plays"
