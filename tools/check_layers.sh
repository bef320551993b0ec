#!/usr/bin/env bash
# The layers read top-down: the game uses the toolkit, the toolkit uses platform/, a backend
# implements their contracts and is chosen at link time. Fails when a file includes a header of a layer above its own.
set -euo pipefail
cd "$(dirname "$0")/.."
game='(app|game|falling|clicks|scoring|settings|audio|windows)'
failed=0
# The folder whose files are checked, and the headers they may not include.
check() {
  local folder=$1 forbidden=$2 hits
  hits=$(git ls-files --cached --others --exclude-standard -- "$folder/*.cpp" "$folder/*.h" |
    xargs -r grep -n -E "#include\s*\"$forbidden/" || true)
  if [ -n "$hits" ]; then
    echo "$folder/ includes a layer above it:"
    echo "$hits"
    failed=1
  fi
}
check platform "(toolkit|backend|$game)"
check toolkit "(backend|$game)"
check backend "$game"
for folder in app game falling clicks scoring settings audio windows; do check "$folder" backend; done
[ "$failed" = 0 ] && echo "layers: platform/ < toolkit/ < backend/ and the game, no include runs upward"
exit "$failed"
