#!/usr/bin/env bash
# clang-tidy with the committed .clang-tidy on the game's own sources in the folders given, using the
# compile commands of the build folder (the first argument). Any finding fails the check. A file found
# clean is remembered in the build folder until it, a project header it includes (as the compiler's
# dependency file lists them) or the configuration changes.
set -uo pipefail
build="$(realpath "$1")"
shift
cd "$(dirname "$0")/.."
source_dir="$PWD"
cache="$build/tidy-clean"
mkdir -p "$cache"

# What clang-tidy reads of ours for one source file, hashed with the configuration.
key_of() {
  local depfile
  depfile=$(find "$build/CMakeFiles" -path "*/$1.o.d" -print -quit)
  {
    cat "$source_dir/.clang-tidy" "$source_dir/$1"
    if [ -n "$depfile" ]; then
      (cd "$build" && sed -e 's/\\$//' -e 's/^[^:]*://' "$depfile" | tr ' ' '\n' | grep -v '^/usr/\|^$' |
        sort -u | xargs cat)
    else
      date +%s%N # never compiled: no record of its headers, so always checked
    fi
  } | sha256sum | cut -c1-32
}

mapfile -t all < <(git ls-files -- $(printf '%s/*.cpp ' "$@"))
files=()
keys=()
for f in "${all[@]}"; do
  key=$(key_of "$f")
  if [ ! -e "$cache/$key" ]; then
    files+=("$f")
    keys+=("$key")
  fi
done
status=0
if [ ${#files[@]} -gt 0 ]; then
  log="$(mktemp)"
  # The compile commands are GCC's: a warning option only GCC knows is none of clang's business.
  clang-tidy -p "$build" --quiet --warnings-as-errors='*' --extra-arg=-Wno-unknown-warning-option \
    "${files[@]}" >"$log" 2>&1
  status=$?
  grep -v "warnings generated\|^Suppressed \|^Use -header-filter" "$log"
  rm -f "$log"
fi
if [ "$status" -eq 0 ]; then
  for key in "${keys[@]}"; do touch "$cache/$key"; done
  echo "clang-tidy: ${#all[@]} files clean (${#files[@]} checked now)"
fi
exit "$status"
