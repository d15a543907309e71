#!/usr/bin/env bash
# The layout editor's frame times against the menus', in a real window on
# the slowest machine the game expects: Mesa's software rasterizer on 2
# cores, an X server of its own (Xvfb) and the player's way there, with the
# pointer (tests/xdrive): from the main menu to MISSIONS & ARMORY, the
# SETTINGS tab, CONTROLS and "Edit layout"; in the editor the fire button is
# dragged across the screen and back, then "Done" brings the menu back.
# Prints the median and 99th percentile of the menu's frames and of the
# editor's (each scene's first second, its loading, left out).
#
#   bench/window/editor_bench.sh                   the game on cores 0,1
#   CPUS=4,5 XCPUS=6 bench/window/editor_bench.sh  other cores (X server, tool)
#   EDIT_SECONDS=10 SHOTS=/tmp/shots bench/window/editor_bench.sh   (screenshots, frames.log)
#   bench/window/editor_bench.sh --report FRAMES.log   the table of a kept frame log
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

CPUS=${CPUS:-0,1}
XCPUS=${XCPUS:-2,3}
EDIT_SECONDS=${EDIT_SECONDS:-20}
SHOTS=${SHOTS:-}

report_log() {  # frame log; the grouped frames go to $work
  # The report: frames grouped by where the player was; each scene's first
  # second (its loading, the first frames' picture uploads) left out.
  awk -v out="$work/" '
    /^#/ { next }
    {
      if ($4 != last) { since = $1; last = $4 }
      if ($4 ~ /^GamePlay/) { scene = "editor"; edited = 1 }
      else if ($4 == "Menu") scene = (edited ? "back" : "menu")
      else scene = ""
      if (scene != "" && $1 - since >= 1) {
        print $2 > (out scene ".ms")
        print $3 > (out scene ".scale")
      }
    }' "$1"
  median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int(NR * 0.5) + 1] }'; }
  report() {  # label name
    local ms=$work/$2.ms
    [[ -s $ms ]] || { echo "| $1 | 0 | - | - | - | - |"; return; }
    sort -g "$ms" | awk -v label="$1" -v scale="$(median "$work/$2.scale")" '
      { v[NR] = $1 }
      END {
        i = int(NR * 0.99) + 1
        if (i > NR) i = NR
        printf "| %s | %d | %.1f ms | %.1f ms | %.1f ms | %.2f |\n", label, NR, v[int(NR * 0.5) + 1],
          v[i], v[NR], scale
      }'
  }
  echo "| Where | Frames | Median | 99th percentile | Worst | 3D scale (median) |"
  echo "|---|---|---|---|---|---|"
  report "menus on the way (main menu, SETTINGS, the Controls page)" menu
  report "layout editor over the level's still" editor
  report "the Controls page again, after Done" back
}

if [[ ${1:-} == --report ]]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/editor-bench-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  report_log "$2"
  exit
fi

if [[ ! -x build/src/app/strikeforce || ! -x build/tests/xdrive/xdrive ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target strikeforce xdrive -- -j5
fi
game=$PWD/build/src/app/strikeforce
xd=$PWD/build/tests/xdrive/xdrive
# An X server of our own, removed on exit with the game.
source tests/game_display.sh "$@"
taskset -pc "$XCPUS" "$xpid" >/dev/null
x() { taskset -c "$XCPUS" "$xd" "$@"; }
shot() { [[ -z $SHOTS ]] || x shot "$SHOTS/$1.png"; }
[[ -z $SHOTS ]] || mkdir -p "$SHOTS"

quit=$((EDIT_SECONDS + 40))
LP_NUM_THREADS=2 taskset -c "$CPUS" "$game" --prefs "$work/fresh.db" --screen 1280x800 \
  --verbose --quit-after "$quit" --frame-log "$work/frames.log" >"$work/game.out" 2>&1 &
gamepid=$!

echo "editor-bench: the game on cores $CPUS, the X server and the tool on $XCPUS" >&2
await "$work/game.out" "banner shown" 60 || {
  echo "editor-bench: no menu within 60 s" >&2
  tail -n 20 "$work/game.out" >&2
  exit 1
}
# Positions are the 1280 x 800 canvas's: the main menu's MISSIONS & ARMORY,
# the tab bar's SETTINGS, the settings panel's CONTROLS, then the page's
# "Edit layout" below the banner's strip.
x wait-window 5 move 640 300 wait 4000
shot menu
x move 450 480 click left wait 1500 move 640 746 click left wait 2500
shot settings
x move 940 605 click left wait 3000
shot controls-page
x move 530 720 click left wait 4000
shot editor
# Half the time in the editor: the fire button (its centre at 1120 600)
# dragged left and down, and back, as a player tries places.
half=$((EDIT_SECONDS * 500))
x wait "$half" move 1120 600 down left glide -400 40 1500 glide 400 -40 1500 up left
shot editor-drag
x wait "$((half > 3000 ? half - 3000 : 0))" move 465 43 click left wait 5000
shot menu-again
wait "$gamepid" || true
gamepid=

[[ -z $SHOTS ]] || cp "$work/frames.log" "$SHOTS/frames.log"
report_log "$work/frames.log"
