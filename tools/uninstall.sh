#!/usr/bin/env bash
# Removes what `make install` put under a prefix, and nothing else: the install is replayed into a
# scratch folder to learn its exact file list, and only those files go (then the game's own data
# folders, once empty). Folders shared with other programs, such as the icon theme's, stay.
# Usage: tools/uninstall.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1
prefix=${2%/}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$stage$prefix" && find . ! -type d) | while read -r file; do
  target=$prefix/${file#./}
  if [ -e "$target" ] || [ -L "$target" ]; then
    rm -f -- "$target"
    echo "Removed: $target"
  fi
done
(cd "$stage$prefix" && find ./share/games/brixelle -depth -type d) | while read -r dir; do
  rmdir -- "$prefix/${dir#./}" 2>/dev/null || true
done
