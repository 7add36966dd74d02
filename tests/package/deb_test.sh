#!/usr/bin/env bash
# Checks the built Debian packages of the game: the binary package's control fields,
# exactly the files a Debian game installs, the verdicts of lintian on both packages
# and the upload that lists them,
# desktop-file-validate and appstreamcli, and the game played from a throw-away root
# where the binary package is unpacked.
# Usage: deb_test.sh spellduel_VERSION_ARCH.deb spellduel_VERSION.dsc \
#          spellduel_VERSION_ARCH.changes
set -euo pipefail

usage="usage: deb_test.sh spellduel_VERSION_ARCH.deb spellduel_VERSION.dsc spellduel_VERSION_ARCH.changes"
deb=${1:?$usage}
dsc=${2:?$usage}
changes=${3:?$usage}
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"

# Every file of the package, in one list: a new program or man page joins it here.
expected_files=(
  /usr/games/spellduel
  /usr/games/spellduel-keys
  /usr/share/applications/spellduel.desktop
  /usr/share/doc/spellduel/changelog.Debian.gz
  /usr/share/doc/spellduel/copyright
  /usr/share/doc/spellduel/guide.md.gz
  /usr/share/icons/hicolor/scalable/apps/spellduel.svg
  /usr/share/lintian/overrides/spellduel
  /usr/share/man/man6/spellduel.6.gz
  /usr/share/man/man6/spellduel-keys.6.gz
  /usr/share/metainfo/org.example.spellduel.metainfo.xml
)

for tool in dpkg-deb dpkg-parsechangelog lintian desktop-file-validate appstreamcli groff readelf; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is needed (see .ci/run)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The control fields a player's package manager relies on; the version is the
# changelog's, the game's own with the package's revision after it.
field() { dpkg-deb --field "$deb" "$1"; }
version=$(sed -n 's/^project(spellduel VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
package_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -SVersion)
[[ $(field Package) == spellduel ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$package_version" ]] ||
  fail "Version is '$(field Version)', the changelog's is $package_version"
[[ $package_version =~ ^${version//./\\.}-[0-9]+$ ]] ||
  fail "the changelog's version $package_version is not the game's $version and a revision"
[[ $(basename "$deb") == "spellduel_${package_version}_$(field Architecture).deb" ]] ||
  fail "the package's file is $(basename "$deb")"
# The source package is the game's release and Debian's revision apart.
[[ $(sed -n 's/^Format: //p' "$dsc") == '3.0 (quilt)' ]] || fail "the source format is not 3.0 (quilt)"
grep -qF " spellduel_$version.orig.tar.gz" "$dsc" || fail "the source package has no spellduel_$version.orig.tar.gz"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)'"
[[ $(field Priority) == optional ]] || fail "Priority is '$(field Priority)'"
depends=$(field Depends)
[[ $depends == *libc6* && $depends == *libstdc++6* ]] || fail "Depends is '$depends'"

files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $NF); print $NF }' | sort)
if [[ $files != "$(printf '%s\n' "${expected_files[@]}" | sort)" ]]; then
  fail "the package holds other files than expected:"
  diff <(printf '%s\n' "${expected_files[@]}" | sort) <(echo "$files") || true
fi

# lintian, on the binary and the source package and the upload: no tag at all, down to
# pedantic, but the overridden ones, which are shown (without the comments it prints
# for them, N:, which are in the overrides files).
tags=$(lintian --display-info --pedantic --show-overrides --allow-root --fail-on none \
  "$deb" "$dsc" "$changes" | sed '/^N:/d')
[[ -z $tags ]] && echo "lintian: no tag" || echo "$tags"
unjustified=$(grep -v '^O: ' <<< "$tags" || true)
[[ -z $unjustified ]] || fail "lintian tags that no override justifies: $unjustified"

root="$work/root"
dpkg -x "$deb" "$root"
game="$root/usr/games/spellduel"

# Debian's hardening flags reached the binary: position independent, bound at start-up,
# with fortified calls.
dynamic=$(readelf --dynamic "$game")
[[ $dynamic == *BIND_NOW* && $dynamic == *PIE* ]] || fail "the game is not PIE with BIND_NOW"
# (__stack_chk_fail is the stack protector's, not a fortified call.)
fortified=$(readelf --dyn-syms --wide "$game" | grep -v __stack_chk_fail)
[[ $fortified == *_chk@* ]] || fail "the game has no fortified call"

# The desktop entry and the metainfo satisfy their validators without a single remark,
# and name what the package holds: the game on a PATH with /usr/games, and the icon.
desktop="$root/usr/share/applications/spellduel.desktop"
remarks=$(desktop-file-validate "$desktop" 2>&1) || true
[[ -z $remarks ]] || fail "desktop-file-validate: $remarks"
for key in Exec TryExec; do
  command=$(sed -n "s/^$key=\([^ ]*\).*/\1/p" "$desktop")
  PATH="$root/usr/bin:$root/usr/games" command -v "$command" > /dev/null ||
    fail "the desktop entry's $key ($command) is not on a PATH holding /usr/games"
done
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no icon for Icon=$icon"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
# AppStream 1.0 asks for a <developer>, which an appstreamcli before it does not know:
# there, that one remark of an unknown tag is no fault of the metainfo, and the
# developer's id and name are checked here instead.
not_a_fault='^$'
if dpkg --compare-versions "$(appstreamcli --version | sed -n 's/^AppStream version: //p')" lt 1.0; then
  not_a_fault=': unknown-tag developer$'
fi
remarks=$(appstreamcli validate --no-net --pedantic "${metainfo[@]}" 2>&1 |
  grep -v -e 'Validation was successful' -e '^$' -e "$not_a_fault") || true
[[ -z $remarks ]] || fail "appstreamcli: $remarks"
tr -d '\n' < "${metainfo[@]}" | grep -q '<developer id="[^"]\+">\s*<name>[^<]\+</name>' ||
  fail "the metainfo names no developer, with an id and a name"
grep -qF '<launchable type="desktop-id">spellduel.desktop</launchable>' "${metainfo[@]}" ||
  fail "the metainfo does not launch spellduel.desktop"
for binary in spellduel spellduel-keys; do
  grep -qF "<binary>$binary</binary>" "${metainfo[@]}" || fail "the metainfo does not provide $binary"
done
grep -qF "<release version=\"$version\"" "${metainfo[@]}" || fail "the metainfo lacks release $version"

# The man pages, as installed, render without a warning.
for page in spellduel spellduel-keys; do
  warnings=$(zcat "$root/usr/share/man/man6/$page.6.gz" | groff -man -ww -z 2>&1)
  [[ -z $warnings ]] || fail "the installed $page.6 renders with warnings: $warnings"
done

# The installed game plays as the one in the build tree: the same checks of what a
# player sees, exit status and standard error included.
bash "$source_dir/tests/binary_test.sh" "$game" || fail "the installed game does not play as built"
bash "$source_dir/tests/terminal/keys_test.sh" "$root/usr/games/spellduel-keys" not-a-terminal ||
  fail "the installed spellduel-keys does not start as built"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "the package is clean, installs as a Debian game and plays"
