#!/usr/bin/env bash
# Real play in the window on the slowest machine the game expects: Mesa's
# software rasterizer on SDL's offscreen driver, pinned to 2 cores with the
# game's own settings and to 4 cores at high quality and full size. The
# autoplay bot plays 60 s of campaign 1's level 20 (waves of 13 enemies
# that come into view as the bot fights), and a run through the splash to
# the menu times the first menu frames. Prints the table and writes the plot.
#
#   bench/window/window_bench.sh                 both runs, the plot in docs/
#   CPUS2=2,3 CPUS4=4-7 bench/window/window_bench.sh   other cores
#   SECONDS_PLAYED=20 OUT=/tmp bench/window/window_bench.sh   a shorter look
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

CPUS2=${CPUS2:-0,1}
CPUS4=${CPUS4:-0-3}
SECONDS_PLAYED=${SECONDS_PLAYED:-60}
LEVEL=${LEVEL:-20}
OUT=${OUT:-docs}

if [[ ! -x build/src/app/strikeforce || ! -x build/bench/window/sf_frame_report ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target strikeforce sf_frame_report -- -j6
fi
game=build/src/app/strikeforce
work=$(mktemp -d "${TMPDIR:-/tmp}/window-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# The mission starts after the splash and loads in about a second; the
# report leaves that second out. The bot's result line, printed when the
# mission ends (won or lost) before the time is up, goes to the terminal.
quit=$((SECONDS_PLAYED + 6))

# On a virtual machine the host may run other guests on the pinned cores:
# the time it takes from them ("steal") slows a run for reasons of its own,
# so each run says how much of its cores' time was taken.
cpu_list() {  # "0-3,6" -> "0 1 2 3 6"
  local part parts out=()
  IFS=, read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    if [[ $part == *-* ]]; then out+=($(seq "${part%-*}" "${part#*-}")); else out+=("$part"); fi
  done
  echo "${out[@]}"
}
steal_ticks() {  # cpus -> their summed steal time, in clock ticks
  awk -v cpus=" $(cpu_list "$1") " \
    '$1 ~ /^cpu[0-9]+$/ && index(cpus, " " substr($1, 4) " ") { s += $9 } END { print s + 0 }' \
    /proc/stat
}

play() {  # label cpus threads [game options...]
  local label=$1 cpus=$2 threads=$3
  shift 3
  echo "window-bench: $label on cores $cpus, $threads rasterizer threads" >&2
  local stolen=$(steal_ticks "$cpus") started=$SECONDS
  LP_NUM_THREADS=$threads taskset -c "$cpus" "$game" --prefs "$work/$label.db" \
    --start GamePlay1 --level "$LEVEL" --autoplay expert --quit-after "$quit" \
    --frame-log "$work/$label.log" "$@" 2>/dev/null | grep "^autoplay " >&2 || true
  local ticks=$(($(steal_ticks "$cpus") - stolen)) seconds=$((SECONDS - started))
  local cores=$(cpu_list "$cpus" | wc -w)
  echo "window-bench: $label: the host took $((ticks * 100 / ($(getconf CLK_TCK) * (seconds > 0 ? seconds : 1) * cores))) % of the cores' time" >&2
}
play "2-cores" "$CPUS2" 2
play "4-cores-high" "$CPUS4" 4 --quality high
echo "window-bench: splash and menu on cores $CPUS2" >&2
LP_NUM_THREADS=2 taskset -c "$CPUS2" "$game" --prefs "$work/menu.db" --quit-after 6 \
  --frame-log "$work/menu.log" >/dev/null 2>&1 || true

mkdir -p "$OUT"
build/bench/window/sf_frame_report "$OUT/frame-times.png" \
  "2-cores=$work/2-cores.log" "4-cores-high=$work/4-cores-high.log" "menu=$work/menu.log"
echo "window-bench: wrote $OUT/frame-times.png" >&2
