#!/usr/bin/env bash
# The layout editor's frame times against the menus' and the mission's, in
# a real window on the slowest machine the game expects: Mesa's software
# rasterizer on 2 cores, an X server of its own (Xvfb), and the player's way
# there with the pointer and keys (tests/xdrive). Two runs on fresh profiles:
# - from the menu: MISSIONS & ARMORY, the SETTINGS tab, CONTROLS, "Edit
#   layout" (the editor over the level's still), "Done" (the menu again);
# - from a mission (--start GamePlay1 --level 1): the briefing's OK, a few
#   seconds of play standing, Escape, CONTROLS on the pause panel, "Edit
#   layout" (the editor over the paused mission).
# In each editor the fire button is dragged across the screen and back.
# Prints each stretch's frames: median, 99th percentile, worst and the 3D
# scale the game chose; a second is left out at each stretch's ends (its
# loading, the click that ends it).
#
#   bench/window/editor_bench.sh                   the game on cores 0,1
#   CPUS=4,5 XCPUS=6 bench/window/editor_bench.sh  other cores (X server, tool)
#   EDIT_SECONDS=10 SHOTS=/tmp/shots bench/window/editor_bench.sh   (screenshots, logs)
#   bench/window/editor_bench.sh --report FRAMES.log MARKS   the table of kept logs
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

CPUS=${CPUS:-0,1}
XCPUS=${XCPUS:-2,3}
EDIT_SECONDS=${EDIT_SECONDS:-20}
SHOTS=${SHOTS:-}

# Frames of a log (seconds since the first frame, ms, 3D scale, scene)
# between marks (NAME SECONDS, the same clock): "FROM TO LABEL" stretches.
stretch() {  # log marks from to label
  local from to
  from=$(awk -v m="$3" '$1 == m { print $2 }' "$2")
  to=$(awk -v m="$4" '$1 == m { print $2 }' "$2")
  if [[ -z $from || -z $to ]]; then
    echo "| $5 | no marks $3 and $4 | | | | |"
    return
  fi
  # column 2 or 3 of the stretch's frames, sorted
  pick() { awk -v a="$from" -v b="$to" -v c="$1" '!/^#/ && $1 >= a + 1 && $1 <= b - 1 { print $c }' \
    "$log" | sort -g; }
  local log=$1 scale
  scale=$(pick 3 | awk '{ v[NR] = $1 } END { if (NR) print v[int(NR / 2) + 1] }')
  pick 2 | awk -v label="$5" -v scale="$scale" '
    { v[NR] = $1 }
    END {
      if (NR == 0) { print "| " label " | 0 | | | | |"; exit }
      i = int(NR * 0.99) + 1
      if (i > NR) i = NR
      printf "| %s | %d | %.1f ms | %.1f ms | %.1f ms | %.2f |\n", label, NR, v[int(NR / 2) + 1],
        v[i], v[NR], scale
    }'
}

report() {  # log marks
  echo "| Where | Frames | Median | 99th percentile | Worst | 3D scale (median) |"
  echo "|---|---|---|---|---|---|"
  if grep -q "^menu " "$2"; then
    stretch "$1" "$2" menu settings "main menu"
    stretch "$1" "$2" settings page "SETTINGS tab"
    stretch "$1" "$2" page editor "Controls page over the SETTINGS tab"
    stretch "$1" "$2" editor done "layout editor over the level's still"
    stretch "$1" "$2" done end "Controls page again, after Done"
  else
    stretch "$1" "$2" play pause "mission, standing"
    stretch "$1" "$2" editor done "layout editor over the paused mission"
  fi
}

if [[ ${1:-} == --report ]]; then
  report "$2" "$3"
  exit
fi

if [[ ! -x build/src/app/strikeforce || ! -x build/tests/xdrive/xdrive ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target strikeforce xdrive -- -j5
fi
game=$PWD/build/src/app/strikeforce
xd=$PWD/build/tests/xdrive/xdrive
# An X server of our own, removed on exit with the game.
source tests/game_display.sh
taskset -pc "$XCPUS" "$xpid" >/dev/null
[[ -z $SHOTS ]] || mkdir -p "$SHOTS"
x() { taskset -c "$XCPUS" "$xd" "$@"; }
# The frame log's clock starts at the game's first frame, about when its
# window comes up: marks are taken on the script's clock from then.
started=
mark() {  # name [screenshot]
  local now
  now=$(date +%s.%N)
  [[ -n $started ]] || started=$now
  echo "$1 $(echo "$now - $started" | bc)" >>"$marks"
  [[ -z $SHOTS || -z ${2:-} ]] || x shot "$SHOTS/$run-$2.png"
}
# The fire button (its centre at 1120 600) dragged left and down, and back,
# halfway through the editor's time, as a player tries places.
edit() {
  local half=$((EDIT_SECONDS * 500))
  x wait "$half" move 1120 600 down left glide -400 40 1500 glide 400 -40 1500 up left \
    wait "$((half > 3000 ? half - 3000 : 0))"
}
play() {  # run [game options...]
  run=$1
  shift
  marks=$work/$run.marks
  started=
  : >"$marks"
  LP_NUM_THREADS=2 taskset -c "$CPUS" "$game" --prefs "$work/$run.db" --screen 1280x800 \
    --verbose --quit-after "$((EDIT_SECONDS + 50))" --frame-log "$work/$run.log" "$@" \
    >"$work/$run.out" 2>&1 &
  gamepid=$!
  x wait-window 60
  mark window
}
finish() {
  # A polite end (SDL's quit on SIGTERM) writes the frame log.
  kill -TERM "$gamepid" 2>/dev/null || true
  wait "$gamepid" 2>/dev/null || true
  gamepid=
  if [[ -n $SHOTS ]]; then cp "$work/$run.log" "$work/$run.marks" "$SHOTS/"; fi
}

echo "editor-bench: the game on cores $CPUS, the X server and the tool on $XCPUS" >&2
# Positions are the 1280 x 800 canvas's: the main menu's MISSIONS & ARMORY,
# the tab bar's SETTINGS, the settings panel's CONTROLS, then the page's
# "Edit layout" below the banner's strip, the editor's Done.
play menu
await "$work/menu.out" "banner shown" 60 || {
  echo "editor-bench: no menu within 60 s" >&2
  exit 1
}
x move 640 300 wait 1000
mark menu
x wait 4000 move 450 480 click left wait 1500
mark settings
x move 640 746 click left wait 3500
mark page settings
x move 940 605 click left wait 4000
mark editor page
x move 530 720 click left wait 1000
mark editing editor
edit
mark done
x move 465 43 click left wait 6000
mark end menu-again
finish

# The mission: the briefing's OK (at 7 s), then standing; Escape shows an
# interstitial for 5 s, then the pause panel's CONTROLS and "Edit layout".
play mission --start GamePlay1 --level 1
x wait 9000 move 640 600 click left wait 1000
mark play
x wait 5000
mark pause
x tap Escape wait 6500 move 617 527 click left wait 1500 move 530 688 click left wait 1000
mark editor editor
edit
mark done
x move 465 43 click left wait 1000
finish

echo "From the menu:"
report "$work/menu.log" "$work/menu.marks"
echo
echo "From a mission's pause panel:"
report "$work/mission.log" "$work/mission.marks"
