#!/usr/bin/env bash
# The generators, run afresh, must make every committed asset byte for byte: a picture or sound that
# was edited by hand, or a generator changed without `make assets`, fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT
tools/make_assets.sh "$fresh"
diff -r --exclude=readme.html assets "$fresh" && echo "every asset is what the generators make"
