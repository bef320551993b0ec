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
# A player is no root, and libX11 keeps its parsed Compose table between starts for anyone else only:
# run as root, the programs are measured as the unprivileged user nobody, with a home in the work
# folder, on a server that lets that user in (-ac; it listens on a local socket only and ends with
# the bench).
server="-screen 0 1280x1024x24 -nolisten tcp -br"
as_player=()
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$work/home"
  chown -R nobody:nogroup "$work"
  server="$server -ac"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env -u XDG_CACHE_HOME -u XCOMPOSECACHE HOME="$work/home")
fi
# -br: a black root, so that nothing but the programs' own drawing shows as damage.
xvfb-run -a -s "$server" "${as_player[@]}" \
  "$build/bench/brx_process_bench" "$work/brixelle" "$build/bench/brx_minimal_window"
