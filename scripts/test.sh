#!/usr/bin/env bash
# Builds everything and runs every registered test (the browser build's in a
# headless phone among them, label "web"), then the same tests built with the
# sanitizers, then a bounded fuzzing run of the file readers. SF_SKIP_WEB=1
# leaves the browser build and its tests out.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [[ "${SF_SKIP_WEB:-0}" != 1 ]]; then
  start=$(date +%s)
  scripts/web.sh --build
  echo "test.sh: browser build ready in $(($(date +%s) - start)) s"
fi
scripts/build.sh
ctest --preset default
# The same suite under the address and undefined-behaviour sanitizers.
scripts/asan_test.sh
# The file readers fuzzed for a bounded time, and the inputs that once failed.
scripts/fuzz.sh
