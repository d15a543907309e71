#!/usr/bin/env bash
# Builds everything and runs every registered test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/build.sh
ctest --preset default
