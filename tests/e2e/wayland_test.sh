#!/usr/bin/env bash
# The real game as a native Wayland client: Weston's headless back end with a seat of the test's own
# (tests/e2e/weston_keys.c), the game started with SDL_VIDEODRIVER=wayland, its window waited for
# (it takes the keyboard focus), N pressed, and the game seen to start a game (the new game writes
# its kind's top-ten table) and to keep running.
# Usage: tests/e2e/wayland_test.sh GAME_DIR WESTON_KEYS_MODULE
set -euo pipefail
game_dir=$1
module=$2
scratch=$(mktemp -d)
weston_pid=
game_pid=
cleanup() {
  set +e
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# The game in a folder of its own, as one that has saved its settings: mixed game, sound and music off.
cp -r "$game_dir" "$scratch/game"
rm -rf "$scratch/game/topten" "$scratch/game/brx.ini"
printf '0,0,0,0,1,1\r\n' > "$scratch/game/brx.ini"

export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
log=$scratch/weston.log
weston --backend=headless-backend.so --socket=brx-test --idle-time=0 --width=1280 --height=1024 \
  --modules="$module" --log="$log" &
weston_pid=$!

wait_for() { # text, seconds
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "not seen within $2 s: $1"; cat "$log"; return 1
}
wait_for "brx-keys: a seat" 10
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/brx-test" ] && break; sleep 0.1; done

SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=brx-test "$scratch/game/brixelle" 2> "$scratch/game.err" &
game_pid=$!
# The splash may take the keys first; N must wait for the main window.
wait_for "brx-keys: focus on a 800x600 window" 30 || { cat "$scratch/game.err"; exit 1; }
[ -d "$scratch/game/topten" ] || { echo "no topten folder: start-up did not finish"; exit 1; }
table=$scratch/game/topten/brx0-0-0.sco
[ ! -e "$table" ] || { echo "a table before any game"; exit 1; }
kill -USR1 "$weston_pid"
for _ in $(seq 100); do [ -e "$table" ] && break; sleep 0.1; done
[ -e "$table" ] || { echo "N started no game"; cat "$log" "$scratch/game.err"; exit 1; }
sleep 1
kill -0 "$game_pid" || { echo "the game ended"; cat "$scratch/game.err"; exit 1; }
echo "The game runs under Wayland: N started a game."
