#!/usr/bin/env bash
# The Debian package end to end: build it (lintian must pass), list what it holds, unpack it into a
# scratch root and run the installed-game tests against the unpacked game.
# Usage: tests/deb_package_test.sh OUT_DIR E2E_TEST_BINARY
set -euo pipefail
out=$1
e2e=$2
"$(dirname "$0")/../tools/build_deb.sh" "$out"
deb=$(ls "$out"/brixelle_*.deb)
dpkg-deb --contents "$deb"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
BRX_INSTALLED_ROOT=$root "$e2e" --gtest_filter='InstalledGame.*'
