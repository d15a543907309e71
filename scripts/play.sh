#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display is available,
# otherwise headless through the demo scenario so the run still shows something.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

BIN=build/src/app/strikeforce
SCENARIO=scenarios/demo.txt

scripts/build.sh

if [[ ! -x "$BIN" ]]; then
  echo "play.sh: the game executable $BIN was not built" >&2
  exit 1
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$BIN" "$@"
fi

echo "play.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless with $SCENARIO"
# The scenario's progress, warnings and result on the terminal; the game's
# informational lines stay in the log file next to the store (--verbose
# shows them here too).
mkdir -p build/demo
echo "play.sh: the game's log is build/demo/store.db.log"
exec "$BIN" --headless --scenario "$SCENARIO" --prefs build/demo/store.db --progress "$@"
