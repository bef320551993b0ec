#!/usr/bin/env bash
# The game must build without SDL: only the real backend may include it, and the tests that drive
# that backend itself.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' \
  | grep -v -E '^(backend/sdl|tests/sdl)/' | xargs grep -l -E '#include\s*[<"]SDL' || true)
if [ -n "$hits" ]; then
  echo "SDL included outside backend/sdl/:"
  echo "$hits"
  exit 1
fi
echo "SDL stays inside backend/sdl/ (and its tests in tests/sdl/)"
