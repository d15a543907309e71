#!/bin/sh
# Start-up time and peak memory of the headless game.
#
#   scripts/measure_startup.sh [path/to/strikeforce] [runs]
#
# Start-up: wall time from launching the process until the splash scene's
# first frame has run (a scenario of "frames 1"; the time includes loading
# the data, the first frame and the process exit, so it is an upper bound),
# on a store an earlier run left, as a player's start has. A first start
# ever also creates the store file, which costs a few disk syncs: measured
# separately. Medians of the runs are printed.
# Memory: the peak resident set size of a headless run from start through
# the splash to the menu, as /usr/bin/time reports it.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$here/build/src/app/strikeforce"}
runs=${2:-21}
[ -x "$game" ] || { echo "measure_startup: no game at $game (build it, or pass its path)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "measure_startup: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 1\n' >"$work/first_frame.txt"
printf 'wait 4\nexpect scene == Menu\nframes 60\n' >"$work/to_menu.txt"

# Warms the file cache, so the runs measure the game rather than the disk,
# and leaves the store the timed runs start on.
"$game" --headless --scenario "$work/first_frame.txt" --prefs "$work/prefs.db" >/dev/null 2>&1

# measure LABEL FRESH: with FRESH=1 every run starts without a store file.
measure() {
  i=0
  while [ "$i" -lt "$runs" ]; do
    if [ "$2" = 1 ]; then store="$work/fresh-$i.db"; else store="$work/prefs.db"; fi
    start=$(date +%s%N)
    "$game" --headless --scenario "$work/first_frame.txt" --prefs "$store" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
    i=$((i + 1))
  done | sort -n >"$work/times"
  median_us=$(sed -n "$(( (runs + 1) / 2 ))p" "$work/times")
  best_us=$(head -n 1 "$work/times")
  worst_us=$(tail -n 1 "$work/times")
  echo "$1: median $((median_us / 1000)).$(( (median_us % 1000) / 100 )) ms" \
       "(best $((best_us / 1000)) ms, worst $((worst_us / 1000)) ms, $runs runs)"
}
measure "start to first splash frame (target <= 100 ms)" 0
measure "the same on a first start ever (creates the store)" 1

if ! /usr/bin/time -v "$game" --headless --scenario "$work/to_menu.txt" --prefs "$work/prefs.db" \
    >"$work/menu.out" 2>"$work/menu.err"; then
  echo "measure_startup: the run to the menu failed:" >&2
  cat "$work/menu.out" "$work/menu.err" >&2
  exit 1
fi
rss_kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/menu.err")
echo "peak memory of a headless run to the menu: $((rss_kb / 1024)).$(( (rss_kb % 1024) * 10 / 1024 )) MB" \
     "($rss_kb kB; target <= 64 MB)"
