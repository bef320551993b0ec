#!/usr/bin/env bash
# Whole-process figures of the release build beside the least SDL program, on a private Xvfb server.
# Usage: bench/startup.sh [build folder] [game folder]
#   build folder: default build/release (`make bench` builds it first)
#   game folder: the game to measure, default the build's own; another build's game folder
#   (a copy kept from before a change) is measured by the same bench for a before/after table.
# RUNS (starts, default 10) and SECONDS (each measured stretch, default 30) may be set.
set -euo pipefail
build=${1:-build/release}
game=${2:-$build/game}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game/." "$work/"
rm -rf "$work/topten" "$work/brx.ini"
"$build/bench/brx_falling_bench"
# -br: a black root, so that nothing but the programs' own drawing shows as damage.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -br" \
  "$build/bench/brx_process_bench" "$work/brixelle" "$build/bench/brx_minimal_window"
