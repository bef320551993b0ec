#!/usr/bin/env bash
# Start-up time, memory and idle CPU of the release build, on a private Xvfb server.
# Usage: bench/startup.sh [build folder]   (default build/release; `make bench` builds it first)
set -euo pipefail
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game/." "$work/"
rm -rf "$work/topten" "$work/brx.ini"
# A settings file keeps the first-start Settings window out of the idle measurement; it switches
# music and sound off (they are stored negated: 1 is off).
printf '0,0,0,0,1,1\r\n' > "$work/brx.ini"
"$build/bench/brx_falling_bench"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$build/bench/brx_map_watch" "$work/brixelle" "${RUNS:-10}" "${IDLE:-30}" "music and sound off"
# The same idle with the music playing: the cost of the synthesiser. Xvfb has no sound device, so the
# game plays to SDL's dummy driver, which takes the samples at the pace a sound card would.
printf '0,0,0,0,-1,-1\r\n' > "$work/brx.ini"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$build/bench/brx_map_watch" "$work/brixelle" 0 "${IDLE:-30}" "music on"
