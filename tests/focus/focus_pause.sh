#!/usr/bin/env bash
# Turning away from the game pauses it on a plain X server with no window
# manager: another program taking the keyboard focus, and the game's window
# taken off the screen (what minimising does). Each case starts the game in
# a window on a display of its own and reads its log for the pause.
# Usage: focus_pause.sh GAME FOCUS_TAKER
set -euo pipefail
game=$1
taker=$2
source "$(dirname "$0")/../game_display.sh"

failed=0
check() {  # case-name action...
  local name=$1
  shift
  local log="$work/$name.out"
  LD_PRELOAD=${SF_GAME_PRELOAD:-} "$game" --prefs "$work/$name.db" --verbose --quit-after 60 \
    >"$log" 2>&1 &
  gamepid=$!
  # The window is up and drawing; two more seconds bring the menu.
  if ! await "$log" "first frame presented" 30 || ! sleep 2; then
    echo "focus_pause: $name: the game did not open its window" >&2
    cat "$log" >&2
    failed=1
  elif ! "$@"; then
    echo "focus_pause: $name: the action failed" >&2
    failed=1
  elif ! await "$log" "the window lost focus: the game is paused" 5; then
    echo "focus_pause: $name: the game did not pause" >&2
    tail -n 20 "$log" >&2
    failed=1
  else
    echo "focus_pause: $name: paused"
  fi
  kill "$gamepid" 2>/dev/null || true
  wait "$gamepid" 2>/dev/null || true
  gamepid=
}

check another-client-takes-focus "$taker" focus 2
check window-taken-off-screen "$taker" unmap "Strike Force"
exit $failed
