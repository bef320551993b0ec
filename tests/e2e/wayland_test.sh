#!/usr/bin/env bash
# The real game as a native Wayland client, on Weston's headless back end.
# 1. With a seat of the test's own (tests/e2e/weston_keys.c): the game's window waited for (it takes
#    the keyboard focus), N pressed, and the game seen to start a game (the new game writes its kind's
#    top-ten table) and to keep running. Then the compositor goes away: the game ends with a message
#    on stderr and status 1, as when an X server goes away.
# 2. With no seat at all (no keyboard, no pointer): the game says so on stderr and ends with status 1.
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
# No X display to fall back on, nor to show an error box on: the game's word must reach stderr.
unset DISPLAY
log=$scratch/weston.log

start_weston() { # modules
  : > "$log"
  # A compositor killed earlier leaves its socket behind: wait for the new one's.
  rm -f "$XDG_RUNTIME_DIR/brx-test"
  weston --backend=headless-backend.so --socket=brx-test --idle-time=0 --width=1280 --height=1024 \
    --modules="$1" --log="$log" &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/brx-test" ] && break; sleep 0.1; done
}

start_game() {
  SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=brx-test "$scratch/game/brixelle" 2> "$scratch/game.err" &
  game_pid=$!
}

wait_for() { # text, seconds
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "not seen within $2 s: $1"; cat "$log"; return 1
}

# Waits up to 30 s for the game to end, then checks its status and its word on stderr.
expect_end() { # what, text on stderr
  local status=running
  for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || { status=0; wait "$game_pid" || status=$?; break; }
    sleep 0.1
  done
  game_pid=
  [ "$status" = 1 ] || { echo "$1: status $status, not 1"; cat "$scratch/game.err"; exit 1; }
  grep -q "$2" "$scratch/game.err" || { echo "$1: no word on stderr"; cat "$scratch/game.err"; exit 1; }
}

start_weston "$module"
wait_for "brx-keys: a seat" 10
start_game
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

kill -KILL "$weston_pid"
wait "$weston_pid" 2>/dev/null || true
weston_pid=
expect_end "the compositor gone" "connection to the display was lost"
echo "The compositor gone, the game ended with a message and status 1."

start_weston ""
start_game
expect_end "no seat" "no seat"
echo "Without a seat, the game ended with a message and status 1."
