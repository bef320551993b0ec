#!/usr/bin/env bash
# clang-tidy with the committed .clang-tidy on the game's own sources in the folders given, using the
# compile commands of the build folder (the first argument). Any finding fails the check. A file found
# clean is remembered in the build folder until it, a header or the configuration changes.
set -uo pipefail
build="$(realpath "$1")"
shift
cd "$(dirname "$0")/.."
cache="$build/tidy-clean"
mkdir -p "$cache"
shared=$(cat $(git ls-files -- '*.h' .clang-tidy) "$build"/generated/game/*.h | sha256sum | cut -c1-16)
mapfile -t all < <(git ls-files -- $(printf '%s/*.cpp ' "$@"))
files=()
for f in "${all[@]}"; do
  key="$shared-$(sha256sum "$f" | cut -c1-16)"
  [ -e "$cache/$key" ] || files+=("$f")
done
status=0
if [ ${#files[@]} -gt 0 ]; then
  log="$(mktemp)"
  clang-tidy -p "$build" --quiet --warnings-as-errors='*' "${files[@]}" >"$log" 2>&1
  status=$?
  grep -v "warnings generated\|^Suppressed \|^Use -header-filter" "$log"
  rm -f "$log"
fi
if [ "$status" -eq 0 ]; then
  for f in "${files[@]}"; do touch "$cache/$shared-$(sha256sum "$f" | cut -c1-16)"; done
  echo "clang-tidy: ${#all[@]} files clean (${#files[@]} checked now)"
fi
exit "$status"
