#!/usr/bin/env bash
# The README's set-up blocks install what the build needs, each on its own: the block
# that runs `make play` names every package of debian/control's Build-Depends but those
# only the tests need (<!nocheck>), the block that runs `make test` every one of them
# (debhelper's aside in both, which only the package build needs).
# Usage: readme_setup_test.sh SOURCE_DIR
set -euo pipefail

source_dir=${1:?usage: readme_setup_test.sh SOURCE_DIR}

# Each block of the README's "Set up" as one line: the make target it runs, then what its
# apt-get install lines name (continued lines joined).
blocks=$(sed -n '/^## Set up$/,/^## [^S]/p' "$source_dir/README.md" |
  sed -e ':a' -e '/\\$/{N;s/\\\n//;ba' -e '}' |
  awk '/^```/ { if (open) print target, packages; open = !open; target = packages = ""; next }
       open && /apt-get install/ { sub(/.*apt-get install/, ""); sub(/#.*/, ""); packages = packages $0 }
       open && /^make / { target = $2 }')

# Build-Depends, one package a line, its version and profiles after it.
build_depends=$(awk '/^[^ ]/ { field = sub(/^Build-Depends:/, "") } field' \
  "$source_dir/debian/control" | tr ',' '\n')

failures=0
checked=0
while read -r package rest; do
  [[ -n $package && $package != debhelper-compat ]] || continue
  targets="play test"
  [[ $rest == *'<!nocheck>'* ]] && targets=test
  for target in $targets; do
    installed=" $(grep "^$target " <<< "$blocks" || true) "
    [[ $installed == *" $package "* ]] || {
      echo "FAIL: the README's set-up block that runs make $target does not install $package"
      failures=$((failures + 1))
    }
  done
  checked=$((checked + 1))
done <<< "$build_depends"

((checked > 0)) || { echo "FAIL: no Build-Depends read from debian/control"; exit 1; }
((failures == 0)) || exit 1
echo "the README's set-up blocks install all $checked build dependencies"
