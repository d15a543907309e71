#!/usr/bin/env bash
# The hand-play tool reaches the game as a player's keyboard and mouse do:
# on a fresh profile's main menu, Escape (the back key) plays the video ad
# that comes before "QUIT THE GAME?", a click on the ad's close box brings
# the question, a click on its YES button ends the game, and a screenshot of
# the display is a PNG of the screen's size.
# Usage: xdrive_test.sh GAME XDRIVE
set -euo pipefail
game=$1
xdrive=$2
source "$(dirname "$0")/../game_display.sh"
fail() {
  echo "xdrive_test: $1" >&2
  tail -n 20 "$work/game.out" >&2 || true
  exit 1
}

LD_PRELOAD=${SF_GAME_PRELOAD:-} "$game" --prefs "$work/fresh.db" --screen 1280x800 --verbose \
  --quit-after 90 >"$work/game.out" 2>&1 &
gamepid=$!

# The menu's banner goes up with the menu, after the splash.
await "$work/game.out" "banner shown" 60 || fail "no menu within 60 s"
# Escape is held for a while: a slow frame (the sanitizer run on a busy
# machine) could take a short tap's press and release together.
"$xdrive" wait-window 5 move 640 600 wait 1500 shot "$work/menu.png" hold Escape 400 ||
  fail "xdrive failed"
await "$work/game.out" "video \"default\" shown" 20 || fail "Escape did not reach the game"
"$xdrive" wait 1000 move 1204 76 click left wait 4000 move 505 400 wait 300 click left ||
  fail "xdrive failed"

for _ in $(seq 300); do
  kill -0 "$gamepid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$gamepid" 2>/dev/null && fail "the game is still running: the key or the click was lost"
wait "$gamepid" || fail "the game did not end cleanly"
gamepid=

# The PNG header: signature, then the IHDR chunk's width and height.
size=$(od -An -tx1 -j16 -N8 "$work/menu.png" | tr -d ' \n')
[[ $(head -c8 "$work/menu.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
  fail "the screenshot is not a PNG"
[[ $size == 0000050000000320 ]] || fail "the screenshot is not 1280x800 (IHDR $size)"
echo "xdrive_test: the key, the click and the screenshot reached the game"
