#!/usr/bin/env bash
# Builds everything and runs every registered test, then the same tests
# built with the sanitizers, then a bounded fuzzing run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/build.sh
ctest --preset default
# The same suite under the address and undefined-behaviour sanitizers.
scripts/asan_test.sh
# The file readers fuzzed for a bounded time, and the inputs that once failed.
scripts/fuzz.sh
