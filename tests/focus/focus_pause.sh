#!/usr/bin/env bash
# Turning away from the game pauses it on a plain X server with no window
# manager: another program taking the keyboard focus, and the game's window
# taken off the screen (what minimising does). Each case starts the game in
# a window on a display of its own and reads its log for the pause.
# Usage: focus_pause.sh GAME FOCUS_TAKER
set -euo pipefail
# Under the sanitizer run the sanitizer's runtime is preloaded into every
# program, and the shell's own tools then fail on their leaks: keep the
# preload for the game alone.
if [[ -n ${LD_PRELOAD:-} && -z ${SF_GAME_PRELOAD+x} ]]; then
  exec env SF_GAME_PRELOAD="$LD_PRELOAD" LD_PRELOAD= "$0" "$@"
fi
game=$1
taker=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/focus-pause-XXXXXX")
xpid=
gamepid=
cleanup() {
  [[ -n $gamepid ]] && kill "$gamepid" 2>/dev/null || true
  [[ -n $xpid ]] && kill "$xpid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "focus_pause: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# Waits up to SECONDS for a line of the game's log.
await() {  # file text seconds
  for _ in $(seq $(($3 * 10))); do
    grep -qF "$2" "$1" && return 0
    sleep 0.1
  done
  return 1
}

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
