#!/usr/bin/env bash
# The play-test: the autoplay bot plays every level of every campaign and
# the training range, headless and as fast as the machine goes, with both
# profiles and several seeds, then writes docs/difficulty.md and
# docs/difficulty.png from the results.
#
#   scripts/playtest.sh                 everything (SEEDS="1 2 3 4 5 6", JOBS=4)
#   SCENES=GamePlay1 LEVELS="1 2 3" scripts/playtest.sh   a part, for tuning
#   OUT=/tmp/report scripts/playtest.sh  write the report elsewhere
#   BUILD=/tmp/frozen scripts/playtest.sh  take the game from another build folder
#   NOTE="..." scripts/playtest.sh       a sentence added to how the report was made
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

SCENES=${SCENES:-"GamePlay1 GamePlay2 GamePlay3 GamePlay4 TrainingMode"}
LEVELS=${LEVELS:-"$(seq -s ' ' 1 20)"}
PROFILES=${PROFILES:-"novice expert"}
SEEDS=${SEEDS:-"1 2 3 4 5 6"}
JOBS=${JOBS:-4}
OUT=${OUT:-docs}
NOTE=${NOTE:-}

BUILD=${BUILD:-build}
if [[ ! -x $BUILD/src/app/strikeforce || ! -x $BUILD/src/playtest/sf_playtest_report ]]; then
  scripts/build.sh
fi
game=$BUILD/src/app/strikeforce
work=$(mktemp -d "${TMPDIR:-/tmp}/playtest-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One line per run: scene level profile seed. The training range is one
# exercise, so it is played at level 1 only.
for scene in $SCENES; do
  levels=$LEVELS
  [[ $scene == TrainingMode ]] && levels=1
  for level in $levels; do
    for profile in $PROFILES; do
      for seed in $SEEDS; do echo "$scene $level $profile $seed"; done
    done
  done
done >"$work/runs"

runs=$(wc -l <"$work/runs")
echo "playtest: $runs runs on $JOBS cores"
start=$(date +%s)
# Each run gets a fresh store; the bot prints one result line and quits.
# --quit-after bounds a run that never ends (seconds of frame time). The
# runs finish in any order, so each result carries its run's line number
# and the results are put back in the order of the run list: the same runs
# give the same file, and a plain diff against the last report works.
export game work
nl -b a -w 1 -s ' ' "$work/runs" | xargs -P "$JOBS" -L 1 bash -c '
  store="$work/$1-$2-$3-$4.db"
  { "$game" --headless --autoplay "$3" --start "$1" --level "$2" --seed "$4" \
      --prefs "$store" --quit-after 420 2>>"$work/errors" | grep "^autoplay " ||
      echo "autoplay scene=$1 level=$2 profile=$3 seed=$4 outcome=timeout time=0 health=0 shots=0 hits=0 kills=0 target=0"
  } | sed "s/^/$0 /"
' | sort -s -n -k 1,1 | cut -d ' ' -f 2- >"$work/results"
seconds=$(($(date +%s) - start))
echo "playtest: played in ${seconds} s"
if [[ -s $work/errors ]]; then
  echo "playtest: the game reported problems; the first of them:" >&2
  sort -u "$work/errors" | head -5 >&2
fi

mkdir -p "$OUT"
$BUILD/src/playtest/sf_playtest_report "$work/results" "$OUT" \
  "Seeds: $(echo $SEEDS | tr ' ' ','); $runs runs, played in ${seconds} s of wall time on $JOBS cores.${NOTE:+ $NOTE}"
cp "$work/results" "$OUT/difficulty-runs.txt"
echo "playtest: wrote $OUT/difficulty.md and $OUT/difficulty.png"
