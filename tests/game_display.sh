# Sourced by the tests that play the game in a real window on an Xvfb display
# of their own (tests/focus, tests/xdrive). The sourcing script sets -euo
# pipefail first and passes its own arguments through. Gives it:
#   $work        a scratch folder, removed on exit with the game and the server
#   gamepid      set it to the game's process id; the game is ended on exit
#   DISPLAY      the display, with SDL on X11 and silent
#   await FILE TEXT SECONDS   waits for a line of the game's log
#   SF_GAME_PRELOAD           the sanitizer's preload, for the game alone

# Under the sanitizer run the sanitizer's runtime is preloaded into every
# program, and the shell's own tools then fail on their leaks: keep the
# preload for the game alone.
if [[ -n ${LD_PRELOAD:-} && -z ${SF_GAME_PRELOAD+x} ]]; then
  exec env SF_GAME_PRELOAD="$LD_PRELOAD" LD_PRELOAD= "$0" "$@"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/game-display-XXXXXX")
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
if [[ ! -s $work/display ]]; then
  echo "$(basename "$0"): Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

await() {  # file text seconds
  for _ in $(seq $(($3 * 10))); do
    grep -qF "$2" "$1" && return 0
    sleep 0.1
  done
  return 1
}
