#!/bin/sh
# A headless run with --progress shows the scenario's commands and result on
# the terminal, while the game's informational lines (the weapon number of
# every frame among them) go only to the log file next to the store.
set -u
game=$1 script=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir"
"$game" --headless --scenario "$script" --prefs "$dir/store.db" --progress >"$dir/out.txt" 2>&1
code=$?
fail=0
[ $code -eq 0 ] || { echo "the run exited with $code"; fail=1; }
grep -q "wait 1" "$dir/out.txt" || { echo "no command echoed on the terminal"; fail=1; }
grep -q "passed, 0 failed" "$dir/out.txt" || { echo "no result on the terminal"; fail=1; }
if grep -qx "[0-9]*" "$dir/out.txt"; then echo "diagnostic lines on the terminal:"; grep -cx "[0-9]*" "$dir/out.txt"; fail=1; fi
grep -qx "[0-9]*" "$dir/store.db.log" || { echo "no diagnostic lines in the log file"; fail=1; }
[ $fail -eq 0 ] || cat "$dir/out.txt" | head -20
exit $fail
