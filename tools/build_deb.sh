#!/usr/bin/env bash
# Builds the Debian package with Debian's own tools from a copy of the source tree (the tracked and
# new files, not the build folders), so the packaging never writes beside the checkout, then checks
# it with lintian. Usage: tools/build_deb.sh OUT_DIR   -> OUT_DIR/brixelle_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
version=$(dpkg-parsechangelog -S Version)
tree=$out/brixelle-$version
rm -rf "$tree" "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
mkdir -p "$tree"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$tree"
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc) nocheck" dpkg-buildpackage -b -us -uc)
lintian --fail-on error,warning "$out"/brixelle_"$version"_*.changes
ls "$out"/brixelle_"$version"_*.deb
